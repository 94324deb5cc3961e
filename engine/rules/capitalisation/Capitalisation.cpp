/*
 * Changes the letter case of keyword-like tokens: Process picks the case setting by token type,
 * and ApplyWordCase rewrites the text in place.
 */
#include "rules/capitalisation/Capitalisation.h"

#include "platform/CharClass.h"
#include "settings/Settings.h"

namespace qm {

void ApplyWordCase(std::string& text, TWordCase style) {
    switch (style) {
        case wcUpper:
            for (char& c : text)
                c = ToUpperAscii(c);
            break;
        case wcLower:
            for (char& c : text)
                c = ToLowerAscii(c);
            break;
        // For example "begin end" becomes "Begin End", and "bEGIN" becomes "BEGIN", since the
        // letters after the first keep their case.
        case wcCapitalFirst: {
            // The first character and every one after a blank; the rest stays as written.
            bool start = true;
            for (char& c : text) {
                if (start) c = ToUpperAscii(c);
                start = c == ' ';
            }
            break;
        }
        // Any other style leaves the text as written.
        default:
            break;
    }
}

bool TCapitalisation::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Caps().Enabled;
}

TToken* TCapitalisation::Process(TToken* token) {
    const TSetCaps& caps = Settings->Caps();
    // Each token type has its own setting; plain words, comments and every other type pass through
    // unchanged.
    switch (token->TokenType) {
        case ttReservedWord:
            ApplyWordCase(token->Text, caps.ReservedWords);
            break;
        case ttOperator:
            ApplyWordCase(token->Text, caps.Operators);
            break;
        case ttDirective:
            // A directive word used as an identifier keeps its spelling.
            if (token->IsDirectiveInContext()) ApplyWordCase(token->Text, caps.Directives);
            break;
        case ttBuiltInConstant:
            ApplyWordCase(token->Text, caps.Constants);
            break;
        case ttBuiltInType:
            ApplyWordCase(token->Text, caps.Types);
            break;
        default:
            break;
    }
    return token;
}

}  // namespace qm
