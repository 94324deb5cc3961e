#include "support/CodeCompare.h"

#include <algorithm>

#include "framework/Log.h"
#include "platform/CharClass.h"
#include "support/TokenStream.h"
#include "tokens/Reader.h"
#include "framework/Tokeniser.h"

namespace qm::test {

namespace {

// The engine's tokens are cut for formatting, not for meaning, so comparing them one by one
// would be wrong both ways:
// - a number swallows a following "..": "1..5" is one token, "1 .. 5" three;
// - a run of symbol characters is one token up to a character that ends runs: "<-" in
//   "x<-1" and ">;" in "TList<T>;" are single tokens, yet "x < -1" and "TList<T> ;" hold the
//   same code; while "<>", ":=" and "<=" must not fall apart into "< >", ": =", "< =".
// So numbers are split at "..", symbol characters that touch are pooled and cut again the
// way a compiler reads them (longest symbol first, with Free Pascal's symbols: "+=", "**",
// "><", "<<" and the like are one symbol, and "x += 1" turned into "x + = 1" no longer
// compiles), and the rest stays as the tokeniser cut it: a word, a number or a string ends where
// the compiler's would, so a blank that appears or disappears inside one ("a b" / "ab", "'a''b'" /
// "'a' 'b'", "1.5" / "1 .5") changes the lexemes. A "&" or "%" glued to a word or number is one
// lexeme with it (an escaped keyword, an octal or binary number).
constexpr std::string_view kSymbolPairs[] = {":=", "<>", "<=", ">=", "..", "><", "**",
                                             "<<", ">>", "+=", "-=", "*=", "/=", "@@"};

// NUL and the other control characters separate tokens as blanks do (the writer drops NUL
// tokens and trims control characters at the end of the text).
bool IsSpaceLike(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

int LineBreaksIn(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsLineBreak(text[i])) continue;
        ++n;
        if (i + 1 < text.size() && IsLineBreak(text[i + 1]) && text[i + 1] != text[i]) ++i;
    }
    return n;
}

class TLexemeBuilder {
  public:
    explicit TLexemeBuilder(TCodeView& view) : view_(view) {}

    void Feed(const TToken& t) {
        std::string_view text = t.Text;
        switch (t.TokenType) {
            case ttReturn:
                Separator();
                ++line_;
                return;
            case ttWhiteSpace:
                Separator();
                return;
            case ttComment:
                Separator();
                AddComment(text);
                line_ += LineBreaksIn(text);
                return;
            case ttLiteralString:
                Solid(text, false);
                return;
            case ttNumber:
                Number(text);
                return;
            case ttUnknown:
                if (std::all_of(text.begin(), text.end(), IsSpaceLike))
                    Separator();
                else
                    Solid(text, false);
                return;
            default:
                if (!text.empty() && (IsLetter(text[0]) || text[0] == '_'))
                    Solid(text, true, true);
                else
                    Symbols(text);
        }
    }

    void Finish() { FlushRun(); }

  private:
    void Separator() {
        FlushRun();
        glued_ = false;
    }

    void Symbols(std::string_view s) {
        if (run_.empty()) runLine_ = line_;
        run_ += s;
        glued_ = true;
    }

    void Number(std::string_view text) {
        for (std::size_t p = 0;;) {
            std::size_t q = text.find("..", p);
            std::string_view part = text.substr(p, q == std::string_view::npos ? q : q - p);
            if (!part.empty()) Solid(part, true);
            if (q == std::string_view::npos) break;
            Symbols("..");
            p = q + 2;
        }
    }

    // A word, number or string; 'joins' when a glued "&" or "%" in front belongs to it.
    void Solid(std::string_view text, bool joins, bool lowerCase = false) {
        const bool prefixed =
            joins && glued_ && !run_.empty() && (run_.back() == '&' || run_.back() == '%');
        FlushRun();
        TItemList& code = view_.Code;
        if (!prefixed) code.Lines.push_back(line_);
        std::size_t from = code.Chars.size();
        code.Chars += text;
        if (lowerCase)
            std::transform(code.Chars.begin() + static_cast<std::ptrdiff_t>(from), code.Chars.end(),
                           code.Chars.begin() + static_cast<std::ptrdiff_t>(from), ToLowerAscii);
        if (prefixed)
            code.Ends.back() = static_cast<std::uint32_t>(code.Chars.size());
        else
            code.Ends.push_back(static_cast<std::uint32_t>(code.Chars.size()));
        glued_ = true;
    }

    void FlushRun() {
        TItemList& code = view_.Code;
        for (std::size_t i = 0; i < run_.size();) {
            std::size_t n = 1;
            if (i + 1 < run_.size() &&
                std::find(std::begin(kSymbolPairs), std::end(kSymbolPairs),
                          std::string_view(run_).substr(i, 2)) != std::end(kSymbolPairs))
                n = 2;
            code.Chars.append(run_, i, n);
            code.Ends.push_back(static_cast<std::uint32_t>(code.Chars.size()));
            code.Lines.push_back(runLine_);
            i += n;
        }
        run_.clear();
    }

    void AddComment(std::string_view text) {
        TItemList& comments = view_.Comments;
        for (char c : text)
            if (!IsSpaceLike(c)) comments.Chars += c;
        comments.Ends.push_back(static_cast<std::uint32_t>(comments.Chars.size()));
        comments.Lines.push_back(line_);
    }

    TCodeView& view_;
    std::string run_;  // symbol characters that touch, not yet cut into lexemes
    std::int32_t runLine_ = 1;
    bool glued_ = false;  // nothing separates the previous token from the next
    std::int32_t line_ = 1;
};

std::string Shown(std::string_view item) {
    constexpr std::size_t kMax = 40;
    std::string text = Escaped(std::string(item.substr(0, kMax)));
    return item.size() > kMax ? text + "..." : text;
}

// "line 12: a b [c] d e", the item at i in brackets.
std::string Context(const TItemList& list, std::size_t i) {
    constexpr std::size_t kAround = 3;
    std::string text =
        i < list.Size() ? "line " + std::to_string(list.Lines[i]) + ":" : "end of text:";
    const std::size_t end = std::min(list.Size(), i + kAround + 1);
    for (std::size_t k = i > kAround ? i - kAround : 0; k < end; ++k) {
        text += k == i ? " [" : " ";
        text += Shown(list.Item(k));
        if (k == i) text += "]";
    }
    if (i >= list.Size()) text += " [end]";
    return text;
}

std::string FirstDifference(const char* what, const TItemList& before, const TItemList& after) {
    if (before == after) return "";
    std::size_t n = std::min(before.Size(), after.Size());
    std::size_t i = 0;
    while (i < n && before.Item(i) == after.Item(i))
        ++i;
    return std::string(what) + " " + std::to_string(i + 1) + " differs; before, " +
           Context(before, i) + "; after, " + Context(after, i);
}

}  // namespace

TCodeView ReadCode(std::string_view text) {
    TCodeView view;
    if (text.empty()) return view;  // the reader takes no empty text
    view.Code.Chars.reserve(text.size());
    TStringReader reader;
    reader.SetText(std::string(text));
    TLog log;
    TTokeniser tokeniser;
    tokeniser.SetReader(&reader);
    tokeniser.SetLog(&log);
    TLexemeBuilder builder(view);
    for (;;) {
        TToken* t = tokeniser.GetNextToken();
        const bool eof = t->TokenType == ttEOF;
        if (!eof) builder.Feed(*t);
        FreeToken(t);
        if (eof) break;
    }
    builder.Finish();
    return view;
}

std::string FirstCodeDifference(const TCodeView& before, const TCodeView& after) {
    std::string difference = FirstDifference("lexeme", before.Code, after.Code);
    return difference.empty() ? FirstDifference("comment", before.Comments, after.Comments)
                              : difference;
}

std::string FirstCodeDifference(std::string_view before, std::string_view after) {
    return FirstCodeDifference(ReadCode(before), ReadCode(after));
}

}  // namespace qm::test
