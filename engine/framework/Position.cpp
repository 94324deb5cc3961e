#include "framework/Position.h"

#include "settings/TYKSettings.h"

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

TToken* TPosition::Process(TToken* token) {
    if (token->TokenType != ttReturn && token->TokenType != ttWhiteSpace) ++SolidCount;
    token->Column = CurrentColumn;
    token->LineNumber = CurrentLine;
    token->SolidIndexOnLine = SolidCount;
    CurrentColumn += static_cast<std::int32_t>(token->Text.size());
    if (token->TokenType == ttReturn) {
        ++CurrentLine;
        SolidCount = 0;
        CurrentColumn = 0;
    }
    return token;
}

}  // namespace qm
