#include "rules/spacing/ReturnChars.h"

#include "settings/Settings.h"

namespace qm {

bool TReturnChars::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Returns().ReturnChars != rcLeave;
}

TToken* TReturnChars::Process(TToken* token) {
    std::string& text = token->Text;
    switch (Settings->Returns().ReturnChars) {
        case rcCarriageReturn:
            // A line break token holds one break, but a pair anywhere in it is converted.
            for (std::size_t at = text.find("\r\n"); at != std::string::npos;
                 at = text.find("\r\n", at + 1))
                text.erase(at + 1, 1);
            break;
        case rcCrLf:
            if (text == "\n" || text == "\r") text.assign("\r\n");
            break;
        default:
            break;
    }
    return token;
}

}  // namespace qm
