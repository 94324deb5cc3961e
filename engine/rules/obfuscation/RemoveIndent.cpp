/*
 * After each line break, deletes the buffered blanks that follow it, stopping at a non-blank token
 * or at a blank in a switched-off region or asm block.
 */
#include "rules/obfuscation/RemoveIndent.h"

#include "settings/Settings.h"

namespace qm {

bool TRemoveIndent::IsEnabled() const {
    return Settings->Obfuscate().Enabled && Settings->Obfuscate().RemoveIndent;
}

TToken* TRemoveIndent::Process(TToken* token) {
    for (;;) {
        const TToken* blank = BufferedToken(0);
        if (blank->TokenType != ttWhiteSpace) break;
        if (blank->FormatFlags.Intersects(DisableFlags) || blank->InAsm) break;
        DeleteBufferedToken(0);
    }
    return token;
}

}  // namespace qm
