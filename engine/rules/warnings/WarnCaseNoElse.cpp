#include "rules/warnings/WarnCaseNoElse.h"

namespace qm {

TToken* TWarnCaseNoElse::Process(TToken* token) {
    // The case's own else and end stand one level inside the case word.
    const std::int32_t inner = token->IndentLevel() + 1;
    const TToken* t = nullptr;
    for (int i = 0;; ++i) {
        t = BufferedToken(i);
        if (t->TokenType == ttEOF || t->ProcedureState == psNone) break;
        if (t->WordType == wEnd && t->IndentLevel() == inner) break;
        if (t->WordType == wElse && t->IndentLevel() == inner) return token;
    }
    Warn(*t, "Case statement has no else case");
    return token;
}

}  // namespace qm
