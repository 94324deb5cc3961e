#pragma once
// No line break in front of tokens that continue a line: operators, semicolons, colons,
// assignments, "then" and "do" in code, and the structure word of a type definition. The
// line break that ends a // comment always stays.

#include "rules/returns/ReturnRemover.h"

namespace qm {

class TNoReturnBefore : public TReturnRemover {
  public:
    TNoReturnBefore() { DisableFlags.Add(TFormatFlag::removereturn); }
    bool IsEnabled() const override;
    void BeforeUnit() override;

    // Whether a line break in front of the solid token s goes, on the token alone; sure is false
    // when the answer also depends on the tokens after s.
    static bool BadReturnBefore(const TToken& s, bool& sure);

    // Notes every token handed on, also those this rule does not examine.
    void NoteHandedOn(const TToken& out) {
        TReturnRemover::NoteHandedOn(out);
        if (IsLineComment(out))
            AfterLineComment = true;
        else if (out.TokenType != ttReturn)
            AfterLineComment = false;
        LastType = out.TokenType;
        LastChar = out.Text.empty() ? '\0' : out.Text.back();
    }

  protected:
    bool CanProcess(const TToken& token) const override {
        return token.TokenType == ttReturn && !AfterLineComment && !OpenString.Open();
    }
    TToken* Process(TToken* token) override;
    TToken* ProcessToken(TToken* token) override;

  private:
    // s: the next solid token, at buffer position `position`.
    bool ReturnNotAllowedBefore(const TToken& s, int position);

    // The last token handed on was a // comment, or line breaks that follow one.
    bool AfterLineComment = false;
    // Type and last character of the last token handed on.
    TTokenType LastType = ttUnknown;
    char LastChar = '\0';
};

}  // namespace qm
