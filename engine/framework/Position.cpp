#include "framework/Position.h"

#include "settings/Settings.h"

namespace qm {

bool TPosition::IsEnabled() const {
    return !Settings->Obfuscate().Enabled;
}

void TPosition::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    CurrentColumn = 0;
    CurrentLine = 1;
    SolidCount = 0;
}

}  // namespace qm
