#include "framework/Tokeniser.h"

#include <cstring>

#include "platform/Assert.h"
#include "platform/CharClass.h"
#include "settings/Settings.h"
#include "tokens/WordMap.h"

namespace qm {

namespace {

using Pos = std::size_t;

bool At(std::string_view s, Pos p, char c) {
    return p < s.size() && s[p] == c;
}

Pos SkipWhile(std::string_view s, Pos p, bool (*pred)(char)) {
    while (p < s.size() && pred(s[p]))
        ++p;
    return p;
}

bool IsWordChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}
bool IsHexOrSeparator(char c) {
    return IsHexDigit(c) || c == kDecimalSeparator;
}
bool IsDigitOrSeparator(char c) {
    return IsDigit(c) || c == kDecimalSeparator;
}

// "{" up to and including the first "}", or to the end of the text.
Pos BraceCommentEnd(std::string_view s, Pos p) {
    const void* close = std::memchr(s.data() + p + 1, '}', s.size() - p - 1);
    return close ? Pos(static_cast<const char*>(close) - s.data()) + 1 : s.size();
}

// "//" up to, not including, the next line-break character.
Pos SlashCommentEnd(std::string_view s, Pos p) {
    Pos q = p + 2;
    while (q < s.size() && !IsLineBreak(s[q]))
        ++q;
    return q;
}

// "(*" up to and including the first "*)" ending at the comment's third character or later;
// so "(*)" is complete.
Pos BracketStarCommentEnd(std::string_view s, Pos p) {
    for (Pos q = p + 2; q < s.size(); ++q) {
        const void* close = std::memchr(s.data() + q, ')', s.size() - q);
        if (!close) break;
        q = Pos(static_cast<const char*>(close) - s.data());
        if (s[q - 1] == '*') return q + 1;
    }
    return s.size();
}

// One quoted part starting at the quote at p. Grows until a line break, the end of the text or
// a closing quote that is not doubled, then cuts back to the last quote taken; an unclosed
// string thus yields only its opening quote.
Pos QuotedPartEnd(std::string_view s, Pos p) {
    const Pos last = s.size() - 1;
    Pos end = p;
    while (end < last) {
        char c = s[++end];
        if (IsLineBreak(c) || end == last) break;
        if (c == '\'') {
            if (s[++end] != '\'') break;
        }
    }
    while (s[end] != '\'')
        --end;
    return end + 1;
}

// Quoted parts and character codes written together form one string. Returns p when no part
// was found; 'found' is false when only a "#" or "#$" without digits was taken.
Pos LiteralStringEnd(std::string_view s, Pos p, bool& found) {
    found = false;
    while (p < s.size() && (s[p] == '#' || s[p] == '\'')) {
        if (s[p] == '#') {
            Pos q = p + 1;
            Pos digits = q;
            if (At(s, q, '$')) {
                digits = ++q;
                q = SkipWhile(s, q, IsHexDigit);
            } else {
                q = SkipWhile(s, q, IsDigit);
            }
            if (q > digits) found = true;
            p = q;
        } else {
            p = QuotedPartEnd(s, p);
            found = true;
        }
    }
    return p;
}

// Decimal digits and separators, then an exponent letter with an optional sign and digits.
Pos NumberEnd(std::string_view s, Pos p) {
    p = SkipWhile(s, p + 1, IsDigitOrSeparator);
    if (At(s, p, 'E') || At(s, p, 'e')) {
        ++p;
        if (At(s, p, '+') || At(s, p, '-')) ++p;
        p = SkipWhile(s, p, IsDigit);
    }
    return p;
}

// A run of punctuation characters. It never continues into a string, a number, an identifier,
// a bracket or a comment, and "=", "+", "-", "*" and "/" always end it.
Pos PunctuationEnd(std::string_view s, Pos p) {
    static constexpr std::string_view kNeverJoins = "\"#$'([_{";
    static constexpr std::string_view kEndsRun = "*+-/=";
    Pos q = p + 1;
    while (q < s.size() && IsPunctuation(s[q]) &&
           kNeverJoins.find(s[q]) == std::string_view::npos &&
           kEndsRun.find(s[q - 1]) == std::string_view::npos && !(s[q] == '/' && At(s, q + 1, '/')))
        ++q;
    return q;
}

struct TSingle {
    char c;
    TTokenType type;
};
constexpr TSingle kSingles[] = {
    {';', ttSemicolon},
    {',', ttComma},
    {'(', ttOpenBracket},
    {')', ttCloseBracket},
    {'[', ttOpenSquareBracket},
    {']', ttCloseSquareBracket},
    {'.', ttDot},
};

}  // namespace

std::size_t TTokeniser::Recognise(std::string_view s, Pos p, TToken& t) const {
    auto take = [&](Pos end, TTokenType type) {
        t.Text.assign(s.data() + p, end - p);
        t.TokenType = type;
        return end;
    };
    if (p >= s.size()) {
        t.TokenType = ttEOF;
        return p;
    }
    const char c = s[p];
    const char next = p + 1 < s.size() ? s[p + 1] : '\0';

    if (IsLineBreak(c)) {
        Pos end = p + 1;
        if (IsLineBreak(next) && next != c) ++end;
        return take(end, ttReturn);
    }
    if (c == '{') {
        t.CommentStyle = csCurlyBrace;
        return take(BraceCommentEnd(s, p), ttComment);
    }
    if (c == '/' && next == '/') {
        t.CommentStyle = csDoubleSlash;
        return take(SlashCommentEnd(s, p), ttComment);
    }
    if (c == '(' && next == '*') {
        t.CommentStyle = csBracketStar;
        return take(BracketStarCommentEnd(s, p), ttComment);
    }
    if (IsBlank(c)) return take(SkipWhile(s, p, IsBlank), ttWhiteSpace);
    if (c == '\'' || c == '#') {
        bool found = false;
        Pos end = LiteralStringEnd(s, p, found);
        // A "#" without digits is no character code; its characters still reach the output.
        return take(end, found ? ttLiteralString : ttUnknown);
    }
    if (IsLetter(c) || c == '_') {
        Pos end = SkipWhile(s, p + 1, IsWordChar);
        TWordLookup w = LookupWord(s.substr(p, end - p));
        t.WordType = w.WordType;
        return take(end, w.TokenType);
    }
    if (IsDigit(c)) return take(NumberEnd(s, p), ttNumber);
    if (c == '$') return take(SkipWhile(s, p + 1, IsHexOrSeparator), ttNumber);
    for (const TSingle& single : kSingles)
        if (c == single.c) return take(p + 1, single.type);
    if (c == ':') return next == '=' ? take(p + 2, ttAssign) : take(p + 1, ttColon);
    if (c == '^' || c == '@') {
        t.WordType = c == '^' ? wHat : wAtSign;
        return take(p + 1, ttOperator);
    }
    if (IsPunctuation(c)) {
        Pos end = PunctuationEnd(s, p);
        TWordLookup w = LookupWord(s.substr(p, end - p));
        if (w.TokenType == ttOperator) {
            t.WordType = w.WordType;
            return take(end, ttOperator);
        }
        return take(end, ttPunctuation);
    }
    return take(p + 1, ttUnknown);
}

TToken* TTokeniser::GetNextToken() {
    QM_ASSERT(reader_, "Tokeniser has no reader");
    QM_ASSERT(log_, "Tokeniser has no log");
    reader_->SetBufferLength(1);  // the first call loads the text
    TToken* token = CreateToken();
    const std::string_view text = reader_->SourceText;
    if (tokenCount_ == 0) {
        // Inserted line breaks take the style the unit's own come out in.
        const std::string_view converted = Settings ? Settings->ConvertedLineBreak() : "";
        SetInsertedLineBreak(converted.empty() ? FirstLineBreak(text) : converted);
    }
    Pos p = reader_->Position >= 1 ? static_cast<Pos>(reader_->Position - 1) : 0;
    Pos end = Recognise(text, p, *token);
    reader_->Position = static_cast<std::int32_t>(end) + 1;
    LogToken(*token);
    ++tokenCount_;
    return token;
}

void TTokeniser::LogToken(const TToken& token) {
    if (token.TokenType == ttPunctuation)
        log_->LogError("Unknown punctuation token found: \"" + token.Text + "\" in " +
                       CurrentFileName());
    if (Settings && Settings->Log().LogLevel == 2) {
        std::string line = TokenTypeToString(token.TokenType);
        if (token.TokenType == ttReturn || token.TokenType == ttWhiteSpace)
            line += ", length " + std::to_string(token.Text.size());
        else
            line += ": " + token.Text;
        log_->LogMessage(line);
    }
}

void TTokeniser::AfterUnit() {
    if (log_) log_->LogMessage(std::to_string(tokenCount_) + " tokens found");
    tokenCount_ = 0;
    SetInsertedLineBreak("\r\n");
}

}  // namespace qm
