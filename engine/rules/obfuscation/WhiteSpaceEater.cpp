/*
 * Replaces the text of each blank token with one space, whatever it held before.
 */
#include "rules/obfuscation/WhiteSpaceEater.h"

#include "settings/Settings.h"

namespace qm {

bool TWhiteSpaceEater::IsEnabled() const {
    return Settings->Obfuscate().Enabled && Settings->Obfuscate().RemoveWhiteSpace;
}

TToken* TWhiteSpaceEater::Process(TToken* token) {
    token->Text.assign(1, ' ');
    return token;
}

}  // namespace qm
