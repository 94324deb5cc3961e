#pragma once
// Obfuscation: removes comments, together with the line breaks right after them. Comments that
// carry meaning stay: compiler directives, form names in a program's uses clause and the
// format-control comments.

#include <cstdint>
#include <string>

#include "framework/TokenSource.h"

namespace qm {

// A comment that must survive obfuscation.
bool IsKeptComment(const TToken& token);

class TCommentEater : public TBufferedTokenProcessor {
  public:
    bool IsEnabled() const override;
    void BeforeUnit() override;

  protected:
    TToken* ProcessToken(TToken* token) override;
    bool CanProcess(const TToken& token) const override {
        return token.TokenType == ttComment && !IsKept(token);
    }
    TToken* Process(TToken* token) override;

  private:
    // A kept comment, or a later line of one (the lines of a comment share its TokenIndex).
    bool IsKept(const TToken& token) const {
        return IsKeptComment(token) || (token.TokenIndex >= 0 && token.TokenIndex == KeptIndex);
    }
    // A comment that opens another of its kind ends where this text's reading says only if the
    // compiler nests comments the same way, and until the unit sets its mode that may come
    // from an included file: removed, such a comment could take code with it or leave half of
    // itself. Such a comment (its first piece, its later pieces from buffer position next on)
    // is kept.
    void NoteAmbiguous(const TToken& first, int next);
    bool MayChange(const TToken& token) const {
        return !token.FormatFlags.Intersects(DisableFlags) && !token.InAsm;
    }
    bool IsRemovable(const TToken& token) const {
        return token.TokenType == ttComment && MayChange(token) && !IsKept(token);
    }

    std::int32_t KeptIndex = -1;
    // The unit has set its mode: how comments nest is known.
    bool NestingSettled = false;
    // The line break after a string left open ends it; it must stay.
    bool UnclosedStringOnLine = false;
    // The token handed on last: a removed comment may be all that kept it apart from the next.
    TTokenType PreviousType = ttReturn;
    std::string PreviousText;
};

}  // namespace qm
