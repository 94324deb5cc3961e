/*
 * Indents line starts in declaration sections outside procedures and type bodies: Process indents
 * the next buffered token by SpacesFor when it is the first solid token of its line and
 * OwnsLineStart accepts it.
 */
#include "rules/indentation/IndentGlobals.h"

#include "settings/Settings.h"

namespace qm {

bool TIndentGlobals::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Indent().IndentGlobals;
}

bool TIndentGlobals::OwnsLineStart(const TToken& t, const TSettings& settings) {
    return t.DeclarationSection != dsNone &&
           (t.ProcedureState == psNone || t.IsProceduralTypeHeader()) && t.TypeDeclKind == tdNone &&
           CommentPasses(t, settings.Indent().KeepCommentsWithCodeInGlobals);
}

TToken* TIndentGlobals::Process(TToken* token) {
    NoteToken(*token);
    const TToken* next = BufferedToken(0);
    if (Owns(*next)) IndentToken(token, *next);
    return token;
}

std::int32_t TIndentGlobals::IndentSpaces(const TToken& t) {
    return SpacesFor(t, *Settings);
}

std::int32_t TIndentGlobals::SpacesFor(const TToken& t, const TSettings& settings) {
    const TWordType w = t.WordType;
    std::int32_t level;
    if ((w == wConst || w == wOut || w == wVar) && t.RoundBracketLevel > 0 && t.AfterEquals)
        level = 2;  // a parameter modifier of a procedural type, on its own line
    else if (DeclarationSectionWords.Contains(w) || FileSectionWords.Contains(w))
        level = 0;
    else if (w == wEnd && t.IndentLevel() == 0)
        level = 0;
    else
        level = t.IsStatementContinuation() && t.RecordDepth == 0 ? 2 : 1;
    // Added in every case, so a field of a record one level deep gets 1 + 1 = level 2.
    level += t.RecordDepth;
    return settings.Indent().SpacesForIndentLevel(level);
}

}  // namespace qm
