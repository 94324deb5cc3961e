#include "rules/returns/NoReturnBefore.h"

#include "settings/Settings.h"
#include "tokens/StringHelpers.h"

namespace qm {

namespace {

constexpr TWordTypeSet kTypeWords{wClass, wDispinterface, wInterface, wRecord};

}  // namespace

bool TNoReturnBefore::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Returns().RemoveBadReturns;
}

void TNoReturnBefore::BeforeUnit() {
    TReturnRemover::BeforeUnit();
    AfterLineComment = false;
    LastType = ttUnknown;
    LastChar = '\0';
}

TToken* TNoReturnBefore::ProcessToken(TToken* token) {
    TToken* out = TBufferedTokenProcessor::ProcessToken(token);
    NoteHandedOn(*out);
    return out;
}

bool TNoReturnBefore::BadReturnBefore(const TToken& s, bool& sure) {
    sure = true;
    switch (s.TokenType) {
        case ttOperator:
            // A sign or an address operator in front of its operand may start a statement:
            // "@Proc := nil" on a line of its own is no continuation.
            return s.AfterOperand || HasLetter(s.Text);
        case ttSemicolon:
        case ttColon:
        case ttAssign:
            return true;
        default:
            break;
    }
    if ((s.WordType == wDo || s.WordType == wThen) && s.ProcedureState == psBody) return true;
    // "class procedure" after a type section starts a class method, not a type.
    sure = s.WordType != wClass;
    return s.DeclarationSection == dsType && kTypeWords.Contains(s.WordType) &&
           (s.ClassPart == cpNone || s.ClassPart == cpHeader);
}

bool TNoReturnBefore::ReturnNotAllowedBefore(const TToken& s, int position) {
    bool sure;
    if (!BadReturnBefore(s, sure)) return false;
    if (sure) return true;
    ++position;
    return !ProcedureWords.Contains(SkipTokensOfTypes(position, NotSolidTokens)->WordType);
}

TToken* TNoReturnBefore::Process(TToken* token) {
    for (;;) {
        int position = 0;
        const TToken* s = FirstTokenNotOf(NotSolidTokens, position);
        if (!ReturnNotAllowedBefore(*s, position)) return token;
        // The token that would follow the last one handed on.
        TToken* next = BufferedToken(0);
        if (WouldRunTogether(LastType, LastChar, *next)) {
            // A blank keeps the two apart.
            token->TokenType = ttWhiteSpace;
            token->Text.assign(1, ' ');
            return token;
        }
        FreeToken(token);
        // Blanks on both sides of the line break become one gap, as the next run reads them.
        if (LastType == ttWhiteSpace && next->TokenType == ttWhiteSpace) {
            DeleteBufferedToken(0);
            ForgetLookAhead();
        }
        token = RetrieveToken();
        // A line break right behind it (a blank line) is examined as well: left standing, the
        // next run would take it out.
        if (token->TokenType != ttReturn || IsSwitchedOff(*token) || !CanProcess(*token))
            return token;
    }
}

}  // namespace qm
