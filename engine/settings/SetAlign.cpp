/*
 * Maps the Align section's keys to the TSetAlign fields with their defaults: every switch off,
 * MinColumn 2, MaxColumn 60, MaxVariance 10 and MaxUnalignedStatements 0.
 */
#include "settings/SetAlign.h"

namespace qm {

TKeyTable TSetAlign::KeyTable() {
    return {
        KeyBool("AlignAssign", AlignAssign, false),
        KeyBool("AlignConst", AlignConst, false),
        KeyBool("AlignTypedef", AlignTypedef, false),
        KeyBool("AlignVars", AlignVars, false),
        KeyBool("AlignComment", AlignComment, false),
        KeyBool("InterfaceOnly", InterfaceOnly, false),
        KeyInt("MinColumn", MinColumn, 2),
        KeyInt("MaxColumn", MaxColumn, 60),
        KeyInt("MaxVariance", MaxVariance, 10),
        KeyInt("MaxUnalignedStatements", MaxUnalignedStatements, 0),
    };
}

}  // namespace qm
