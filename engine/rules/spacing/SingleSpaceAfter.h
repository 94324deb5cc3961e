#pragma once
// One space after separators, assignments, operators and the keywords that open a clause.

#include "rules/spacing/SpacingRule.h"

namespace qm {

class TSingleSpaceAfter : public TSpacingRule {
  public:
    TSingleSpaceAfter();
    static constexpr bool kCanProcessFirst = true;

  protected:
    // Whether the token needs one space after it. Every token is asked, so the common answers
    // come from its type and a set of word types; the rest of the test is not inline. A
    // class-like word is only a candidate here: whether its ancestor list or forward
    // semicolon follows is settled in Process, which can look ahead.
    bool CanProcess(const TToken& t) const override {
        if (t.GenericBracket) return false;
        if (kSeparatorTypes.Contains(t.TokenType))
            return t.TokenType != ttSemicolon || CanProcessSemicolon(t);
        if (t.TokenType == ttDirective && t.IsDirectiveInContext()) return true;
        return kCandidateWords.Contains(t.WordType) && !NotSolidTokens.Contains(t.TokenType) &&
               CanProcessWord(t);
    }
    TToken* Process(TToken* token) override;

  private:
    static bool CanProcessSemicolon(const TToken& t);
    bool CanProcessWord(const TToken& t) const;

    static constexpr TWordTypeSet kSpaceAfterWords =
        TWordTypeSet{wCase, wConstructor, wDestructor, wDo, wDownto, wFunction, wIf,
                     wOf,   wProcedure,   wProperty,   wTo, wUntil,  wWhile} +
        SpacedOperatorWords;
    static constexpr TWordTypeSet kModifierWords{wConst, wOut, wVar};
    static constexpr TTokenTypeSet kSeparatorTypes{ttSemicolon, ttColon, ttComma, ttAssign};
    // Every word type that CanProcessWord may accept.
    static constexpr TWordTypeSet kCandidateWords =
        kSpaceAfterWords + kModifierWords + ClassLikeWords + TWordTypeSet{wPlus, wMinus};
};

}  // namespace qm
