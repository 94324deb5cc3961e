#include "rules/obfuscation/FixCase.h"

#include "platform/CharClass.h"
#include "settings/Settings.h"

namespace qm {

bool TFixCase::IsEnabled() const {
    return Settings->Obfuscate().Enabled && Settings->Obfuscate().Caps != wcLeave;
}

TToken* TFixCase::Process(TToken* token) {
    // A procedure named Register is found by the IDE in that spelling; the lexer reads the name
    // as the calling-convention directive.
    if (token->Text == "Register" && token->ProcedureState == psHeader) return token;
    // Ancestor names in class headings keep their spelling.
    if (token->TokenType == ttWord && token->ClassPart == cpHeritage &&
        token->TypeDeclKind == tdClass)
        return token;
    std::string& text = token->Text;
    switch (Settings->Obfuscate().Caps) {
        case wcUpper:
            for (char& c : text)
                c = ToUpperAscii(c);
            break;
        case wcLower:
            for (char& c : text)
                c = ToLowerAscii(c);
            break;
        case wcCapitalFirst:
            text[0] = ToUpperAscii(text[0]);
            break;
        default:
            break;
    }
    return token;
}

}  // namespace qm
