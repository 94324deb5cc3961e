/*
 * Sets the indentation of the first solid token of each line inside a procedure, outside type
 * declarations and procedural type headers. The level comes from the procedure state: headers by
 * procedure nesting, declarations by nesting plus record and variant depth, and bodies by block
 * nesting. Process looks one token ahead and hands the gap to IndentToken, which calls
 * IndentSpaces back.
 */
#include "rules/IndentProcedures.h"

#include "settings/TYKSettings.h"

namespace qm {

bool TIndentProcedures::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Indent().IndentProcedures;
}

bool TIndentProcedures::Owns(const TToken& t) const {
    return t.ProcedureState != psNone && t.TypeDeclKind == tdNone && !t.IsProceduralTypeHeader() &&
           t.IsFirstSolidOnLine() &&
           CommentPasses(t, Settings->Indent().KeepCommentsWithCodeInProcs);
}

TToken* TIndentProcedures::Process(TToken* token) {
    const TToken* next = BufferedToken(0);
    // token is the white space or line break in front of next, and is returned either way.
    if (Owns(*next)) IndentToken(token, *next);
    return token;
}

std::int32_t TIndentProcedures::BodyLevel(const TToken& t) {
    // Example: indent level 2 in a procedure at level 1 gives 2, and an end at that position gives
    // 1.
    std::int32_t level = t.IndentLevel() + t.ProcedureLevel() - 1;
    // The closing words carry the nesting of the block they close.
    const TWordType w = t.WordType;
    if (w == wEnd || w == wExcept || w == wFinally || w == wUntil) --level;
    // A statement that starts with a bracket is no continuation.
    if (t.TokenType == ttOpenBracket && !t.IsInExpression()) --level;
    if (t.IsStatementContinuation()) ++level;
    return level;
}

std::int32_t TIndentProcedures::IndentSpaces(const TToken& t) {
    const TSetIndent& indent = Settings->Indent();
    const TWordType w = t.WordType;
    std::int32_t level = 0;
    switch (t.ProcedureState) {
        case psHeader:
        case psAfterHeader:
            // A top-level header starts at the margin, its continuation lines one level in.
            level = t.ProcedureLevel();
            // A continuation line of a top-level header, such as its parameters, gets level 1
            // instead of 0.
            if (!ProcedureWords.Contains(w) && t.ProcedureLevel() == 0) level = 1;
            break;
        case psDeclarations:
            level = t.ProcedureLevel();
            if (DeclarationSectionWords.Contains(w)) --level;
            if (t.IsStatementContinuation() && t.RecordDepth == 0) ++level;
            level += t.RecordDepth + t.VariantCaseCount;
            // A case inside a variant part sits one level out from its fields.
            if (t.VariantCaseCount > 0 && w == wCase) --level;
            break;
        case psBody:
            level = BodyLevel(t);
            break;
        case psNone:
        case psProcedureValue:
            level = 0;
            break;
    }
    std::int32_t spaces = indent.SpacesForIndentLevel(level);
    if ((w == wBegin || w == wEnd) && spaces > 0 && indent.IndentBeginEnd)
        spaces += indent.IndentbeginEndSpaces;
    return spaces;
}

}  // namespace qm
