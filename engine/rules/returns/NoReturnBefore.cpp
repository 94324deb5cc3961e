#include "rules/returns/NoReturnBefore.h"

#include "settings/Settings.h"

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
    TToken* out = TReturnRemover::ProcessToken(token);
    if (IsLineComment(*out))
        AfterLineComment = true;
    else if (out->TokenType != ttReturn)
        AfterLineComment = false;
    LastType = out->TokenType;
    LastChar = out->Text.empty() ? '\0' : out->Text.back();
    return out;
}

bool TNoReturnBefore::ReturnNotAllowedBefore(const TToken& s, int position) {
    switch (s.TokenType) {
        case ttOperator:
        case ttSemicolon:
        case ttColon:
        case ttAssign:
            return true;
        default:
            break;
    }
    if ((s.WordType == wDo || s.WordType == wThen) && s.ProcedureState == psBody) return true;
    if (s.DeclarationSection == dsType && kTypeWords.Contains(s.WordType) &&
        (s.ClassPart == cpNone || s.ClassPart == cpHeader)) {
        // "class procedure" after a type section starts a class method, not a type.
        ++position;
        return !(s.WordType == wClass &&
                 ProcedureWords.Contains(SkipTokensOfTypes(position, NotSolidTokens)->WordType));
    }
    return false;
}

TToken* TNoReturnBefore::Process(TToken* token) {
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
    // Handed on in the line break's place without being examined.
    return RetrieveToken();
}

}  // namespace qm
