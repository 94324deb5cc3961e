#pragma once
// Common ground of the rules that delete line breaks. Whatever a rule asks for, two things
// never happen here: the line break that ends a // comment is not deleted (the code after it
// would become part of the comment), and two tokens are not brought together so that they
// read as one ("a b" becoming "ab", "< =" becoming "<="); a blank stays between them instead.
// Line breaks in a region where the rule is switched off are not deleted either, even when
// the token in front of the region asks for it.

#include "framework/TokenSource.h"
#include "rules/returns/OpenStringLine.h"

namespace qm {

// Whether a token whose type is leftType and whose text ends in leftLast, written directly in
// front of right, would be read differently: joined into one token, opening a comment, or
// forming a two-character symbol. Blanks and line breaks on either side never run together.
bool WouldRunTogether(TTokenType leftType, char leftLast, const TToken& right);
bool WouldRunTogether(const TToken& left, const TToken& right);

inline bool IsLineComment(const TToken& token) {
    return token.TokenType == ttComment && token.CommentStyle == csDoubleSlash;
}

class TReturnRemover : public TBufferedTokenProcessor {
  public:
    void BeforeUnit() override;

    // Notes every token handed on, so that the line break ending a string left open stays.
    static constexpr bool kNotesHandedOn = true;
    void NoteHandedOn(const TToken& out) { OpenString.Note(out); }

  protected:
    // In the header: every token passes six of these stages.
    TToken* RetrieveToken() override {
        TToken* token = TBufferedTokenProcessor::RetrieveToken();
        if (known_) {
            if (token == known_)
                known_ = nullptr;
            else
                --knownPosition_;
        }
        return token;
    }
    TToken* ProcessToken(TToken* token) override;
    TOpenStringLine OpenString;

    // The first buffered token (from position 0) whose type is not in skip, and its position.
    // A rule always asks with the same set. The answer is remembered until that token is
    // handed on or the buffer is edited, so the tokens of a long blank run or comment block
    // do not each scan the rest of it again.
    TToken* FirstTokenNotOf(TTokenTypeSet skip, int& position);
    // True when the current token stands in front of a remembered answer: the run it belongs
    // to has already been looked at from an earlier token.
    bool LookAheadKnown() const { return known_ != nullptr; }
    void ForgetLookAhead() { known_ = nullptr; }

    // Of the line breaks among the first `length` buffered tokens (a blank run after left,
    // the token in front of position 0), keep one and delete the others; white space stays.
    // The one kept is the last, or the first when it ends a // comment.
    void KeepOneLineBreak(const TToken& left, int length);
    // Deletes the line breaks among the first `length` buffered tokens (a blank run after
    // left); white space stays. When nothing is left between left and the token after the
    // run and the two would run together, a blank is put between them.
    void DeleteLineBreaks(const TToken& left, int length);

  private:
    bool Deletable(const TToken& token) const {
        return token.TokenType == ttReturn && !token.FormatFlags.Intersects(DisableFlags);
    }

    TToken* known_ = nullptr;
    int knownPosition_ = 0;
};

}  // namespace qm
