#include "rules/spacing/ReturnChars.h"

#include "settings/Settings.h"

namespace qm {

bool TReturnChars::IsEnabled() const {
    return !Settings->ConvertedLineBreak().empty();
}

// Each CR LF, lone CR and lone LF of the text becomes one lineBreak: a line-break token holds
// one break (or LF CR, which is two), a comment any number.
TToken* TReturnChars::Process(TToken* token) {
    const std::string_view lineBreak = Settings->ConvertedLineBreak();
    std::string& text = token->Text;
    if (text == lineBreak) return token;
    std::size_t at = text.find_first_of("\r\n");
    if (at == std::string::npos) return token;
    std::string converted(text, 0, at);
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\r' || c == '\n') {
            converted += lineBreak;
            at += c == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        } else {
            converted += c;
            ++at;
        }
    }
    text = std::move(converted);
    return token;
}

}  // namespace qm
