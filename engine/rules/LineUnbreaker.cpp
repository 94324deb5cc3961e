#include "rules/LineUnbreaker.h"

#include "settings/TYKSettings.h"

namespace qm {

bool TLineUnbreaker::IsEnabled() const {
    return Settings->Obfuscate().Enabled && Settings->Obfuscate().RebreakLines;
}

TToken* TLineUnbreaker::Process(TToken* token) {
    TToken* lineBreak = BufferedToken(0);
    if (lineBreak->TokenType != ttReturn) return token;
    if (token->TokenType == ttComment && token->CommentStyle == csDoubleSlash) return token;
    // A line break inside a switched-off region or an asm block is not ours to join.
    if (lineBreak->FormatFlags.Intersects(DisableFlags) || lineBreak->InAsm) return token;
    if (token->TokenType == ttWhiteSpace || BufferedToken(1)->TokenType == ttWhiteSpace) {
        DeleteBufferedToken(0);
    } else {
        lineBreak->TokenType = ttWhiteSpace;
        lineBreak->Text.assign(1, ' ');
    }
    return token;
}

}  // namespace qm
