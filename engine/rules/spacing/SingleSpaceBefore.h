#pragma once
// One space in front of operators, operator-like keywords, directives and character codes.

#include "rules/spacing/SpacingRule.h"

namespace qm {

class TSingleSpaceBefore : public TSpacingRule {
  public:
    TSingleSpaceBefore();

  protected:
    // Edits the gap between the next two tokens, so that a token's own gap is settled while
    // the token in front of it is processed. Every token passes here, so the test is inline
    // and the edit is not.
    TToken* Process(TToken* token) override {
        TToken *gapStart, *after;
        if (GapAhead(gapStart, after) && NeedsSingleSpaceBefore(*after))
            SetSingleSpace(gapStart, after);
        return token;
    }

  private:
    static bool NeedsSingleSpaceBefore(const TToken& token) {
        if (token.GenericBracket) return false;
        if (kAlwaysTypes.Contains(token.TokenType)) return true;
        if (NotSolidTokens.Contains(token.TokenType)) return false;
        if (kSpaceBeforeWords.Contains(token.WordType)) return true;
        return (kTestedTypes.Contains(token.TokenType) || token.WordType == wDefault) &&
               NeedsSingleSpaceBeforeSlow(token);
    }
    // Directives in context, character codes and "default" in a property.
    static bool NeedsSingleSpaceBeforeSlow(const TToken& token);
    void SetSingleSpace(TToken* gapStart, TToken* after);

    static constexpr TWordTypeSet kSpaceBeforeWords =
        TWordTypeSet{wDo, wDownto, wOf, wThen, wTo} + SpacedOperatorWords;
    static constexpr TTokenTypeSet kAlwaysTypes{ttOperator, ttAssign};
    static constexpr TTokenTypeSet kTestedTypes{ttDirective, ttLiteralString};
};

}  // namespace qm
