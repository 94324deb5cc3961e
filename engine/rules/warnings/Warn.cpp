#include "rules/warnings/Warn.h"

#include "settings/Settings.h"

namespace qm {

bool TWarn::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Clarify().Warnings;
}

}  // namespace qm
