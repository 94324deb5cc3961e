#include "rules/returns/RemoveBlankLinesInVars.h"

#include "settings/Settings.h"

namespace qm {

bool TRemoveBlankLinesInVars::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Returns().RemoveVarBlankLines;
}

TToken* TRemoveBlankLinesInVars::Process(TToken* token) {
    // A later token of a run already looked at finds nothing new.
    if (LookAheadKnown()) return token;
    int length = 0;
    const TToken* end = FirstTokenNotOf(TTokenTypeSet{ttReturn, ttWhiteSpace}, length);
    if (length == 0 || ProcedureWords.Contains(end->WordType)) return token;
    KeepOneLineBreak(*token, length);
    FirstTokenNotOf(TTokenTypeSet{ttReturn, ttWhiteSpace}, length);
    return token;
}

}  // namespace qm
