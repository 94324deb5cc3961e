/*
 * Joins lines. For each token, the buffered line break right after it either becomes a single
 * blank or is deleted when a blank already stands beside it. ProcessToken sets
 * UnclosedStringOnLine when a string left open is seen and clears it once a line break is handed
 * on, so that line's break is kept.
 */
#include "rules/obfuscation/LineUnbreaker.h"

#include "settings/Settings.h"

namespace qm {

// Scans left to right; characters outside quotes, such as a "#13" code, are skipped. Example:
// "'it''s" opens a quote, skips the doubled quote, then reaches the end inside quotes, so it
// returns true.
bool IsUnclosedString(const TToken& token) {
    if (token.TokenType != ttLiteralString) return false;
    const std::string& s = token.Text;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] != '\'') {  // a character code
            ++i;
            continue;
        }
        for (++i;; ++i) {
            if (i >= s.size()) return true;
            if (s[i] != '\'') continue;
            if (i + 1 < s.size() && s[i + 1] == '\'') {
                ++i;  // a doubled quote stands for one
                continue;
            }
            ++i;
            break;
        }
    }
    return false;
}

bool TLineUnbreaker::IsEnabled() const {
    return Settings->Obfuscate().Enabled && Settings->Obfuscate().RebreakLines;
}

void TLineUnbreaker::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    UnclosedStringOnLine = false;
}

TToken* TLineUnbreaker::ProcessToken(TToken* token) {
    if (!RuleEnabled) return token;
    // Set before the base call, so Process already sees the flag when it decides on the break that
    // follows this token.
    if (IsUnclosedString(*token)) UnclosedStringOnLine = true;
    TToken* out = TBufferedTokenProcessor::ProcessToken(token);
    if (out->TokenType == ttReturn) UnclosedStringOnLine = false;
    return out;
}

TToken* TLineUnbreaker::Process(TToken* token) {
    TToken* lineBreak = BufferedToken(0);
    if (lineBreak->TokenType != ttReturn || UnclosedStringOnLine) return token;
    if (token->TokenType == ttComment && token->CommentStyle == csDoubleSlash) return token;
    // A line break inside a switched-off region or an asm block is not ours to join.
    if (lineBreak->FormatFlags.Intersects(DisableFlags) || lineBreak->InAsm) return token;
    // A blank before the break (the token itself) or after it (position 1) already separates the
    // two, so the break is deleted; otherwise the break itself becomes the blank.
    if (token->TokenType == ttWhiteSpace || BufferedToken(1)->TokenType == ttWhiteSpace) {
        DeleteBufferedToken(0);
    } else {
        lineBreak->TokenType = ttWhiteSpace;
        lineBreak->Text.assign(1, ' ');
    }
    return token;
}

}  // namespace qm
