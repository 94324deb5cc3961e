/*
 * Warns on each Real or Real48 word in a var section; any word CanProcess lets through that is not
 * Real is reported as Real48.
 */
#include "rules/warnings/WarnRealType.h"

namespace qm {

TToken* TWarnRealType::Process(TToken* token) {
    if (token->WordType == wReal)
        Warn(*token,
             "Real type used. This type is obsolete and is seldom useful. See the help for "
             "details");
    else
        Warn(*token,
             "Real48 type used. This type is obsolete and is seldom useful. See the help for "
             "details");
    return token;
}

}  // namespace qm
