#pragma once
// Nothing after opening brackets (a generic list's "<" too), dots, unary operators in code, and
// between a name and its argument list: spaces and line breaks there are removed.

#include "rules/returns/OpenStringLine.h"
#include "rules/spacing/SpacingRule.h"

namespace qm {

class TNoSpaceAfter : public TSpacingRule {
  public:
    TNoSpaceAfter();
    void BeforeUnit() override;

    // Whether the gap between token and the solid token following it goes.
    static bool JoinsWith(const TToken& token, const TToken& following, const TSettings& settings);

    // Notes every token handed on, so that the line break ending a string left open stays.
    static constexpr bool kNotesHandedOn = true;
    void NoteHandedOn(const TToken& out) { OpenString.Note(out); }
    static constexpr bool kCanProcessFirst = true;

  protected:
    // A cheap first test on the token alone; Process looks at what follows it.
    bool CanProcess(const TToken& t) const override {
        if (kJoinedTypes.Contains(t.TokenType) || IsGenericOpener(t)) return true;
        // A name in code: its argument list may follow.
        if (kNameTypes.Contains(t.TokenType) &&
            (t.ProcedureState == psHeader || t.ProcedureState == psBody))
            return true;
        return !kNeverTypes.Contains(t.TokenType) && CanProcessWord(t);
    }
    // Most names are followed by something other than a gap: that is found inline.
    TToken* Process(TToken* token) override {
        return kBlankTokens.Contains(Ahead(0)->TokenType) ? JoinGap(token) : token;
    }
    TToken* ProcessToken(TToken* token) override;

  private:
    static constexpr TTokenTypeSet kBlankTokens{ttReturn, ttWhiteSpace};
    static bool IsGenericOpener(const TToken& t) {
        return t.GenericBracket && t.WordType == wLessThan;
    }
    static constexpr TTokenTypeSet kNameTypes{ttWord, ttBuiltInType};
    // Nothing may follow these.
    static constexpr TTokenTypeSet kJoinedTypes{ttOpenBracket, ttOpenSquareBracket, ttDot};
    // Never a name, an operator or a keyword.
    static constexpr TTokenTypeSet kNeverTypes{
        ttReturn,        ttWhiteSpace,         ttComment, ttNumber,
        ttLiteralString, ttSemicolon,          ttColon,   ttComma,
        ttCloseBracket,  ttCloseSquareBracket, ttAssign,  ttEOF};
    TToken* JoinGap(TToken* token);
    bool CanProcessWord(const TToken& t) const;
    static bool IsUnaryOperator(const TToken& token);
    TOpenStringLine OpenString;
};

}  // namespace qm
