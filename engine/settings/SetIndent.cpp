#include "settings/SetIndent.h"

namespace qm {

TKeyTable TSetIndent::KeyTable() {
    return {
        KeyInt("IndentationSpaces", IndentationSpaces, 2),
        KeyInt("FirstLevelIndent", FirstLevelIndent, 2),
        KeyBool("HasFirstLevelIndent", HasFirstLevelIndent, false),
        KeyBool("IndentGlobals", IndentGlobals, true),
        KeyBool("IndentClasses", IndentClasses, true),
        KeyBool("IndentProcedures", IndentProcedures, true),
        KeyBool("IndentBeginEnd", IndentBeginEnd, false),
        KeyInt("IndentbeginEndSpaces", IndentbeginEndSpaces, 1),
        KeyBool("KeepCommentsWithCodeInProcs", KeepCommentsWithCodeInProcs, true),
        KeyBool("KeepCommentsWithCodeInGlobals", KeepCommentsWithCodeInGlobals, true),
        KeyBool("KeepCommentsWithCodeInClassDef", KeepCommentsWithCodeInClassDef, true),
        KeyBool("BorlandCaseIndent", BorlandCaseIndent, true),
        KeyBool("TryLikeBegin", TryLikeBegin, false),
    };
}

std::int32_t TSetIndent::SpacesForIndentLevel(std::int32_t level) const {
    if (level <= 0) return 0;
    if (HasFirstLevelIndent) return (level - 1) * IndentationSpaces + FirstLevelIndent;
    return level * IndentationSpaces;
}

}  // namespace qm
