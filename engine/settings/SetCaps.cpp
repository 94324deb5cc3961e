/*
 * Maps the Capitalisation members to stored keys: enabled by default, each word class lower case,
 * accepting wcUpper to wcLeave.
 */
#include "settings/SetCaps.h"

namespace qm {

TKeyTable TSetCaps::KeyTable() {
    return {
        KeyBool("Enabled", Enabled, true),
        KeyEnum("ReservedWords", ReservedWords, wcLower, wcLeave),
        KeyEnum("Operators", Operators, wcLower, wcLeave),
        KeyEnum("Directives", Directives, wcLower, wcLeave),
        KeyEnum("Constants", Constants, wcLower, wcLeave),
        KeyEnum("Types", Types, wcLower, wcLeave),
    };
}

}  // namespace qm
