#include "rules/returns/RemoveReturnsBeforeEnd.h"

#include "settings/Settings.h"

namespace qm {

bool TRemoveReturnsBeforeEnd::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Returns().RemoveReturns;
}

TToken* TRemoveReturnsBeforeEnd::Process(TToken* token) {
    // A later line break of a run already looked at finds nothing new.
    if (LookAheadKnown()) return token;
    int length = 0;
    const TToken* end = FirstTokenNotOf(TTokenTypeSet{ttReturn, ttWhiteSpace}, length);
    if (end->WordType != wEnd) return token;
    DeleteLineBreaks(*token, length);
    FirstTokenNotOf(TTokenTypeSet{ttReturn, ttWhiteSpace}, length);
    return token;
}

}  // namespace qm
