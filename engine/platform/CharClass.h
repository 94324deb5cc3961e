#pragma once
// Character classes of the source text. Source files are handled as bytes; every byte from
// 0x80 up counts as a letter so that UTF-8 identifiers, strings and comments pass through
// intact, and case conversion touches ASCII letters only so no multi-byte character changes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

namespace charclass_detail {
enum : std::uint8_t {
    kLetter = 1,
    kDigit = 2,
    kControl = 4,
    kBlank = 8,  // tab, vertical tab, form feed, space
    kLineBreak = 16,
    kHexDigit = 32,
    kPunctuation = 64,
};

constexpr std::array<std::uint8_t, 256> BuildTable() {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        std::uint8_t f = 0;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80) f |= kLetter;
        if (c >= '0' && c <= '9') f |= kDigit | kHexDigit;
        if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) f |= kHexDigit;
        if (c < 32 || c == 127) f |= kControl;
        if (c == 9 || c == 11 || c == 12 || c == 32) f |= kBlank;
        if (c == 10 || c == 13) f |= kLineBreak;
        bool other = (c >= 9 && c <= 13) || c == 32 || (f & (kLetter | kDigit | kControl));
        if (!other) f |= kPunctuation;
        t[static_cast<std::size_t>(c)] = f;
    }
    return t;
}
inline constexpr std::array<std::uint8_t, 256> kTable = BuildTable();

constexpr bool Has(char c, std::uint8_t flag) {
    return (kTable[static_cast<unsigned char>(c)] & flag) != 0;
}
}  // namespace charclass_detail

constexpr bool IsLetter(char c) {
    return charclass_detail::Has(c, charclass_detail::kLetter);
}
constexpr bool IsDigit(char c) {
    return charclass_detail::Has(c, charclass_detail::kDigit);
}
constexpr bool IsHexDigit(char c) {
    return charclass_detail::Has(c, charclass_detail::kHexDigit);
}
constexpr bool IsControl(char c) {
    return charclass_detail::Has(c, charclass_detail::kControl);
}
constexpr bool IsBlank(char c) {
    return charclass_detail::Has(c, charclass_detail::kBlank);
}
constexpr bool IsLineBreak(char c) {
    return charclass_detail::Has(c, charclass_detail::kLineBreak);
}
constexpr bool IsPunctuation(char c) {
    return charclass_detail::Has(c, charclass_detail::kPunctuation);
}

// The decimal separator of numbers in source text.
inline constexpr char kDecimalSeparator = '.';

constexpr char ToUpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}
constexpr char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

// Whether a "&" or "%" touching the next character is read with it: "&" escapes a word or
// starts an octal number, "%" starts a binary one, and the compiler takes whatever word, number
// or string follows as part of that token ("&begin", "%0101", "%$FF", "&'x'").
inline bool PrefixReadsWith(char prefix, char next) {
    if (prefix != '&' && prefix != '%') return false;
    return IsLetter(next) || IsDigit(next) || next == '_' || next == '$' || next == '&' ||
           next == '%' || next == '\'' || next == '#';
}

// Whether a "^" must stay touching the word after it: where an operand may start, "^b" is
// character 2, while a blank or a line break put between would be read as the character.
inline bool CaretReadsWith(char prefix, char next) {
    return prefix == '^' && (IsLetter(next) || IsDigit(next) || next == '_');
}

// Two characters a compiler reads as one operator (":=", "<=", "..", Free Pascal's "+=", "**",
// "@@" ...), so that a blank may not go between them nor be taken from between them.
inline bool IsOperatorPair(char a, char b) {
    static constexpr std::string_view kPairs[] = {":=", "<>", "<=", ">=", "..", "><", "**",
                                                  "<<", ">>", "+=", "-=", "*=", "/=", "@@"};
    for (std::string_view pair : kPairs)
        if (pair[0] == a && pair[1] == b) return true;
    return false;
}

// An operator pair, or the characters that open or close a comment or stand for a bracket
// ("(*", "*)", "//", "(.", ".)").
inline bool IsSymbolPair(char a, char b) {
    static constexpr std::string_view kPairs[] = {"(*", "*)", "(.", ".)", "//"};
    for (std::string_view pair : kPairs)
        if (pair[0] == a && pair[1] == b) return true;
    return IsOperatorPair(a, b);
}

// Whether two characters written together would be read as part of one token, so that a
// character dropped from between them must leave a blank: two characters of a word or number,
// an operator or comment pair, a prefix and what it reads with, a number's decimal point, or
// the pieces of a string constant ("'a''b'", "#1#2", "^M").
inline bool ReadTogether(char a, char b) {
    const auto wordChar = [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; };
    if (wordChar(a) && wordChar(b)) return true;
    if (IsSymbolPair(a, b) || PrefixReadsWith(a, b)) return true;
    if ((IsDigit(a) && b == '.') || (a == '.' && IsDigit(b))) return true;
    if ((a == '$' || a == '#') && (wordChar(b) || b == '$')) return true;
    if (a == '^') return true;
    return (a == '\'' || a == '#' || wordChar(a)) && (b == '\'' || b == '#' || b == '^');
}

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

// Case-insensitive equality and ordering; folds ASCII only.
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);

}  // namespace qm
