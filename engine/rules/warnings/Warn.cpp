#include "rules/Warn.h"

#include "settings/TYKSettings.h"

namespace qm {

bool TWarn::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Clarify().Warnings;
}

}  // namespace qm
