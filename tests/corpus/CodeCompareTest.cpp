/*
 * Checks FirstCodeDifference, which compares two texts by their code alone. It must return an
 * empty string when the texts differ only in layout or word case, and a non-empty description for
 * any other change. The last test pins the message: which lexeme or comment differs, its line in
 * each text, and context with the item bracketed.
 */
#include <gtest/gtest.h>

#include "support/CodeCompare.h"

namespace qm::test {
namespace {

using namespace std::string_view_literals;

struct TCodePair {
    std::string_view before;
    std::string_view after;
};

// Blanks may split or join "..", a sign, "^" or "<>", tabs and NUL act as blanks, and whitespace
// inside a comment may change.
TEST(CodeCompare, LayoutAndLetterCaseOfWordsAreNotCode) {
    const TCodePair same[] = {
        {"BEGIN X:=Y END.", "begin\r\n  x := y\r\nend.\r\n"},
        {"a[1..n]", "a[1 .. n]"},
        {"1..5", "1 ..5"},
        {"$00..$FF", "$00 .. $FF"},
        {"'a'..'z'", "'a' .. 'z'"},
        {"x:=-1", "x := - 1"},
        {"if x<-1 then", "if x < -1 then"},
        {"p:TList<T>;", "p : TList<T> ;"},
        {"a.b^.c", "a . b ^ . c"},
        {"if a<>b then", "if a <> b then"},
        {"x+=1", "x += 1"},
        {"a\tb", "a\0b"sv},
        {"x{ one\r\n   two }y", "x {one two}\ny"},
        {"// note\r\nx", "//note\nx"},
    };
    for (const auto& c : same)
        EXPECT_EQ(FirstCodeDifference(c.before, c.after), "") << c.before << " / " << c.after;
}

// Splitting an operator, number, hex literal or string, changing case inside a string, or dropping
// or reordering comments must all be reported.
TEST(CodeCompare, EveryOtherChangeIsCaught) {
    const TCodePair differ[] = {
        {"a b", "ab"},
        {"ab", "a b"},
        {"a1", "a 1"},
        {"<>", "< >"},
        {"x := 1", "x : = 1"},
        {"a >= b", "a > = b"},
        {"x+=1", "x + = 1"},
        {"a**2", "a * * 2"},
        {"1.5", "1 .5"},
        {"1e5", "1 e5"},
        {"$FF", "$F F"},
        {"'a''b'", "'a' 'b'"},
        {"'a'#13", "'a' #13"},
        {"'Abc'", "'abc'"},
        {"&begin", "& begin"},
        {"%101", "% 101"},
        {"f( *a)", "f(*a)"},
        {"a / / b", "a // b"},
        {"x := a + b;", "x := a - b;"},
        {"x := a + b;", "x := a + ;"},
        {"x := a;", "x := a; b"},
        {"{ab}", "{a b c}"},
        {"a {c} b", "a b"},
        {"{x}{y}", "{y}{x}"},
    };
    for (const auto& c : differ)
        EXPECT_NE(FirstCodeDifference(c.before, c.after), "") << c.before << " / " << c.after;
}

TEST(CodeCompare, TheDifferenceIsShownWithItsLinesAndContext) {
    EXPECT_EQ(FirstCodeDifference("begin\r\n  x := 1;\r\nend.", "begin x :=\n\n2; end."),
              "lexeme 4 differs; before, line 2: begin x := [1] ; end .; after, line 3: begin x "
              ":= [2] ; end .");
    // A text that runs out shows "end of text" with "[end]" as its lexeme.
    EXPECT_EQ(FirstCodeDifference("a; b", "a;"),
              "lexeme 3 differs; before, line 1: a ; [b]; after, end of text: a ; [end]");
    // Comments are counted apart from lexemes.
    EXPECT_EQ(FirstCodeDifference("a {x}\r\n{yy}", "a {x} {y}"),
              "comment 2 differs; before, line 2: {x} [{yy}]; after, line 1: {x} [{y}]");
}

}  // namespace
}  // namespace qm::test
