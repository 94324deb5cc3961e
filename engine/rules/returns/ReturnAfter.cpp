#include "rules/returns/ReturnAfter.h"

#include "platform/CharClass.h"
#include "settings/Settings.h"

namespace qm {

namespace {

constexpr TWordTypeSet kLineEndWords{wBegin, wExcept, wFinalization, wFinally, wInitialization,
                                     wLabel, wRepeat, wTry,          wType};
constexpr TWordTypeSet kVarSectionWords{wConst, wResourcestring, wThreadvar, wVar};
// Every word some rule breaks after, for the cheap pre-test.
constexpr TWordTypeSet kCandidateWords =
    kLineEndWords + kVarSectionWords +
    TWordTypeSet{wElse, wOf, wEnd, wRecord, wImplementation, wInterface};

}  // namespace

bool TReturnAfter::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Returns().AddGoodReturns;
}

void TReturnAfter::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    CaseOfPending = false;
}

bool TReturnAfter::CanProcess(const TToken& t) const {
    if (t.TokenType == ttSemicolon || t.TokenType == ttComma) return true;
    if (kCandidateWords.Contains(t.WordType)) return true;
    if (ObjectTypeKinds.Contains(t.TypeDeclKind) &&
        (t.ClassPart == cpHeader || t.ClassPart == cpHeritage))
        return true;
    return t.IsClassVisibilityDirective();
}

TToken* TReturnAfter::ProcessToken(TToken* token) {
    TToken* out = TBufferedTokenProcessor::ProcessToken(token);
    NoteHandedOn(*out);
    return out;
}

bool TReturnAfter::NeedsBlankLineAfter(const TToken& t) {
    if (KeywordTokens.Contains(t.TokenType) && t.WordType == wImplementation) return true;
    if (t.WordType == wInterface && !t.AfterEquals) return true;
    // A semicolon that ends a top-level item: the unit heading, a uses clause, a routine.
    return t.TokenType == ttSemicolon && t.ProcedureState == psNone &&
           t.DeclarationSection == dsNone && t.IndentLevel() == 0;
}

bool TReturnAfter::SemicolonEndsLine(const TToken& t) {
    // Semicolons of headers and their directives.
    if (t.ProcedureState == psHeader || t.ProcedureState == psAfterHeader) return false;
    if (t.DeclarationSection == dsType && t.TypeDeclKind == tdRecord) return true;
    if (t.RoundBracketLevel > 0) return false;
    // An array property's "; default;".
    if (t.InPropertyDecl && NextSolidToken()->WordType == wDefault) return false;
    return true;
}

bool TReturnAfter::NeedsReturnAfter(const TToken& t, const TToken& n) {
    const TWordType w = t.WordType;
    // "type" after "=" starts a type alias, not a section.
    if (KeywordTokens.Contains(t.TokenType) && kLineEndWords.Contains(w) &&
        !(w == wType && t.AfterEquals))
        return true;
    if (t.TokenType == ttSemicolon && SemicolonEndsLine(t)) return true;
    if (kVarSectionWords.Contains(w) && t.RoundBracketLevel == 0 && t.SquareBracketLevel == 0)
        return true;
    if (w == wElse && n.WordType != wIf) return true;
    if (w == wOf && t.StatementKind == wCase && CaseOfPending) return true;
    if (w == wEnd && n.TokenType != ttSemicolon && n.TokenType != ttDot &&
        !HintDirectiveWords.Contains(n.WordType))
        return true;
    if (t.IsClassVisibilityDirective()) return true;
    if (t.TokenType == ttComma && t.InExports) return true;
    if (t.TokenType == ttComma && t.InUsesClause && t.InUsesFileName) return true;
    if (w == wRecord && t.AfterColon) return true;
    // The end of a class or interface heading, before its first member.
    if (ObjectTypeKinds.Contains(t.TypeDeclKind) && t.TypeDeclKind == n.TypeDeclKind &&
        (t.ClassPart == cpHeader || t.ClassPart == cpHeritage) &&
        ClassVisibilityParts.Contains(n.ClassPart))
        return true;
    // "record helper for T", "type helper for T": the heading goes on to the extended type.
    if (t.DeclarationSection == dsType && w == wRecord)
        return n.WordType != wFor && !SameText(n.Text, "helper");
    return NeedsBlankLineAfter(t);
}

TToken* TReturnAfter::Process(TToken* token) {
    int p = 0;
    const TToken* n = SkipTokensOfTypes(p, TTokenTypeSet{ttWhiteSpace, ttComment});
    if (!NeedsReturnAfter(*token, *n)) return token;
    // A trailing comment keeps its place, and so does a comment on the following lines.
    int i = 0;
    if (SkipTokensOfTypes(i, TTokenTypeSet{ttReturn, ttWhiteSpace})->TokenType == ttComment)
        return token;
    int count;
    if (n->TokenType != ttReturn) {
        count = NeedsBlankLineAfter(*token) ? 2 : 1;
    } else {
        // The line already ends here; add a blank line only when the next line is not blank.
        int after = p + 1;
        count = NeedsBlankLineAfter(*token) &&
                        SkipTokensOfTypes(after, TTokenTypeSet{ttWhiteSpace})->TokenType != ttReturn
                    ? 1
                    : 0;
    }
    for (int k = 0; k < count; ++k)
        InsertReturnAhead();
    return token;
}

}  // namespace qm
