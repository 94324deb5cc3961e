/*
 * Declares the Clarify keys, with OnceOffs off and Warnings on by default.
 */
#include "settings/SetClarify.h"

namespace qm {

TKeyTable TSetClarify::KeyTable() {
    return {
        KeyBool("OnceOffs", OnceOffs, false),
        KeyBool("Warnings", Warnings, true),
    };
}

}  // namespace qm
