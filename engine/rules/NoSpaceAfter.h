#pragma once
// Nothing after opening brackets, dots, unary operators in code, and between a name and its
// argument list: spaces and line breaks there are removed.

#include "rules/SpacingRule.h"

namespace qm {

class TNoSpaceAfter : public TSpacingRule {
  public:
    TNoSpaceAfter();

  protected:
    // A cheap first test on the token alone; Process looks at what follows it.
    bool CanProcess(const TToken& token) const override;
    TToken* Process(TToken* token) override;

  private:
    bool IsUnaryOperator(const TToken& token) const;
};

}  // namespace qm
