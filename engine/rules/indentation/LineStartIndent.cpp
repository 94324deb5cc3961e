/*
 * Predicts the spaces that the indentation stages would give a token starting a line, so that a
 * later stage adding a line break puts the same blanks there. Each stage's static ownership test
 * and spacing rule are asked in chain order.
 */
#include "rules/indentation/LineStartIndent.h"

#include "rules/indentation/IndentClassDef.h"
#include "rules/indentation/IndentGlobals.h"
#include "rules/indentation/IndentProcedures.h"
#include "rules/indentation/IndentUsesClause.h"
#include "settings/Settings.h"

namespace qm {

std::int32_t LineStartSpaces(const TToken& t, const TToken& previousText,
                             const TSettings& settings) {
    const TSetIndent& indent = settings.Indent();
    if (settings.Obfuscate().Enabled) return -1;
    // In the order of the chain: the last stage that owns the line sets it.
    std::int32_t spaces = -1;
    // Each later match overwrites spaces, so the class stage beats uses clauses, which beat
    // globals, which beat procedures.
    if (indent.IndentProcedures && TIndentProcedures::OwnsLineStart(t, settings))
        spaces = TIndentProcedures::SpacesFor(t, settings, true);
    if (indent.IndentGlobals && TIndentGlobals::OwnsLineStart(t, settings))
        spaces = TIndentGlobals::SpacesFor(t, settings);
    if (indent.IndentGlobals && TIndentUsesClause::OwnsLineStart(t))
        spaces = TIndentUsesClause::SpacesFor(t, settings);
    // The class stage needs to know whether the token before this line lies in a type declaration.
    if (indent.IndentClasses &&
        TIndentClassDef::OwnsLineStart(t, previousText.TypeDeclKind != tdNone, settings))
        spaces = TIndentClassDef::SpacesFor(t, settings);
    return spaces;
}

}  // namespace qm
