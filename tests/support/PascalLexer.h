#pragma once
// A second reading of Pascal text, written from the Free Pascal compiler's scanner and not from
// the engine's tokeniser, so that the corpus checks do not share the engine's blind spots.
//
// It reads what the compiler reads: string constants joined from touching pieces ('a'#13^M is
// one constant), ^X as a control character where an operand may start and as the pointer
// operator after an identifier, ")" or "]" and in types; braces that nest in the fpc and objfpc
// modes and with {$modeswitch nestedcomments} but not in delphi, tp or macpas mode (set in the
// text or in a file it includes); and asm blocks line by line, since a line break ends an
// instruction there and @x is a label, never a reserved word.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm::test {

// Short texts kept in one buffer, each with the 1-based line it starts on and the bytes of the
// read text it spans (from Begin up to End), so that what separates two lexemes can be looked
// at in the text itself.
class TLexemeList {
  public:
    void Add(std::string_view text, std::int32_t line, std::size_t begin, std::size_t end);
    std::size_t Size() const { return ends_.size(); }
    std::string_view Text(std::size_t i) const;
    std::int32_t Line(std::size_t i) const { return lines_[i]; }
    std::size_t Begin(std::size_t i) const { return spans_[i].first; }
    std::size_t End(std::size_t i) const { return spans_[i].second; }

  private:
    std::string chars_;
    std::vector<std::uint32_t> ends_;
    std::vector<std::int32_t> lines_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans_;
};

struct TPascalLexemes {
    // Words in lower case (outside asm); every other lexeme as written, but for the letter of a
    // control character, which the compiler reads in upper case. An asm block is its word
    // "asm", one lexeme for each line that holds code (the line's tokens as written, joined by
    // single blanks) and its closing "end".
    TLexemeList Code;
    // Comments and compiler directives with all white space removed, delimiters included.
    TLexemeList Comments;
};

// Whether the compiler reserves the word (given in lower case) in most code.
bool IsPascalReservedWord(std::string_view lower);

// path names the file the text comes from: the files its {$I name} directives include are
// looked for beside it, for the mode directives they may hold. Empty: none is read.
TPascalLexemes LexPascal(std::string_view text, const std::string& path = "");

// "" when both texts hold the same lexemes; otherwise the first difference, in one line:
// line N: expected X, got Y.
std::string FirstLexemeDifference(std::string_view expected, std::string_view actual,
                                  bool ignoreComments = false, const std::string& path = "");

}  // namespace qm::test
