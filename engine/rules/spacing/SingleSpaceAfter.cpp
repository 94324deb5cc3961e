/*
 * Puts exactly one blank after each token that CanProcess selects. Existing white space after it
 * is set to one blank, and a missing gap gets a new one-blank token. Nothing changes when a line
 * break follows, when a comment comes next with only blanks before it, or when a blank would cut a
 * symbol. CanProcess screens every token by type and word sets, and the two tests here settle
 * semicolons and words. Process then looks ahead in the buffer, which CanProcess cannot do.
 */
#include "rules/spacing/SingleSpaceAfter.h"

#include "settings/Settings.h"

namespace qm {

namespace {
constexpr TTokenTypeSet kBlankTokens{ttReturn, ttWhiteSpace};
}  // namespace

TSingleSpaceAfter::TSingleSpaceAfter() {
    DisableFlags.Add(TFormatFlag::addspace);
    DisableFlags.Add(TFormatFlag::removespace);
    DisableFlags.Add(TFormatFlag::removereturn);
}

// A semicolon qualifies in a record constant, between the parameters of a header (one round
// bracket deep), or between the parameters of a procedural type declared after "=".
bool TSingleSpaceAfter::CanProcessSemicolon(const TToken& t) {
    return t.IsRecordConstSemicolon() ||
           (t.ProcedureState == psHeader && t.RoundBracketLevel == 1) ||
           (t.DeclarationSection == dsType && t.AfterEquals && t.RoundBracketLevel == 1);
}

bool TSingleSpaceAfter::CanProcessWord(const TToken& t) const {
    if (kSpaceAfterWords.Contains(t.WordType)) return true;
    // After an operand, plus and minus are binary, as in "a - b"; a sign such as the one in "-1"
    // gets no blank after it.
    if ((t.WordType == wPlus || t.WordType == wMinus) && t.AfterOperand) return true;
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
        // Only "class;" and "class(" qualify; in "class of" or "class function" the gap stays as
        // written.
        const TTokenType solid = NextSolidToken()->TokenType;
        if (solid != ttSemicolon && solid != ttOpenBracket) return token;
    }
    TToken* next = BufferedToken(0);
    int i = 0;
    // The space before a trailing comment stays as written.
    if ((next->TokenType == ttComment || kBlankTokens.Contains(next->TokenType)) &&
        SkipTokensOfTypes(i, kBlankTokens)->TokenType == ttComment)
        return token;
    if (next->TokenType == ttWhiteSpace) {
        if (next->Text != " ") next->Text.assign(1, ' ');
    } else if (next->TokenType != ttReturn && CanSplit(*token, *next)) {
        PushFrontToken(NewSpaces(1));
    }
    return token;
}

}  // namespace qm
