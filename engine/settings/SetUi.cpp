/*
 * Binds the UI section's single key, LastSettingsPage, defaulting to empty.
 */
#include "settings/SetUi.h"

namespace qm {

TKeyTable TSetUi::KeyTable() {
    return {
        KeyString("LastSettingsPage", LastSettingsPage, ""),
    };
}

}  // namespace qm
