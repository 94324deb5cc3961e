/*
 * Ensures one space after qualifying tokens. CanProcess picks candidates from the token alone, and
 * Process looks ahead: it shrinks existing white space to one blank, or inserts one when the next
 * token is not a line break and the pair may be split. Class-like words qualify only with
 * SpaceBeforeClassHeritage set and a semicolon or bracket following.
 */
#include "rules/SingleSpaceAfter.h"

#include "settings/TYKSettings.h"

namespace qm {

namespace {
constexpr TWordTypeSet kSpaceAfterWords{wCase,
                                        wConstructor,
                                        wDestructor,
                                        wDo,
                                        wDownto,
                                        wFunction,
                                        wIf,
                                        wOf,
                                        wProcedure,
                                        wProperty,
                                        wTo,
                                        wUntil,
                                        wWhile,
                                        wAnd,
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
// Parameter modifiers count only inside a header's brackets or a property's index brackets.
constexpr TWordTypeSet kModifierWords{wConst, wOut, wVar};
// Skipped when checking whether a comment follows.
constexpr TTokenTypeSet kBlankTokens{ttReturn, ttWhiteSpace};
}  // namespace

TSingleSpaceAfter::TSingleSpaceAfter() {
    DisableFlags.Add(TFormatFlag::addspace);
    DisableFlags.Add(TFormatFlag::removespace);
    DisableFlags.Add(TFormatFlag::removereturn);
}

// Whether the token needs one space after it. A class-like word is only a candidate here:
// whether its ancestor list or forward semicolon follows is settled in Process, which can
// look ahead.
bool TSingleSpaceAfter::CanProcess(const TToken& t) const {
    if (!t.IsSolid()) return false;
    if (t.TokenType == ttSemicolon) {
        // Semicolons qualify only as separators: between record constant fields, between a
        // header's parameters at bracket depth 1, or inside the brackets of a type declared after
        // an equals sign.
        return t.IsRecordConstSemicolon() ||
               (t.ProcedureState == psHeader && t.RoundBracketLevel == 1) ||
               (t.DeclarationSection == dsType && t.AfterEquals && t.RoundBracketLevel == 1);
    }
    if (t.TokenType == ttColon || t.TokenType == ttComma || t.TokenType == ttAssign) return true;
    if (kSpaceAfterWords.Contains(t.WordType)) return true;
    // Plus and minus count only after an operand, so a sign at the start of an operand is left
    // alone.
    if ((t.WordType == wPlus || t.WordType == wMinus) && t.AfterOperand) return true;
    if (t.TokenType == ttDirective && t.IsDirectiveInContext()) return true;
    if (kModifierWords.Contains(t.WordType)) {
        if (t.ProcedureState == psHeader && t.RoundBracketLevel > 0) return true;
        if (t.InPropertyDecl && t.SquareBracketLevel > 0) return true;
    }
    return t.DeclarationSection == dsType && ClassLikeWords.Contains(t.WordType) &&
           Settings->Spaces().SpaceBeforeClassHeritage;
}

TToken* TSingleSpaceAfter::Process(TToken* token) {
    // Only the class-like words can get here without qualifying outright.
    if (ClassLikeWords.Contains(token->WordType)) {
        // A class-like word therefore gets a space only before an ancestor list or a forward
        // semicolon; before anything else it is left as it is.
        const TTokenType solid = NextSolidToken()->TokenType;
        if (solid != ttSemicolon && solid != ttOpenBracket) return token;
    }
    int i = 0;
    // The space before a trailing comment stays as written.
    if (SkipTokensOfTypes(i, kBlankTokens)->TokenType == ttComment) return token;
    TToken* next = BufferedToken(0);
    if (next->TokenType == ttWhiteSpace) {
        if (next->Text != " ") next->Text.assign(1, ' ');
    } else if (next->TokenType != ttReturn && CanSplit(*token, *next)) {
        PushFrontToken(NewSpaces(1));
    }
    return token;
}

}  // namespace qm
