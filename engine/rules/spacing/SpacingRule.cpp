#include "rules/spacing/SpacingRule.h"

#include <string_view>

#include "platform/CharClass.h"
#include "settings/Settings.h"

namespace qm {

namespace {

bool IsWordChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}

bool IsIn(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

bool IsGap(TTokenType t) {
    return t == ttReturn || t == ttWhiteSpace || t == ttEOF;
}

// Two punctuation characters side by side.
bool CanJoinPunctuation(char l, char r, bool rightIsComment) {
    // Singles that never start or continue anything.
    if (IsIn(l, ";,[]") || IsIn(r, ";,[]")) return true;
    if (l == ')' || r == '(') return true;
    // "(*" opens a comment, "(." and ".)" are brackets, "*)" closes a comment.
    if (l == '(') return r != '*' && r != '.';
    if (r == ')') return l != '*' && l != '.';
    if (rightIsComment) return !(l == '/' && r == '/');
    if (l == '^') return r == '.' || r == '^';  // p^.x, p^^
    // A string may be followed by an operator or a colon, but not by another string.
    if (l == '\'') return r != '\'' && r != '#';
    // A string, a character code or a hex number after an operator.
    if (IsIn(r, "'#$")) return !IsIn(l, "#$&");
    // Everything else may form an operator (":=", "<=", "..", "--", "@@", "//").
    return false;
}

}  // namespace

bool CanJoin(const TTokenEdge& left, const TTokenEdge& right) {
    if (IsGap(left.Type) || IsGap(right.Type)) return true;
    // Whatever follows a "//" comment on its line becomes part of it.
    if (left.Type == ttComment) return left.Style != csDoubleSlash;
    const char l = left.Char, r = right.Char;
    if (l == '\0' || r == '\0') return true;
    const bool wl = IsWordChar(l), wr = IsWordChar(r);
    if (wl && (wr || IsIn(r, "'#$&"))) return false;
    // "1 ." would become the number "1.", ". 5" the start of a real number.
    if (left.Type == ttNumber && r == '.') return false;
    if (l == '.' && IsDigit(r)) return false;
    // Strings written together are one string.
    if (l == '\'' && wr) return false;
    // "#13", "$FF" are read as one token, and so are "&begin", "%0101", "&'x'".
    if (IsIn(l, "#$") && (wr || IsIn(r, "'#$"))) return false;
    if (PrefixReadsWith(l, r)) return false;
    if (!wl && !wr && IsPunctuation(l) && IsPunctuation(r))
        return CanJoinPunctuation(l, r, right.Type == ttComment);
    return true;
}

bool CanSplit(const TTokenEdge& left, const TTokenEdge& right) {
    if (IsGap(left.Type) || IsGap(right.Type)) return true;
    if (left.Type == ttComment || right.Type == ttComment) return true;
    const char l = left.Char, r = right.Char;
    if (PrefixReadsWith(l, r)) return false;
    return !IsOperatorPair(l, r);
}

bool TSpacingRule::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Spaces().FixSpacing;
}

TToken* TSpacingRule::NewSpaces(int n) {
    TToken* t = NewToken(ttWhiteSpace);
    if (n != 1) t->Text.assign(static_cast<std::size_t>(n), ' ');
    return t;
}

}  // namespace qm
