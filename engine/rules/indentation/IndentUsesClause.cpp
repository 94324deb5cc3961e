#include "rules/indentation/IndentUsesClause.h"

#include "settings/Settings.h"

namespace qm {

bool TIndentUsesClause::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Indent().IndentGlobals;
}

TToken* TIndentUsesClause::Process(TToken* token) {
    NoteToken(*token);
    const TToken* next = BufferedToken(0);
    if (next->IsFirstSolidOnLine() && OwnsLineStart(*next)) IndentToken(token, *next);
    return token;
}

std::int32_t TIndentUsesClause::IndentSpaces(const TToken& t) {
    return SpacesFor(t, *Settings);
}

std::int32_t TIndentUsesClause::SpacesFor(const TToken& t, const TSettings& settings) {
    // Level 2 is the fallback for any other line start in the clause, such as a comma; a plain
    // word gets level 1 and the clause word gets level 0.
    std::int32_t level = 2;
    if (t.WordType == wExports || t.WordType == wUses)
        level = 0;
    else if (t.TokenType == ttWord)
        level = 1;
    return settings.Indent().SpacesForIndentLevel(level);
}

}  // namespace qm
