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

// "{" up to and including the first "}", or to the end of the text. Where comments nest,
// each "{" inside needs a "}" of its own.
Pos BraceCommentEnd(std::string_view s, Pos p, bool nested) {
    if (!nested) {
        const void* close = std::memchr(s.data() + p + 1, '}', s.size() - p - 1);
        return close ? Pos(static_cast<const char*>(close) - s.data()) + 1 : s.size();
    }
    int depth = 1;
    for (Pos q = p + 1; q < s.size(); ++q) {
        if (s[q] == '{')
            ++depth;
        else if (s[q] == '}' && --depth == 0)
            return q + 1;
    }
    return s.size();
}

// "//" up to, not including, the next line-break character.
Pos SlashCommentEnd(std::string_view s, Pos p) {
    Pos q = p + 2;
    while (q < s.size() && !IsLineBreak(s[q]))
        ++q;
    return q;
}

// "(*" up to and including the first "*)" after the opening pair, as the compiler reads it:
// "(*)" opens a comment and does not close it. Inside, a "(*" counts once the character after
// it is read, so an inner "(*)" closes; where comments nest, it opens one more level.
Pos BracketStarCommentEnd(std::string_view s, Pos p, bool nested) {
    int level = 1;
    enum { kNone, kStar, kBracket, kOpenPair } found = kNone;
    for (Pos q = p + 2; q < s.size(); ++q) {
        const char c = s[q];
        if (found == kOpenPair && c != ')') level = nested ? level + 1 : 1;
        switch (c) {
            case '*':
                found = found == kBracket ? kOpenPair : kStar;
                break;
            case ')':
                if (found == kStar || found == kOpenPair) {
                    level = nested ? level - 1 : 0;
                    if (level == 0) return q + 1;
                }
                found = kNone;
                break;
            case '(':
                found = kBracket;
                break;
            default:
                found = kNone;
        }
    }
    return s.size();
}

// One quoted part starting at the quote at p: up to the closing quote that is not doubled.
Pos QuotedPartEnd(std::string_view s, Pos p) {
    Pos end = p + 1;
    while (end < s.size()) {
        const char c = s[end];
        // A string left open runs to the end of its line, as the compiler reads it (in code
        // it skips, such a line is no error).
        if (IsLineBreak(c)) return end;
        if (c == '\'') {
            if (end + 1 < s.size() && s[end + 1] == '\'') {
                end += 2;
                continue;
            }
            return end + 1;
        }
        ++end;
    }
    return end;
}

// A "^" and the character after it: a control character ("^M" is character 13), unless a line
// break or the end of the text follows.
bool IsCaretCharacter(std::string_view s, Pos p) {
    return s[p] == '^' && p + 1 < s.size() && !IsLineBreak(s[p + 1]);
}

// "^" then a letter and more of a word: a pointer type ("^Integer"). A control character
// followed at once by a name is no valid code, while a type name read as a string would let
// the rules part its letters.
bool StartsTypeName(std::string_view s, Pos p) {
    return p + 2 < s.size() && (IsLetter(s[p + 1]) || s[p + 1] == '_') && IsWordChar(s[p + 2]);
}

// Delphi's multi-line string: an odd run of three or more quotes that ends its line opens it,
// and a line starting (after blanks) with the same run closes it. Returns the position after
// the closing run, or p. A run without a closing line is noted in noClosingRuns, so that later
// openers of that length are not searched for again.
Pos MultiLineStringEnd(std::string_view s, Pos p, std::uint32_t& noClosingRuns) {
    const Pos q = SkipWhile(s, p, [](char c) { return c == '\''; });
    const Pos run = q - p;
    if (run < 3 || run % 2 == 0 || run >= 32 || (noClosingRuns >> run & 1u)) return p;
    Pos line = SkipWhile(s, q, IsBlank);
    if (line >= s.size() || !IsLineBreak(s[line])) return p;
    while (line < s.size()) {
        line = SkipWhile(s, line, IsLineBreak);
        const Pos quotes = SkipWhile(s, line, IsBlank);
        const Pos end = SkipWhile(s, quotes, [](char c) { return c == '\''; });
        if (end - quotes == run) return end;
        line = SkipWhile(s, end, [](char c) { return !IsLineBreak(c); });
    }
    noClosingRuns |= 1u << run;
    return p;
}

// Quoted parts, character codes and control characters written together form one string, as
// the compiler reads them ("'a'#13^J"). Returns p when no part was found; 'found' is false
// when only a "#" or "#$" without digits was taken. A "^" is only taken after another part,
// or at p when the caller has decided it is a control character there.
Pos LiteralStringEnd(std::string_view s, Pos p, bool& found) {
    found = false;
    while (p < s.size() && (s[p] == '#' || s[p] == '\'' || IsCaretCharacter(s, p))) {
        if (s[p] == '^') {
            p += 2;
            found = true;
        } else if (s[p] == '#') {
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
    // What may follow the ">" closing a generic list ("TList<T>;", "TFoo<T>.Create").
    static constexpr std::string_view kAfterAngle = ";,.)]:";
    Pos q = p + 1;
    while (q < s.size() && IsPunctuation(s[q]) &&
           kNeverJoins.find(s[q]) == std::string_view::npos &&
           kEndsRun.find(s[q - 1]) == std::string_view::npos && !(s[q] == '/' && At(s, q + 1, '/')) &&
           !(s[q - 1] == '>' && kAfterAngle.find(s[q]) != std::string_view::npos))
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
        return take(BraceCommentEnd(s, p, nestedComments_), ttComment);
    }
    if (c == '/' && next == '/') {
        t.CommentStyle = csDoubleSlash;
        return take(SlashCommentEnd(s, p), ttComment);
    }
    if (c == '(' && next == '*') {
        t.CommentStyle = csBracketStar;
        return take(BracketStarCommentEnd(s, p, nestedComments_), ttComment);
    }
    if (IsBlank(c)) return take(SkipWhile(s, p, IsBlank), ttWhiteSpace);
    if (c == '\'' && next == '\'') {
        const Pos end = MultiLineStringEnd(s, p, noClosingRuns_);
        if (end > p) return take(end, ttLiteralString);
    }
    if (c == '\'' || c == '#' || (c == '^' && caretIsCharacter_ && IsCaretCharacter(s, p) &&
                                   !StartsTypeName(s, p))) {
        bool found = false;
        Pos end = LiteralStringEnd(s, p, found);
        // A "#" without digits is no character code; its characters still reach the output.
        return take(end, found ? ttLiteralString : ttUnknown);
    }
    if (IsLetter(c) || c == '_') {
        Pos end = SkipWhile(s, p + 1, IsWordChar);
        // After "@" (an asm label, "@@End") or "&" a word is a name, never a reserved word.
        if (p > 0 && (s[p - 1] == '@' || s[p - 1] == '&')) return take(end, ttWord);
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

void TTokeniser::StartUnit() {
    nestedComments_ = true;
    caretIsCharacter_ = true;
    section_ = TSection::Other;
    typePart_ = false;
    recordDepth_ = 0;
    noClosingRuns_ = 0;
    previousType_ = ttUnknown;
    previousWord_ = wNone;
}

// Compiler directives that decide whether comments nest: "{$mode fpc}" and "{$mode objfpc}"
// (also the compiler's mode when a file names none) nest, the other modes do not, and
// "{$modeswitch nestedcomments}" with "+", "-", "on" or "off" sets it either way.
void TTokeniser::FollowDirective(std::string_view text) {
    const std::size_t open = text.starts_with("{$") ? 2 : text.starts_with("(*$") ? 3 : 0;
    if (open == 0 || open >= text.size() || ToLowerAscii(text[open]) != 'm') return;
    std::string words = LowerCase(text.substr(open));
    for (char& c : words)
        if (!IsWordChar(c) && c != '+' && c != '-') c = ' ';
    std::string_view rest = words;
    auto next = [&rest] {
        const std::size_t from = rest.find_first_not_of(' ');
        if (from == std::string_view::npos) return std::string_view();
        rest.remove_prefix(from);
        const std::size_t to = std::min(rest.find(' '), rest.size());
        const std::string_view word = rest.substr(0, to);
        rest.remove_prefix(to);
        return word;
    };
    const std::string_view name = next();
    if (name == "mode") {
        const std::string_view mode = next();
        nestedComments_ = mode == "fpc" || mode == "objfpc";
    } else if (name == "modeswitch") {
        std::string_view which = next();
        bool on = true;
        if (which.ends_with('+') || which.ends_with('-')) {
            on = which.back() == '+';
            which.remove_suffix(1);
        } else if (const std::string_view state = next(); state == "-" || state == "off") {
            on = false;
        }
        if (which == "nestedcomments") nestedComments_ = on;
    }
}

// Whether the structured type whose keyword ends before `end` has a body that an "end"
// closes: not "class;" (forward), "class of T", nor "class(TBase);" without members.
bool OpensBody(std::string_view s, Pos end) {
    auto skipBlanks = [&s](Pos p) {
        while (p < s.size() && (IsBlank(s[p]) || IsLineBreak(s[p])))
            ++p;
        return p;
    };
    Pos p = skipBlanks(end);
    if (At(s, p, '(')) {
        const std::size_t close = s.find(')', p);
        if (close == std::string_view::npos) return true;
        p = skipBlanks(close + 1);
    }
    if (At(s, p, ';')) return false;
    return !(p + 2 <= s.size() && SameText(s.substr(p, 2), "of") &&
             (p + 2 == s.size() || !IsWordChar(s[p + 2])));
}

// Where a "^" can be a control character: where an operand may start, outside the type part
// of a declaration. After a name, ")", "]" or another "^" it dereferences, and in a type
// section or after the colon of a variable or typed constant it makes a pointer type.
void TTokeniser::FollowSolidToken(const TToken& token, std::string_view s, std::size_t end) {
    const bool startsType = previousWord_ == wEquals || previousWord_ == wPacked ||
                            previousType_ == ttColon;
    switch (token.WordType) {
        case wType:
            section_ = TSection::Type;
            typePart_ = false;
            break;
        case wVar:
        case wThreadvar:
        case wConst:
        case wResourcestring:
            // Inside a class or record these start a part of it, not a section.
            if (recordDepth_ == 0) section_ = TSection::Declarations;
            typePart_ = false;
            break;
        case wInterface:
        case wDispinterface:
        case wClass:
        case wObject:
        case wRecord:
            if (startsType && (section_ == TSection::Type || typePart_)) {
                if (OpensBody(s, end)) ++recordDepth_;
            } else if (token.WordType == wInterface) {
                section_ = TSection::Other;
                typePart_ = false;
                recordDepth_ = 0;
            }
            break;
        case wBegin:
        case wInitialization:
        case wFinalization:
        case wImplementation:
        case wLabel:
        case wUses:
            section_ = TSection::Other;
            typePart_ = false;
            recordDepth_ = 0;
            break;
        case wEnd:
            if (recordDepth_ > 0) --recordDepth_;
            break;
        case wEquals:
            if (recordDepth_ == 0) typePart_ = false;
            break;
        default:
            break;
    }
    if (section_ == TSection::Declarations) {
        if (token.TokenType == ttColon) typePart_ = true;
        if (token.TokenType == ttSemicolon && recordDepth_ == 0) typePart_ = false;
    }
    // "at", "on" and "out" are names to the compiler, whatever the word table says.
    const bool name = token.WordType == wAt || token.WordType == wOn || token.WordType == wOut;
    switch (name ? ttWord : token.TokenType) {
        case ttWord:
        case ttDirective:
        case ttBuiltInType:
        case ttBuiltInConstant:
        case ttCloseBracket:
        case ttCloseSquareBracket:
            caretIsCharacter_ = false;
            break;
        default:
            caretIsCharacter_ = token.WordType != wHat;
    }
    if (section_ == TSection::Type || typePart_) caretIsCharacter_ = false;
    previousType_ = token.TokenType;
    previousWord_ = token.WordType;
}

TToken* TTokeniser::GetNextToken() {
    QM_ASSERT(reader_, "Tokeniser has no reader");
    QM_ASSERT(log_, "Tokeniser has no log");
    reader_->SetBufferLength(1);  // the first call loads the text
    TToken* token = CreateToken();
    const std::string_view text = reader_->SourceText;
    if (tokenCount_ == 0) {
        StartUnit();
        // Inserted line breaks take the style the unit's own come out in.
        const std::string_view converted = Settings ? Settings->ConvertedLineBreak() : "";
        SetInsertedLineBreak(converted.empty() ? FirstLineBreak(text) : converted);
    }
    Pos p = reader_->Position >= 1 ? static_cast<Pos>(reader_->Position - 1) : 0;
    Pos end = Recognise(text, p, *token);
    reader_->Position = static_cast<std::int32_t>(end) + 1;
    if (token->TokenType == ttComment)
        FollowDirective(token->Text);
    else if (token->IsSolid())
        FollowSolidToken(*token, text, end);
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
