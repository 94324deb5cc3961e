#include "rules/obfuscation/NeedlessSpaceEater.h"

#include "platform/CharClass.h"
#include "settings/Settings.h"

namespace qm {

namespace {

bool IsIdentifierChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}

// Letters, digits, "_" and "." only; an empty text counts.
bool IsIdentifierText(std::string_view s) {
    for (char c : s)
        if (!IsIdentifierChar(c) && c != '.') return false;
    return true;
}

// Pairs that the general rules would glue into different code.
bool WouldJoin(TTokenType aType, std::string_view aText, TTokenType bType, std::string_view bText) {
    if (aText.empty() || bText.empty()) return false;
    // Letters and digits that touch make one name or number ("$F0 and" is no "$F0and").
    if (IsIdentifierChar(aText.back()) && IsIdentifierChar(bText.front())) return true;
    // An escaped keyword or an octal or binary number: "&mod", "%0110".
    if (PrefixReadsWith(aText.back(), bText.front())) return true;
    if (IsSymbolPair(aText.back(), bText.front())) return true;
    // "1 .5" is no "1.5"; a range written "1 .." keeps its blank as well.
    if (aType == ttNumber && bText.front() == '.') return true;
    if (bType == ttLiteralString) {
        // Two strings would become one ("'a''b'"), a stray "#" a character code.
        if (aType == ttLiteralString || aType == ttUnknown) return true;
    }
    return false;
}

}  // namespace

bool SpaceNeeded(TTokenType aType, std::string_view aText, TTokenType bType,
                 std::string_view bText) {
    if (WouldJoin(aType, aText, bType, bText)) return true;
    if (BracketTokens.Contains(aType) || BracketTokens.Contains(bType)) return false;
    constexpr TTokenTypeSet kSeparators{ttReturn, ttLiteralString, ttSemicolon, ttColon,
                                        ttComma,  ttDot,           ttAssign};
    if (kSeparators.Contains(aType) || kSeparators.Contains(bType)) return false;
    if (aType == ttWhiteSpace || bType == ttWhiteSpace) return false;
    if (TextualOrNumberTokens.Contains(aType) && !TextualOrNumberTokens.Contains(bType))
        return false;
    // An operator symbol next to a name or number: "-1", "x*", "@P".
    if ((aType == ttOperator || bType == ttOperator) && aType != bType &&
        IsIdentifierText(aText) != IsIdentifierText(bText))
        return false;
    return true;
}

bool TNeedlessSpaceEater::IsEnabled() const {
    return Settings->Obfuscate().Enabled && Settings->Obfuscate().RemoveWhiteSpace;
}

TToken* TNeedlessSpaceEater::Process(TToken* token) {
    for (;;) {
        const TToken* blank = BufferedToken(0);
        if (blank->TokenType != ttWhiteSpace) break;
        // A blank inside a switched-off region or an asm block is not ours to remove.
        if (blank->FormatFlags.Intersects(DisableFlags) || blank->InAsm) break;
        if (SpaceNeeded(*token, *BufferedToken(1))) break;
        DeleteBufferedToken(0);
    }
    return token;
}

}  // namespace qm
