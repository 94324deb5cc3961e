#pragma once
// Common ground of the spacing rules: they edit the white space and line breaks between
// tokens, and must never let two tokens touch when together they would read as something
// else ("a b", "- -1", "< =", "1 .. 2", "x .5", a "//" comment and the code after it), nor put
// a blank inside what a compiler reads as one symbol ("+=", "@@", "&mod").

#include "framework/TokenSource.h"

namespace qm {

// What of a token matters when its neighbour may come to touch it: its type, its comment
// style and the character on that side. Small enough to keep after the token has gone on.
struct TTokenEdge {
    TTokenType Type = ttReturn;
    TCommentStyle Style = csNotAComment;
    char Char = '\0';
};

// The first character.
inline TTokenEdge LeftEdge(const TToken& token) {
    return {token.TokenType, token.CommentStyle, token.Text.empty() ? '\0' : token.Text.front()};
}
// The last character.
inline TTokenEdge RightEdge(const TToken& token) {
    return {token.TokenType, token.CommentStyle, token.Text.empty() ? '\0' : token.Text.back()};
}

// True when nothing can go wrong if the text of the left token is directly followed by that of
// the right one: both still read as the same two tokens, to this engine and to a compiler.
// Errs on the side of keeping the gap.
bool CanJoin(const TTokenEdge& left, const TTokenEdge& right);
inline bool CanJoin(const TToken& left, const TToken& right) {
    return CanJoin(RightEdge(left), LeftEdge(right));
}

// True when a blank may go between two tokens that touch: it must not cut a symbol that a
// compiler reads whole but this engine as two tokens (Free Pascal's "+=", "**", "@@"), nor an
// escaped word ("&mod").
bool CanSplit(const TTokenEdge& left, const TTokenEdge& right);
inline bool CanSplit(const TToken& left, const TToken& right) {
    return CanSplit(RightEdge(left), LeftEdge(right));
}

// The operators, written as words or as symbols, that the spacing rules set apart with one
// blank on each side.
inline constexpr TWordTypeSet SpacedOperatorWords{wAnd,
                                                  wAs,
                                                  wDiv,
                                                  wIn,
                                                  wIs,
                                                  wMod,
                                                  wNot,
                                                  wOr,
                                                  wShl,
                                                  wShr,
                                                  wXor,
                                                  wTimes,
                                                  wDivide,
                                                  wEquals,
                                                  wGreaterThan,
                                                  wLessThan,
                                                  wGreaterThanOrEqual,
                                                  wLessThanOrEqual,
                                                  wNotEqual};

// The words after which class-like type declarations take their ancestor list or forward
// semicolon.
inline constexpr TWordTypeSet ClassLikeWords{wClass, wDispinterface, wInterface, wObject};

class TSpacingRule : public TBufferedTokenProcessor {
  public:
    bool IsEnabled() const override;  // not obfuscating, and Spaces.FixSpacing

  protected:
    // A new white-space token of n blanks (n > 0).
    static TToken* NewSpaces(int n);
    // These rules look one or two tokens ahead for every token.
    TToken* Ahead(int i) { return BufferedToken(i); }
    // The gap ahead of the current token for the rules that edit it: the next token and the
    // one after it, or false when the next token ends the file. Asked for every token, so the
    // common case, both still in the pulled batch, reads them there directly.
    bool GapAhead(TToken*& gapStart, TToken*& after) {
        if (Buffer.Empty() && PulledAheadCount() >= 2) {
            // A batch ends with the end of the file, so the first of two is not it.
            gapStart = PulledAhead(0);
            after = PulledAhead(1);
            return true;
        }
        gapStart = Ahead(0);
        if (gapStart->TokenType == ttEOF) return false;
        after = Ahead(1);
        return true;
    }
};

}  // namespace qm
