#pragma once
// No space or line break in front of semicolons, commas, closing brackets, dots, the angle
// brackets of a generic list and, in code, the pointer dereference "^". Only the one token directly
// in front goes.

#include "rules/returns/OpenStringLine.h"
#include "rules/spacing/SpacingRule.h"

namespace qm {

class TNoSpaceBefore : public TSpacingRule {
  public:
    TNoSpaceBefore();
    void BeforeUnit() override;

    // Notes every token handed on, so that the line break ending a "//" comment and the token
    // that a deletion would join up are known whatever the filter let through.
    static constexpr bool kNotesHandedOn = true;
    void NoteHandedOn(const TToken& out) {
        if (out.TokenType == ttComment && out.CommentStyle == csDoubleSlash)
            AfterLineComment = true;
        else if (out.TokenType != ttReturn)
            AfterLineComment = false;
        Previous = RightEdge(out);
        OpenString.Note(out);
    }
    static constexpr bool kCanProcessFirst = true;

  protected:
    TToken* ProcessToken(TToken* token) override;
    bool CanProcess(const TToken& token) const override {
        // White space always ends a run of line breaks after a "//" comment.
        if (token.TokenType == ttWhiteSpace) return true;
        return token.TokenType == ttReturn && !AfterLineComment && !OpenString.Open();
    }
    // Deletes the space or line break and hands on the next token in its place. Most gaps are
    // followed by something that may have one: that is found inline.
    TToken* Process(TToken* token) override {
        int after = 0;
        const TToken* next = Ahead(0);
        // The whole gap goes, line breaks and blanks alike: a line break left in front would
        // go in the next run.
        if (kGapTypes.Contains(next->TokenType)) next = SkipTokensOfTypes(after, kGapTypes);
        return NeedsNoSpaceBefore(*next) ? DeleteGap(token, after) : token;
    }

  public:
    // Whether the gap in front of the token goes.
    static bool NeedsNoSpaceBefore(const TToken& token) {
        if (kNoSpaceTypes.Contains(token.TokenType) || token.GenericBracket) return true;
        return token.WordType == wHat && token.ProcedureState == psBody;
    }

  private:
    // Deletes token, the first of the gap; the token it stands in front of is at buffer
    // position `after`.
    TToken* DeleteGap(TToken* token, int after);
    static constexpr TTokenTypeSet kGapTypes{ttWhiteSpace, ttReturn};

    static constexpr TTokenTypeSet kNoSpaceTypes{ttSemicolon, ttComma, ttCloseBracket,
                                                 ttCloseSquareBracket, ttDot};

    // From a "//" comment up to the next token that is not a line break.
    bool AfterLineComment = false;
    // The line handed on so far holds a string left open: its line break stays.
    TOpenStringLine OpenString;
    // The last token handed on.
    TTokenEdge Previous;
};

}  // namespace qm
