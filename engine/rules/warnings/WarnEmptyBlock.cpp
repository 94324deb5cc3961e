#include "rules/warnings/WarnEmptyBlock.h"

namespace qm {

TToken* TWarnEmptyBlock::Process(TToken* token) {
    const TToken* next = NextSolidToken();
    if (next->TokenType == ttEOF) return token;
    const TWordType w = token->WordType;
    // The texts are reported as they stand, in the letter case the earlier stages gave them.
    if (w == wBegin && next->WordType == wEnd) Warn(*next, "Empty begin..end block");
    if (w == wTry && (next->WordType == wExcept || next->WordType == wFinally))
        Warn(*next, "Empty try..." + next->Text + " block");
    if ((w == wExcept || w == wFinally) && next->WordType == wEnd)
        Warn(*next, "Empty " + token->Text + "..end block");
    return token;
}

}  // namespace qm
