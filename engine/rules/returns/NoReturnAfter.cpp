/*
 * Deletes the line breaks after a token where the settings call for it. CanProcess sees each token
 * first, records the last solid token by value and gives a cheap test on the token alone. Process
 * then looks past the run of breaks and blanks to the next token f, and when ReturnNotAllowedAfter
 * agrees, deletes the breaks in that run. The settings are copied in BeforeUnit, so a change only
 * counts from the next unit.
 */
#include "rules/returns/NoReturnAfter.h"

#include "platform/Assert.h"
#include "settings/Settings.h"

namespace qm {

bool TNoReturnAfter::IsEnabled() const {
    return !Settings->Obfuscate().Enabled;
}

void TNoReturnAfter::BeforeUnit() {
    TReturnRemover::BeforeUnit();
    QM_ASSERT(Settings, "No returns settings");
    const TSetReturns& returns = Settings->Returns();
    RemoveBadReturns = returns.RemoveBadReturns;
    RemoveExpressionReturns = returns.RemoveExpressionReturns;
    RemoveVarReturns = returns.RemoveVarReturns;
    RemoveProcedureDefReturns = returns.RemoveProcedureDefReturns;
    NoReturnsInProperty = returns.NoReturnsInProperty;
    HasLastSolid = false;
    LastSolidType = ttUnknown;
    LastSolidWord = wNone;
}

bool TNoReturnAfter::BadReturnAfter(const TToken& t, bool& sure) {
    sure = true;
    if (ProcedureWords.Contains(t.WordType) || t.WordType == wProperty) return true;
    // Only a body colon outside round brackets (a label or case colon) passes; every other colon,
    // such as a declaration's or a parameter's, holds its line.
    if (t.TokenType == ttColon && !(t.ProcedureState == psBody && t.RoundBracketLevel == 0))
        return true;
    if (t.WordType == wAbsolute && t.DeclarationSection == dsVar) return true;
    if (t.ProcedureState == psHeader && t.RoundBracketLevel > 0 &&
        (t.WordType == wConst || t.WordType == wVar))
        return true;
    if (t.ProcedureState == psBody && t.WordType == wIf) return true;
    // Inside a property declaration: "default" and the index brackets, unless a semicolon
    // follows.
    sure = false;
    // Past this point the answer depends on what follows, so sure is false.
    if (t.TypeDeclKind == tdNone || !t.InPropertyDecl) return false;
    return t.WordType == wDefault || t.SquareBracketLevel > 0;
}

bool TNoReturnAfter::DeclarationName(const TToken& t) const {
    return t.TokenType != ttSemicolon && !DeclarationSectionWords.Contains(t.WordType) &&
           t.IsBeforeDeclarationColon() &&
           !(HasLastSolid &&
             (LastSolidType == ttSemicolon || DeclarationSectionWords.Contains(LastSolidWord)));
}

bool TNoReturnAfter::JoinCandidate(const TToken& t) const {
    return (RemoveExpressionReturns && t.IsAfterAssignInBody()) ||
           (RemoveVarReturns && DeclarationName(t)) ||
           (RemoveProcedureDefReturns && t.IsInProcedureParams()) ||
           (NoReturnsInProperty && t.TokenType != ttSemicolon && t.InPropertyDecl);
}

bool TNoReturnAfter::CanProcess(const TToken& t) const {
    if (t.TokenType != ttReturn && t.TokenType != ttWhiteSpace) {
        // This const test updates the mutable record of the last solid token as a side effect;
        // comments count as solid here.
        HasLastSolid = true;
        LastSolidType = t.TokenType;
        LastSolidWord = t.WordType;
    }
    bool sure;
    if (RemoveBadReturns && BadReturnAfter(t, sure)) return true;
    // After a comment only the bad-return tests apply, so a comment is never joined by the later
    // groups.
    if (t.TokenType == ttComment || (HasLastSolid && LastSolidType == ttComment)) return false;
    return JoinCandidate(t);
}

bool TNoReturnAfter::ReturnNotAllowedAfter(const TToken& t, int& runLength) {
    // f is the first token past the run of breaks and blanks; runLength receives the run's length.
    const TToken* f = FirstTokenNotOf(TTokenTypeSet{ttReturn, ttWhiteSpace}, runLength);
    bool sure;
    // An unsure answer holds only when no semicolon follows: "default" followed by a break and
    // then "0" is joined, while "default" followed by ";" keeps its break.
    if (RemoveBadReturns && BadReturnAfter(t, sure) && (sure || !NextSolidIsSemicolon()))
        return true;
    if (t.TokenType == ttComment) return false;
    if (f->TokenType == ttComment || (HasLastSolid && LastSolidType == ttComment)) return false;
    // An assignment's expression is joined onto one line.
    if (RemoveExpressionReturns && t.IsAfterAssignInBody() && f->IsAfterAssignInBody()) return true;
    // The names of one declaration are joined.
    if (RemoveVarReturns && DeclarationName(t) && f->IsBeforeDeclarationColon()) return true;
    if (RemoveProcedureDefReturns && t.IsInProcedureParams()) return true;
    return NoReturnsInProperty && t.TokenType != ttSemicolon && t.InPropertyDecl;
}

TToken* TNoReturnAfter::Process(TToken* token) {
    int runLength = 0;
    // runLength from the lookahead tells DeleteLineBreaks how far the run of breaks reaches.
    if (ReturnNotAllowedAfter(*token, runLength)) DeleteLineBreaks(*token, runLength);
    return token;
}

}  // namespace qm
