/*
 * Removes blank lines between a routine heading and the begin, const, type or var that follows it,
 * keeping one line break. Process only shortens a run of breaks and blanks that ends at one of
 * those words in a routine's declarations or body.
 */
#include "rules/returns/RemoveBlankLinesAfterProcHeader.h"

#include "settings/Settings.h"

namespace qm {

namespace {

constexpr TWordTypeSet kFollowers{wBegin, wConst, wType, wVar};

}  // namespace

bool TRemoveBlankLinesAfterProcHeader::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Returns().RemoveProcHeaderBlankLines;
}

TToken* TRemoveBlankLinesAfterProcHeader::Process(TToken* token) {
    // A later token of a run already looked at finds nothing new.
    if (LookAheadKnown()) return token;
    int length = 0;
    const TToken* end = FirstTokenNotOf(TTokenTypeSet{ttReturn, ttWhiteSpace}, length);
    if (length == 0 || !kFollowers.Contains(end->WordType) ||
        (end->ProcedureState != psDeclarations && end->ProcedureState != psBody))
        return token;
    KeepOneLineBreak(*token, length);
    // The lookahead is run again over the shortened run; its result is not used.
    FirstTokenNotOf(TTokenTypeSet{ttReturn, ttWhiteSpace}, length);
    return token;
}

}  // namespace qm
