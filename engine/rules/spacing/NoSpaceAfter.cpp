/*
 * Removes the blanks and line breaks after a token that should touch what follows it. CanProcess
 * tests the token alone, and Process calls JoinGap only when a blank token comes next. JoinGap
 * finds the solid token after the gap, asks JoinsWith, and deletes the gap from the front of the
 * buffer. Every token handed on is noted in OpenString, so a gap holding the line break that ends
 * a string left open is kept.
 */
#include "rules/spacing/NoSpaceAfter.h"

#include "settings/Settings.h"
#include "tokens/StringHelpers.h"

namespace qm {

namespace {
constexpr TWordTypeSet kUnaryWords{wAtSign, wHat, wPlus, wMinus};

bool IsNameInCode(const TToken& t) {
    return (t.ProcedureState == psHeader || t.ProcedureState == psBody) &&
           (t.TokenType == ttWord || t.TokenType == ttBuiltInType);
}

bool IsProceduralTypeWord(const TToken& t) {
    return t.DeclarationSection == dsType && t.AfterEquals && ProcedureWords.Contains(t.WordType);
}
}  // namespace

TNoSpaceAfter::TNoSpaceAfter() {
    DisableFlags.Add(TFormatFlag::removespace);
    DisableFlags.Add(TFormatFlag::removereturn);
}

bool TNoSpaceAfter::IsUnaryOperator(const TToken& t) {
    // An operator that follows an operand, as in "a - b", is binary, and one whose text holds a
    // letter is not taken as unary here.
    return t.ProcedureState == psBody && t.TokenType == ttOperator &&
           kUnaryWords.Contains(t.WordType) && !t.AfterOperand && !HasLetter(t.Text);
}

// A name in code has been accepted before this is asked.
bool TNoSpaceAfter::CanProcessWord(const TToken& t) const {
    if (IsProceduralTypeWord(t) || IsUnaryOperator(t)) return true;
    return t.DeclarationSection == dsType && ClassLikeWords.Contains(t.WordType) &&
           !Settings->Spaces().SpaceBeforeClassHeritage;
}

TToken* TNoSpaceAfter::ProcessToken(TToken* token) {
    TToken* out = TSpacingRule::ProcessToken(token);
    NoteHandedOn(*out);
    return out;
}

void TNoSpaceAfter::BeforeUnit() {
    TSpacingRule::BeforeUnit();
    OpenString.Reset();
}

bool TNoSpaceAfter::JoinsWith(const TToken& token, const TToken& following,
                              const TSettings& settings) {
    const TTokenType t = token.TokenType;
    const TTokenType f = following.TokenType;
    bool join =
        t == ttOpenBracket || t == ttOpenSquareBracket || t == ttDot || IsGenericOpener(token);
    // A name or procedural-type word joins only a following token in OpenBracketTokens, so an
    // argument list attaches to its name.
    if (!join && (IsNameInCode(token) || IsProceduralTypeWord(token)))
        join = OpenBracketTokens.Contains(f);
    if (!join) join = IsUnaryOperator(token);
    if (!join && token.DeclarationSection == dsType && ClassLikeWords.Contains(token.WordType))
        join =
            !settings.Spaces().SpaceBeforeClassHeritage && (f == ttSemicolon || f == ttOpenBracket);
    return join && CanJoin(token, following);
}

TToken* TNoSpaceAfter::JoinGap(TToken* token) {
    int gapEnd = 0;
    const TToken* following = SkipTokensOfTypes(gapEnd, kBlankTokens);
    // gapEnd counts the blank tokens at the front of the buffer; when there are none, there is
    // nothing to delete.
    if (gapEnd == 0) return token;
    // The gap in front of a comment is left, and so is one in front of a switched-off token.
    if (following->TokenType == ttComment || IsSwitchedOff(*following)) return token;
    if (!JoinsWith(*token, *following, *Settings)) return token;
    if (OpenString.Open() || IsOpenString(*token)) {
        // Only blanks may go: the line break ends a string left open.
        for (int i = 0; i < gapEnd; ++i)
            if (BufferedToken(i)->TokenType == ttReturn) return token;
    }
    // Always position 0: each deletion moves the rest forward, so gapEnd deletions remove exactly
    // the gap.
    while (gapEnd-- > 0)
        DeleteBufferedToken(0);
    return token;
}

}  // namespace qm
