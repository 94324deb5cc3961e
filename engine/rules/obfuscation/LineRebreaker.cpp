/*
 * Breaks joined text back into lines. Process adds each token's length to LineLength, and when the
 * token would push the line past MaxLineLength it hands on a new line break and puts the token
 * back to start the next line. ProcessToken records the last token handed on, so no break lands
 * between two tokens that would read as one. Comments never reach Process and add nothing to the
 * count.
 */
#include "rules/obfuscation/LineRebreaker.h"

#include "platform/CharClass.h"
#include "rules/obfuscation/NeedlessSpaceEater.h"
#include "settings/Settings.h"

namespace qm {

bool TLineRebreaker::IsEnabled() const {
    return Settings->Returns().RebreakLines && Settings->Obfuscate().Enabled;
}

void TLineRebreaker::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    LineLength = 1;
    AtLineStart = true;
    PreviousType = ttReturn;
    PreviousText.clear();
}

TToken* TLineRebreaker::ProcessToken(TToken* token) {
    TToken* out = TBufferedTokenProcessor::ProcessToken(token);
    // With the rule off, the previous-token fields are left unchanged.
    if (!RuleEnabled) return out;
    PreviousType = out->TokenType;
    PreviousText = out->Text;
    return out;
}

TToken* TLineRebreaker::Process(TToken* token) {
    if (token->TokenType == ttReturn) {
        LineLength = 1;
        AtLineStart = true;
        return token;
    }
    const auto length = static_cast<std::int32_t>(token->Text.size());
    constexpr TTokenTypeSet kApart{ttReturn, ttWhiteSpace};
    // Glued: the previous token is neither a break nor a blank, and the two texts need a blank or
    // their touching characters read together.
    const bool glued =
        !kApart.Contains(PreviousType) &&
        (SpaceNeeded(PreviousType, PreviousText, token->TokenType, token->Text) ||
         (!PreviousText.empty() && CaretReadsWith(PreviousText.back(), token->Text.front())));
    // Example: MaxLineLength 80, LineLength 78, a 5-character token gives 83 > 80, so a break goes
    // in. A token at the line start never breaks, so an overlong token stands alone.
    if (LineLength + length > Settings->Returns().MaxLineLength && !AtLineStart && !glued) {
        // The token follows on the new line and is counted there.
        TToken* lineBreak = NewReturnToken();
        lineBreak->CopyContextFrom(*token);
        token->SolidIndexOnLine = 1;
        PushFrontToken(token);
        LineLength = 0;
        AtLineStart = true;
        return lineBreak;
    }
    LineLength += length;
    // Leading blanks leave AtLineStart set, so blanks alone never cause a break.
    if (token->TokenType != ttWhiteSpace) AtLineStart = false;
    return token;
}

}  // namespace qm
