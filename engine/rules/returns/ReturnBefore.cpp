#include "rules/returns/ReturnBefore.h"

#include "platform/Assert.h"
#include "rules/returns/ReturnRemover.h"
#include "settings/Settings.h"

namespace qm {

namespace {

constexpr TWordTypeSet kBlockWords{wBegin, wElse, wEnd, wExcept, wFinally, wTry, wUntil};
constexpr TWordTypeSet kSectionWords{wFinalization, wImplementation, wInitialization, wUses};

}  // namespace

bool TReturnBefore::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Returns().AddGoodReturns;
}

void TReturnBefore::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    BlankLineSeen = false;
}

TToken* TReturnBefore::SolidAfter(const TToken& t) {
    QM_ASSERT(BufferCount() > 0 && BufferedToken(0) == &t, "SolidAfter: not the next token");
    int i = 1;
    return SkipTokensOfTypes(i, NotSolidTokens);
}

bool TReturnBefore::NeedsReturnBefore(const TToken& t) {
    const TWordType w = t.WordType;
    if (kBlockWords.Contains(w)) return true;
    if (DeclarationSectionWords.Contains(w) && t.RoundBracketLevel == 0 && !t.AfterEquals)
        return true;
    const bool procedureWord = ProcedureWords.Contains(w);
    // A member of a class or interface.
    if ((procedureWord || w == wProperty) && !t.IsClassMethod &&
        (t.TypeDeclKind == tdClass || t.TypeDeclKind == tdInterface))
        return true;
    // A routine header outside type declarations (not a procedural type).
    if (procedureWord && !t.AfterEquals && !t.IsClassMethod && t.TypeDeclKind == tdNone)
        return true;
    // The "class" that opens a class method.
    if (w == wClass && t.IsClassMethod) return true;
    if (t.IsClassVisibilityDirective()) return true;
    // Each uses-clause entry that names its file with "in" starts a line.
    if (t.TokenType == ttWord && t.InUsesClause && SolidAfter(t)->WordType == wIn) return true;
    return NeedsBlankLineBefore(t);
}

bool TReturnBefore::NeedsBlankLineBefore(const TToken& t) {
    const TWordType w = t.WordType;
    if (kSectionWords.Contains(w)) return true;
    // A top-level routine with a body.
    if ((w == wFunction || w == wProcedure) && t.HasProcedureBody() &&
        t.DeclarationSection == dsNone && !t.IsClassMethod && t.ProcedureLevel() == 0)
        return true;
    if (w == wClass && t.IsClassMethod && t.DeclarationSection == dsNone &&
        t.FileSection != fsInterface && t.ProcedureLevel() == 0)
        return true;
    // The unit's interface keyword.
    if (w == wInterface && !t.AfterEquals) return true;
    // The final "end.".
    return w == wEnd && t.IndentLevel() == 0 && SolidAfter(t)->TokenType == ttDot;
}

TToken* TReturnBefore::Process(TToken* token) {
    if (token->TokenType == ttReturn && token->SolidIndexOnLine == 0)
        BlankLineSeen = true;
    else if (token->IsSolid())
        BlankLineSeen = false;

    TToken* next = BufferedToken(0);
    int count = 0;
    // A token in a region where this rule is switched off gets nothing in front of it, and
    // a token that forms one word with the one before it ("&end") is not split from it.
    if (!next->FormatFlags.Intersects(DisableFlags) && !token->FormatFlags.Intersects(DisableFlags) &&
        !WouldRunTogether(*token, *next)) {
        if (next->SolidIndexOnLine >= 2 && NeedsReturnBefore(*next)) ++count;
        if (!BlankLineSeen && NeedsBlankLineBefore(*next)) ++count;
    }
    for (int i = 0; i < count; ++i) {
        TToken* lineBreak = NewReturnToken();
        lineBreak->CopyContextFrom(*next);
        PushFrontToken(lineBreak);
    }
    // The inserted line breaks carry next's index, so they and next pass through unexamined.
    ResumeIndex = next->TokenIndex + count;
    // next is solid; it passes unexamined, so it ends the blank stretch here.
    if (count > 0) BlankLineSeen = false;
    return token;
}

}  // namespace qm
