#include "support/PascalLexer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>

namespace qm::test {

void TLexemeList::Add(std::string_view text, std::int32_t line, std::size_t begin,
                      std::size_t end) {
    chars_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(chars_.size()));
    lines_.push_back(line);
    spans_.emplace_back(static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end));
}

std::string_view TLexemeList::Text(std::size_t i) const {
    const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(chars_).substr(begin, ends_[i] - begin);
}

namespace {

// The compiler reads NUL as a blank too.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '\0';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentChar(char c) {
    return IsLetter(c) || IsDigit(c);
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}
bool IsBinaryDigit(char c) {
    return c == '0' || c == '1';
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool EqualsIgnoringCase(std::string_view a, std::string_view lower) {
    return a.size() == lower.size() && std::equal(a.begin(), a.end(), lower.begin(),
                                                  [](char x, char y) { return Lower(x) == y; });
}

// Words the compiler reserves (in lower case, sorted). Those it reserves only under a mode
// switch few units set (objcclass, cppclass, univ, return) are left out: they are names in
// most code.
// clang-format off
constexpr std::string_view kReserved[] = {
    "and", "array", "as", "asm", "begin", "bitpacked", "case", "class", "const", "constructor",
    "destructor", "dispinterface", "div", "do", "downto", "else", "end", "except", "exports",
    "file", "finalization", "finally", "for", "function", "goto", "if", "implementation", "in",
    "inherited", "initialization", "interface", "is", "label", "library", "mod", "nil", "not",
    "object", "of", "operator", "or", "otherwise", "packed", "procedure", "program", "property",
    "raise", "record", "repeat", "resourcestring", "set", "shl", "shr", "string", "then",
    "threadvar", "to", "try", "type", "unit", "until", "uses", "var", "while", "with", "xor"};
// clang-format on
static_assert(std::ranges::is_sorted(kReserved));

bool IsReserved(std::string_view lower) {
    return std::ranges::binary_search(kReserved, lower);
}

// Words that may stand in the type after a colon; any other reserved word ends that type.
bool MayStandInAType(std::string_view w) {
    for (std::string_view t : {"array", "of", "set", "string", "packed", "bitpacked", "file",
                               "procedure", "function", "object", "record", "const"})
        if (w == t) return true;
    return false;
}

class TLexer {
  public:
    // Include files are looked for in dir (none when empty); depth counts the includes the text
    // is read from, against an include of itself.
    TLexer(std::string_view text, std::filesystem::path dir, int depth = 0, bool nested = true)
        : s_(text), dir_(std::move(dir)), depth_(depth), nestedComments_(nested) {}

    bool NestedCommentsAtEnd() const { return nestedComments_; }

    TPascalLexemes Run() {
        if (s_.starts_with("\xEF\xBB\xBF")) i_ = 3;  // the compiler skips a UTF-8 signature
        while (i_ < s_.size())
            Step();
        return std::move(out_);
    }

  private:
    std::string_view s_;
    std::size_t i_ = 0;
    TPascalLexemes out_;
    std::string scratch_;

    std::size_t linesCountedTo_ = 0;
    std::int32_t line_ = 1;

    std::filesystem::path dir_;
    int depth_;
    bool nestedComments_;  // fpc mode, the compiler's default, nests

    // Context for "^", "<" and ">". After an identifier, nil, "operator", ")", "]" or a pointer
    // "^" the compiler reads "^" as the pointer operator; elsewhere the parser's block type
    // decides, approximated here: in type declarations and in the type after a colon "^" is the
    // pointer operator and "<", ">" stand alone (generic brackets); in statements and constant
    // values "^X" is a control character.
    bool pointerMayFollow_ = false;
    std::string prevText_;  // the previous lexeme outside asm, words in lower case
    bool typeSection_ = false;
    int structDepth_ = 0;  // records, classes, objects, interfaces open in the type section
    int bodyDepth_ = 0;    // begin, try, case open in statements
    bool afterColon_ = false;
    std::vector<bool> parens_;  // true: the parenthesis holds a constant's value

    char At(std::size_t i) const { return i < s_.size() ? s_[i] : '\0'; }
    bool AtEnd(std::size_t i) const { return i >= s_.size(); }

    // Lines are counted lazily up to the lexeme asked about; lexemes start in text order.
    std::int32_t LineAt(std::size_t pos) {
        for (; linesCountedTo_ < pos; ++linesCountedTo_) {
            const char c = s_[linesCountedTo_];
            if (c == '\n' || (c == '\r' && At(linesCountedTo_ + 1) != '\n')) ++line_;
        }
        return line_;
    }

    void Step() {
        const char c = s_[i_];
        if (c == '\x1a') {  // ^Z ends the text for the compiler
            i_ = s_.size();
            return;
        }
        if (IsBlank(c)) {
            ++i_;
            return;
        }
        const char next = At(i_ + 1);
        if (c == '{') return BraceComment();
        if (c == '(' && next == '*') return ParenStarComment();
        if (c == '/' && next == '/') return LineComment();
        if (IsLetter(c)) return Word(i_);
        if (c == '&' && IsLetter(next)) return Word(i_ + 1);
        if (IsDigit(c)) return Number();
        if (c == '$') return Digits(IsHexDigit);
        if (c == '%') return Digits(IsBinaryDigit);
        if (c == '&' && IsOctalDigit(next)) return Digits(IsOctalDigit);
        if (c == '\'' || c == '#' || (c == '^' && !AtEnd(i_ + 1) && !PointerCaret()))
            return StringConstant();
        Operator();
    }

    bool TypeContext() const { return bodyDepth_ == 0 && (typeSection_ || afterColon_); }

    bool PointerCaret() const { return pointerMayFollow_ || TypeContext(); }

    void AddCode(std::size_t from, std::string_view text, bool pointerMayFollow = false) {
        out_.Code.Add(text, LineAt(from), from, i_);
        Follow(text);
        pointerMayFollow_ = pointerMayFollow;
        prevText_ = text;
    }

    void AddComment(std::size_t from) {
        scratch_.clear();
        for (char c : s_.substr(from, i_ - from))
            if (!IsBlank(c)) scratch_ += c;
        out_.Comments.Add(scratch_, LineAt(from), from, i_);
    }

    // ---- comments ----

    void BraceComment() {
        const std::size_t from = i_++;
        if (At(i_) == '$') Directive(i_ + 1);
        int level = 1;
        while (i_ < s_.size() && level > 0) {
            const char c = s_[i_++];
            if (c == '{') level = nestedComments_ ? level + 1 : 1;
            if (c == '}') level = nestedComments_ ? level - 1 : 0;
        }
        AddComment(from);
    }

    // The compiler's own state machine: "(*" inside counts only once the character after it
    // is known, so "(*)" closes a level rather than opening one.
    void ParenStarComment() {
        const std::size_t from = i_;
        i_ += 2;
        if (At(i_) == '$') Directive(i_ + 1);
        int level = 1;
        auto open = [&] { level = nestedComments_ ? level + 1 : 1; };
        int found = 0;  // 1: after "*", 3: after "(", 4: after "(*"
        while (i_ < s_.size() && level > 0) {
            switch (s_[i_++]) {
                case '*':
                    if (found == 4) open();
                    found = found == 3 ? 4 : 1;
                    break;
                case ')':
                    if (found == 1 || found == 4) level = nestedComments_ ? level - 1 : 0;
                    found = 0;
                    break;
                case '(':
                    if (found == 4) open();
                    found = 3;
                    break;
                default:
                    if (found == 4) open();
                    found = 0;
            }
        }
        AddComment(from);
    }

    void LineComment() {
        const std::size_t from = i_;
        while (i_ < s_.size() && s_[i_] != '\n' && s_[i_] != '\r' && s_[i_] != '\x1a')
            ++i_;
        AddComment(from);
    }

    std::string_view ReadName(std::size_t& at) const {
        const std::size_t from = at;
        while (IsIdentChar(At(at)))
            ++at;
        return s_.substr(from, at - from);
    }

    void SkipSpaces(std::size_t& at) const {
        while (!AtEnd(at) && IsBlank(s_[at]))
            ++at;
    }

    // {$mode X} and {$modeswitch nestedcomments[+|-| on| off]} decide whether braces nest from
    // here on; the compiler applies them before it skips the rest of the directive. An include
    // file may hold them too ({$I jedi.inc} sets delphi mode in many units), so it is read.
    void Directive(std::size_t at) {
        const std::string_view name = ReadName(at);
        if (EqualsIgnoringCase(name, "mode")) {
            SkipSpaces(at);
            const std::string_view mode = ReadName(at);
            if (EqualsIgnoringCase(mode, "fpc") || EqualsIgnoringCase(mode, "objfpc") ||
                EqualsIgnoringCase(mode, "default"))
                nestedComments_ = true;
            else if (!mode.empty())
                nestedComments_ = false;
        } else if (EqualsIgnoringCase(name, "modeswitch")) {
            SkipSpaces(at);
            if (!EqualsIgnoringCase(ReadName(at), "nestedcomments")) return;
            bool on = true;
            if (At(at) == '-') {
                on = false;
            } else if (At(at) == ' ' || At(at) == '\t') {
                SkipSpaces(at);
                on = !EqualsIgnoringCase(ReadName(at), "off");
            }
            nestedComments_ = on;
        } else if ((EqualsIgnoringCase(name, "i") || EqualsIgnoringCase(name, "include")) &&
                   IsBlank(At(at))) {  // {$I+} is a switch
            SkipSpaces(at);
            const bool quoted = At(at) == '\'';
            const std::size_t from = at += quoted;
            while (!AtEnd(at) && s_[at] != '}' && s_[at] != '*' &&
                   (quoted ? s_[at] != '\'' : !IsBlank(s_[at])))
                ++at;
            ReadInclude(std::string(s_.substr(from, at - from)));
        }
    }

    // Only its effect on the mode is kept, and remembered: many units include the same files.
    void ReadInclude(const std::string& name) {
        constexpr int kDeepest = 8;
        if (dir_.empty() || name.empty() || name[0] == '%' || depth_ >= kDeepest) return;
        thread_local std::unordered_map<std::string, bool> nestedAfter;
        const std::string key = dir_.string() + '\n' + name + (nestedComments_ ? '+' : '-');
        if (const auto known = nestedAfter.find(key); known != nestedAfter.end()) {
            nestedComments_ = known->second;
            return;
        }
        if (const std::filesystem::path path = FindInclude(name); !path.empty()) {
            std::ifstream file(path, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(file), {}};
            TLexer included(text, path.parent_path(), depth_ + 1, nestedComments_);
            included.Run();
            nestedComments_ = included.NestedCommentsAtEnd();
        }
        nestedAfter.emplace(key, nestedComments_);
    }

    // As the compiler looks for it beside the including file: as written or in lower case, with
    // the extensions it tries. It also searches the include paths of its command line; a file
    // found only there is left out (empty path).
    std::filesystem::path FindInclude(std::string name) const {
        std::replace(name.begin(), name.end(), '\\', '/');
        std::string lower = name;
        for (char& c : lower)
            c = Lower(c);
        const bool hasExtension = std::filesystem::path(name).has_extension();
        for (const std::string& base : {name, lower}) {
            for (const char* extension : {"", ".inc", ".pp", ".pas"}) {
                if (*extension && hasExtension) break;
                std::filesystem::path path = dir_ / (base + extension);
                std::error_code error;
                if (std::filesystem::is_regular_file(path, error)) return path;
            }
        }
        return {};
    }

    // ---- lexemes ----

    void Word(std::size_t start) {
        const std::size_t from = i_;
        i_ = start;
        while (IsIdentChar(At(i_)))
            ++i_;
        scratch_.assign(s_.substr(from, i_ - from));
        for (char& c : scratch_)
            c = Lower(c);
        const bool reserved = start == from && IsReserved(scratch_);  // &begin is a name
        AddCode(from, scratch_, !reserved || scratch_ == "nil" || scratch_ == "operator");
        if (reserved && prevText_ == "asm") Asm();
    }

    void Digits(bool (*isDigit)(char)) {
        const std::size_t from = i_++;
        while (isDigit(At(i_)))
            ++i_;
        AddCode(from, s_.substr(from, i_ - from));
    }

    // 1..5 and 1.) hold an integer; 1.5, 1e5 and 1.5E-3 are reals.
    void Number() {
        const std::size_t from = i_;
        while (IsDigit(At(i_)))
            ++i_;
        if (At(i_) == '.' && IsDigit(At(i_ + 1))) {
            ++i_;
            while (IsDigit(At(i_)))
                ++i_;
        }
        if (At(i_) == 'e' || At(i_) == 'E') {
            ++i_;
            if (At(i_) == '+' || At(i_) == '-') ++i_;
            while (IsDigit(At(i_)))
                ++i_;
        }
        AddCode(from, s_.substr(from, i_ - from));
    }

    // Pieces that touch form one constant: 'it''s', #13, #$0D, #&15, #%1101, ^M.
    void StringConstant() {
        const std::size_t from = i_;
        scratch_.clear();
        while (!AtEnd(i_)) {
            const char c = s_[i_];
            if (c == '\'') {
                scratch_ += s_[i_++];
                while (!AtEnd(i_) && s_[i_] != '\n' && s_[i_] != '\r') {
                    if (s_[i_] == '\'' && At(i_ + 1) != '\'') break;
                    if (s_[i_] == '\'') scratch_ += s_[i_++];
                    scratch_ += s_[i_++];
                }
                if (At(i_) == '\'') scratch_ += s_[i_++];
            } else if (c == '#') {
                scratch_ += s_[i_++];
                bool (*isDigit)(char) = IsDigit;
                if (At(i_) == '$') isDigit = IsHexDigit;
                if (At(i_) == '&') isDigit = IsOctalDigit;
                if (At(i_) == '%') isDigit = IsBinaryDigit;
                if (isDigit != IsDigit) scratch_ += s_[i_++];
                while (isDigit(At(i_)))
                    scratch_ += s_[i_++];
            } else if (c == '^' && !AtEnd(i_ + 1)) {
                scratch_ += '^';
                scratch_ += Upper(s_[i_ + 1]);  // ^m is ^M
                i_ += 2;
            } else {
                break;
            }
        }
        AddCode(from, scratch_);
    }

    void Operator() {
        const std::size_t from = i_;
        const char c = s_[i_], next = At(i_ + 1);
        std::size_t length = 1;
        auto joins = [&](std::string_view seconds) {
            return seconds.find(next) != std::string_view::npos;
        };
        switch (c) {
            case ':':
                length = next == '=' ? 2 : 1;
                break;
            case '.':
                if (next == '.') length = At(i_ + 2) == '.' ? 3 : 2;
                if (next == ')') length = 2;
                break;
            case '(':
                length = next == '.' ? 2 : 1;
                break;
            case '*':
                length = joins("=*") ? 2 : 1;
                break;
            case '+':
            case '-':
            case '/':
                length = next == '=' ? 2 : 1;
                break;
            // In a type, "<" and ">" are generic brackets and stand alone: TA<TB<T>>=class.
            case '<':
                length = !TypeContext() && joins("<=>") ? 2 : 1;
                break;
            case '>':
                length = !TypeContext() && joins("<=>") ? 2 : 1;
                break;
            default:
                break;
        }
        i_ += length;
        const std::string_view text = s_.substr(from, length);
        const bool closes = text == ")" || text == "]" || text == ".)" || text == "^";
        AddCode(from, text, closes);
    }

    // ---- asm ----

    // The assembler reader ends an instruction at a line break (or ";"), reads "@x" and "@@x"
    // as labels and stops at the word "end"; comments are read as outside.
    static bool IsAsmWordChar(char c) {
        return IsIdentChar(c) || c == '@' || c == '$' || c == '&' || c == '?' || c == '%';
    }

    void Asm() {
        std::string line;
        std::int32_t lineNumber = 0;
        std::size_t lineBegin = 0, lineEnd = 0;
        auto flush = [&] {
            if (!line.empty()) out_.Code.Add(line, lineNumber, lineBegin, lineEnd);
            line.clear();
        };
        while (i_ < s_.size()) {
            const char c = s_[i_], next = At(i_ + 1);
            if (c == '\x1a') {
                i_ = s_.size();
                break;
            }
            if (c == '\n' || c == '\r') {
                flush();
                ++i_;
                continue;
            }
            if (IsBlank(c)) {
                ++i_;
                continue;
            }
            if (c == '{') {
                BraceComment();
                continue;
            }
            if (c == '(' && next == '*') {
                ParenStarComment();
                continue;
            }
            if (c == '/' && next == '/') {
                LineComment();
                continue;
            }
            const std::size_t from = i_++;
            if (c == '\'' || c == '"') {
                while (!AtEnd(i_) && s_[i_] != '\n' && s_[i_] != '\r') {
                    if (s_[i_++] != c) continue;
                    if (At(i_) != c) break;
                    ++i_;
                }
            } else if (IsAsmWordChar(c) || (c == '.' && IsIdentChar(next))) {
                while (IsAsmWordChar(At(i_)))
                    ++i_;
                if (EqualsIgnoringCase(s_.substr(from, i_ - from), "end")) {
                    flush();
                    AddCode(from, "end");
                    return;
                }
            }
            if (line.empty()) {
                lineNumber = LineAt(from);
                lineBegin = from;
            } else {
                line += ' ';
            }
            line.append(s_.substr(from, i_ - from));
            lineEnd = i_;
        }
        flush();
    }

    // ---- context ----

    bool InValueParens() const { return !parens_.empty() && parens_.back(); }

    // class, interface and the like open a body unless followed by ";", "of" or "(...);".
    bool BodyFollows(std::size_t at) const {
        SkipSpaces(at);
        if (At(at) == ';') return false;
        if (EqualsIgnoringCase(s_.substr(at, 2), "of") && !IsIdentChar(At(at + 2))) return false;
        if (At(at) != '(') return true;
        for (int depth = 0; at < s_.size(); ++at) {
            if (s_[at] == ';') return true;  // no heritage list holds one: broken code
            if (s_[at] == '(') ++depth;
            if (s_[at] == ')' && --depth == 0) break;
        }
        ++at;
        SkipSpaces(at);
        return At(at) != ';';
    }

    void LeaveDeclarations() {
        typeSection_ = false;
        structDepth_ = 0;
        afterColon_ = false;
        parens_.clear();
    }

    // Keeps the context up to date after each lexeme outside asm.
    void Follow(std::string_view w) {
        const bool word = IsLetter(w[0]) || w[0] == '&';
        const bool reserved = IsLetter(w[0]) && IsReserved(w);
        if (word && !reserved) {
            if (w == "helper" && prevText_ == "type" && typeSection_) ++structDepth_;
            if ((w == "objcclass" || w == "objcprotocol" || w == "objccategory" ||
                 w == "cppclass") &&
                prevText_ == "=" && typeSection_ && BodyFollows(i_))
                ++structDepth_;
            return;
        }
        if (!word) {
            if (w == "(") {
                const bool value =
                    prevText_ == "=" ||
                    ((prevText_ == "(" || prevText_ == "," || prevText_ == ":") && InValueParens());
                parens_.push_back(value);
            } else if (w == ")") {
                if (!parens_.empty()) parens_.pop_back();
                afterColon_ = false;
            } else if (w == ";" || w == "=" || w == ":=") {
                afterColon_ = false;
            } else if (w == ":") {
                if (bodyDepth_ == 0 && !InValueParens()) afterColon_ = true;
            }
            return;
        }
        if (!MayStandInAType(w)) afterColon_ = false;
        // Broken code in a switched-off branch may leave a parenthesis open: "end" and the words
        // that start a declaration cannot stand inside one, so they close them all.
        const bool startsDeclaration = prevText_ != "=" && prevText_ != ":" && prevText_ != "(" &&
                                       prevText_ != "," && prevText_ != "to" && prevText_ != "of";
        if (w == "begin") {
            LeaveDeclarations();
            ++bodyDepth_;
        } else if ((w == "try" || w == "case") && bodyDepth_ > 0) {
            ++bodyDepth_;
        } else if (w == "end") {
            parens_.clear();
            if (bodyDepth_ > 0)
                --bodyDepth_;
            else if (typeSection_ && structDepth_ > 0)
                --structDepth_;
        } else if (w == "initialization" || w == "finalization") {
            LeaveDeclarations();
            bodyDepth_ = 1;
        } else if (w == "implementation" || w == "program" || w == "unit" || w == "library" ||
                   w == "uses" || (w == "interface" && prevText_ != "=")) {
            LeaveDeclarations();
            bodyDepth_ = 0;
        } else if (w == "type") {
            // "= type Integer" and "= type helper" stay in the declaration.
            if (startsDeclaration) {
                parens_.clear();
                bodyDepth_ = 0;
                if (!typeSection_) structDepth_ = 0;
                typeSection_ = true;
            }
        } else if (w == "var" || w == "const" || w == "threadvar" || w == "resourcestring" ||
                   w == "label" || w == "exports") {
            // "var" and "const" also stand in parameter lists, and in "array of const".
            if (parens_.empty() && prevText_ != "of") {
                bodyDepth_ = 0;
                if (structDepth_ == 0) typeSection_ = false;
            }
        } else if (w == "procedure" || w == "function" || w == "constructor" || w == "destructor" ||
                   w == "operator" || w == "class") {
            if (w != "class" && startsDeclaration) {
                parens_.clear();
                bodyDepth_ = 0;
            }
            // A routine (or "class procedure") after a declaration ends the type section.
            if (typeSection_ && structDepth_ == 0 && prevText_ == ";") typeSection_ = false;
            if (w == "class" && typeSection_ &&
                (prevText_ == "=" || prevText_ == "packed" || prevText_ == "bitpacked") &&
                BodyFollows(i_))
                ++structDepth_;
        } else if (w == "record") {
            if (typeSection_) ++structDepth_;
        } else if (w == "object") {
            if (typeSection_ && prevText_ != "of") ++structDepth_;
        } else if (w == "interface" || w == "dispinterface") {
            if (typeSection_ && BodyFollows(i_)) ++structDepth_;
        }
    }
};

std::string Shown(std::string_view text) {
    constexpr std::size_t kLongest = 60;
    std::string shown = "\"";
    for (char c : text.substr(0, kLongest)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < ' ' || u == 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += kHex[u >> 4];
            shown += kHex[u & 15];
        } else {
            shown += c;
        }
    }
    if (text.size() > kLongest) shown += "...";
    return shown + "\"";
}

std::string FirstDifference(const TLexemeList& expected, const TLexemeList& actual,
                            std::string_view what) {
    std::size_t i = 0;
    const std::size_t common = std::min(expected.Size(), actual.Size());
    while (i < common && expected.Text(i) == actual.Text(i))
        ++i;
    if (i == expected.Size() && i == actual.Size()) return "";
    const bool hasExpected = i < expected.Size(), hasActual = i < actual.Size();
    const std::int32_t line = hasExpected ? expected.Line(i) : actual.Line(i);
    std::string text = "line " + std::to_string(line) + ": expected ";
    text += hasExpected ? std::string(what) + Shown(expected.Text(i)) : "end of text";
    text += ", got ";
    text += hasActual ? Shown(actual.Text(i)) : "end of text";
    if (hasExpected && hasActual && actual.Line(i) != line)
        text += " (line " + std::to_string(actual.Line(i)) + ")";
    return text;
}

}  // namespace

bool IsPascalReservedWord(std::string_view lower) {
    return IsReserved(lower);
}

TPascalLexemes LexPascal(std::string_view text, const std::string& path) {
    return TLexer(text, path.empty() ? std::filesystem::path()
                                     : std::filesystem::path(path).parent_path())
        .Run();
}

std::string FirstLexemeDifference(std::string_view expected, std::string_view actual,
                                  bool ignoreComments, const std::string& path) {
    const TPascalLexemes before = LexPascal(expected, path), after = LexPascal(actual, path);
    std::string difference = FirstDifference(before.Code, after.Code, "");
    if (difference.empty() && !ignoreComments)
        difference = FirstDifference(before.Comments, after.Comments, "comment ");
    return difference;
}

}  // namespace qm::test
