/*
 * Measures the blank run after a code "begin" and deletes its deletable line breaks but one; the
 * last one is kept.
 */
#include "rules/returns/RemoveReturnsAfterBegin.h"

#include "settings/Settings.h"

namespace qm {

bool TRemoveReturnsAfterBegin::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Returns().RemoveReturns;
}

TToken* TRemoveReturnsAfterBegin::Process(TToken* token) {
    int length = 0;
    FirstTokenNotOf(TTokenTypeSet{ttReturn, ttWhiteSpace}, length);
    KeepOneLineBreak(*token, length);
    return token;
}

}  // namespace qm
