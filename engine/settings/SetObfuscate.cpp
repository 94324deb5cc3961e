#include "settings/SetObfuscate.h"

namespace qm {

TKeyTable TSetObfuscate::KeyTable() {
    return {
        KeyBool("Enabled", Enabled, false),
        KeyEnum("Caps", Caps, wcLower, wcLeave),
        KeyBool("RemoveComments", RemoveComments, true),
        KeyBool("RemoveWhiteSpace", RemoveWhiteSpace, true),
        KeyBool("RemoveIndent", RemoveIndent, true),
        KeyBool("RebreakLines", RebreakLines, true),
    };
}

}  // namespace qm
