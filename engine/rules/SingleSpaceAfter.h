#pragma once
// One space after separators, assignments, operators and the keywords that open a clause.

#include "rules/SpacingRule.h"

namespace qm {

class TSingleSpaceAfter : public TSpacingRule {
  public:
    TSingleSpaceAfter();

  protected:
    bool CanProcess(const TToken& token) const override;
    TToken* Process(TToken* token) override;
};

}  // namespace qm
