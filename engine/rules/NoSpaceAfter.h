#pragma once
// Nothing after opening brackets, dots, unary operators in code, and between a name and its
// argument list: spaces and line breaks there are removed.

#include "rules/OpenStringLine.h"
#include "rules/SpacingRule.h"

namespace qm {

class TNoSpaceAfter : public TSpacingRule {
  public:
    TNoSpaceAfter();
    void BeforeUnit() override;

  protected:
    // A cheap first test on the token alone; Process looks at what follows it.
    bool CanProcess(const TToken& token) const override;
    TToken* Process(TToken* token) override;
    // Notes every token handed on, so that the line break ending a string left open stays.
    TToken* ProcessToken(TToken* token) override;

  private:
    TOpenStringLine OpenString;
    bool IsUnaryOperator(const TToken& token) const;
};

}  // namespace qm
