/*
 * Indents the lines that start inside class, interface and record declarations. Process tests the
 * next buffered token with OwnsLineStart and hands it to IndentToken, which takes its spaces from
 * SpacesFor. PrevInStructure carries between calls whether the last solid token lay inside a type,
 * so the closing end is still owned; BeforeUnit clears it for each unit.
 */
#include "rules/indentation/IndentClassDef.h"

#include "settings/Settings.h"

namespace qm {

bool TIndentClassDef::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Indent().IndentClasses;
}

void TIndentClassDef::BeforeUnit() {
    TIndenter::BeforeUnit();
    PrevInStructure = false;
}

TToken* TIndentClassDef::Process(TToken* token) {
    NoteToken(*token);
    const TToken* t = BufferedToken(0);
    // Line breaks and blanks are neither indented nor allowed to change PrevInStructure.
    if (t->TokenType == ttReturn || t->TokenType == ttWhiteSpace) return token;
    const bool owned = t->IsFirstSolidOnLine() && OwnsLineStart(*t, PrevInStructure, *Settings);
    // Updated only after the ownership test, so that test sees the state of the previous solid
    // token.
    PrevInStructure = t->TypeDeclKind != tdNone;
    if (owned) IndentToken(token, *t);
    return token;
}

bool TIndentClassDef::OwnsLineStart(const TToken& t, bool prevInStructure,
                                    const TSettings& settings) {
    return (t.TypeDeclKind != tdNone || (prevInStructure && t.WordType == wEnd)) &&
           CommentPasses(t, settings.Indent().KeepCommentsWithCodeInClassDef);
}

// Returns -1 for any token that is not a visibility word starting a line inside a type.
std::int32_t TIndentClassDef::SectionStartSpaces(const TToken& n) {
    if (n.TypeDeclKind != tdNone && n.IsClassVisibilityDirective() && n.IsFirstSolidOnLine())
        return IndentSpaces(n);
    return -1;
}

std::int32_t TIndentClassDef::IndentSpaces(const TToken& t) {
    return SpacesFor(t, *Settings);
}

std::int32_t TIndentClassDef::SpacesFor(const TToken& t, const TSettings& settings) {
    // A field at bracket level 0 in a member section with indent level 0 gets 1 + 1 = level 2; a
    // later line of a method header gets one more, level 3.
    std::int32_t level = 1 + t.RoundBracketLevel;
    // The visibility words of a nested class stand at its body's level.
    if (t.IsClassVisibilityDirective() && t.IndentLevel() > 1) level += t.IndentLevel() - 1;
    if (!t.IsClassVisibilityDirective()) {
        const TWordType w = t.WordType;
        const bool procedureWord = ProcedureWords.Contains(w);
        // The rest of a method header, the procedure word after class, or the rest of a
        // property declaration.
        const bool memberContinuation =
            t.TokenType != ttComment &&
            (((t.ProcedureState == psHeader || t.ProcedureState == psAfterHeader) &&
              !procedureWord) ||
             (t.ProcedureState == psHeader && procedureWord && t.IsClassMethod) ||
             (t.InPropertyDecl && w != wProperty));
        if (t.RoundBracketLevel == 0 && memberContinuation) ++level;
        if (t.InMemberSection) ++level;
        if (t.IndentLevel() > 0) level += t.IndentLevel();
        // Closing brackets and end stand one level out from what they close.
        if (t.TokenType == ttCloseBracket || t.TokenType == ttCloseSquareBracket) --level;
        if (w == wEnd) --level;
    }
    return settings.Indent().SpacesForIndentLevel(level);
}

}  // namespace qm
