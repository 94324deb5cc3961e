/*
 * Declares the Indent section's keys and turns a nesting level into a space count. With
 * HasFirstLevelIndent, level 1 takes FirstLevelIndent and each further level adds
 * IndentationSpaces.
 */
#include "settings/SetIndent.h"

#include <algorithm>
#include <limits>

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
    // A store may hold any 32-bit value: the product is taken wide and kept in range.
    const std::int64_t spaces = HasFirstLevelIndent ? std::int64_t{level - 1} * IndentationSpaces +
                                                          std::int64_t{FirstLevelIndent}
                                                    : std::int64_t{level} * IndentationSpaces;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(spaces, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace qm
