#pragma once
// One space in front of operators, operator-like keywords, directives and character codes.

#include "rules/SpacingRule.h"

namespace qm {

class TSingleSpaceBefore : public TSpacingRule {
  public:
    TSingleSpaceBefore();

  protected:
    // Edits the gap between the next two tokens, so that a token's own gap is settled while
    // the token in front of it is processed.
    TToken* Process(TToken* token) override;

  private:
    static bool NeedsSingleSpaceBefore(const TToken& token);
};

}  // namespace qm
