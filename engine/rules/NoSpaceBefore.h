#pragma once
// No space or line break in front of semicolons, commas, closing brackets, dots and, in code,
// the pointer dereference "^". Only the one token directly in front goes.

#include "rules/OpenStringLine.h"
#include "rules/SpacingRule.h"

namespace qm {

class TNoSpaceBefore : public TSpacingRule {
  public:
    TNoSpaceBefore();
    void BeforeUnit() override;

  protected:
    // Notes every token handed on, so that the line break ending a "//" comment and the token
    // that a deletion would join up are known whatever the filter let through.
    TToken* ProcessToken(TToken* token) override;
    bool CanProcess(const TToken& token) const override;
    // Deletes the space or line break and hands on the next token in its place.
    TToken* Process(TToken* token) override;

  private:
    static bool NeedsNoSpaceBefore(const TToken& token);

    // From a "//" comment up to the next token that is not a line break.
    bool AfterLineComment = false;
    // The line handed on so far holds a string left open: its line break stays.
    TOpenStringLine OpenString;
    // The last token handed on.
    TTokenEdge Previous;
};

}  // namespace qm
