#include <gtest/gtest.h>

#include "support/PascalLexer.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

// The code lexemes joined by "|" (asm lines hold blanks), or the comments.
std::string Code(std::string_view text, const std::string& path = "") {
    const TPascalLexemes lexemes = LexPascal(text, path);
    std::string joined;
    for (std::size_t i = 0; i < lexemes.Code.Size(); ++i)
        joined += (i ? "|" : "") + std::string(lexemes.Code.Text(i));
    return joined;
}

std::string Comments(std::string_view text) {
    const TPascalLexemes lexemes = LexPascal(text);
    std::string joined;
    for (std::size_t i = 0; i < lexemes.Comments.Size(); ++i)
        joined += (i ? "|" : "") + std::string(lexemes.Comments.Text(i));
    return joined;
}

struct TCase {
    std::string_view text;
    std::string_view lexemes;
};

TEST(PascalLexer, StringPiecesJoinOnlyWhereTheyTouch) {
    const TCase cases[] = {
        {"x := a+^R#0;", "x|:=|a|+|^R#0|;"},
        {"s := 'abc'^M^J;", "s|:=|'abc'^M^J|;"},
        {"s := #13^M#$0a#&12#%1010;", "s|:=|#13^M#$0a#&12#%1010|;"},
        {"s := 'it''s'#9'x';", "s|:=|'it''s'#9'x'|;"},
        {"s := 'a' #13;", "s|:=|'a'|#13|;"},
        {"s := 'a'^m;", "s|:=|'a'^M|;"},  // the compiler reads ^m as ^M
        {"x := ^A;", "x|:=|^A|;"},
        {"if c in [^A..^Z, ^[] then", "if|c|in|[|^A|..|^Z|,|^[|]|then"},
        {"begin case c of 1: Write(^M^J) end end", "begin|case|c|of|1|:|write|(|^M^J|)|end|end"},
        {"const C = ^T; R: TR = (a: ^A);", "const|c|=|^T|;|r|:|tr|=|(|a|:|^A|)|;"},
        {"procedure F(c: Char = ^A);", "procedure|f|(|c|:|char|=|^A|)|;"},
        // The pointer operator: after a name, ")", "]" or "^", and in types.
        {"p^ := p^.x^^;", "p|^|:=|p|^|.|x|^|^|;"},
        {"f(x)^.a[1]^", "f|(|x|)|^|.|a|[|1|]|^"},
        {"type P = ^T; Q = ^TRec;", "type|p|=|^|t|;|q|=|^|trec|;"},
        {"const X = F(1); type P = ^T;", "const|x|=|f|(|1|)|;|type|p|=|^|t|;"},
        {"var p: ^Integer; a: array of ^T;", "var|p|:|^|integer|;|a|:|array|of|^|t|;"},
        {"function F(p: ^T): ^T;", "function|f|(|p|:|^|t|)|:|^|t|;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Code(c.text), c.lexemes) << c.text;
}

TEST(PascalLexer, WordsNumbersAndOperators) {
    const TCase cases[] = {
        {"BEGIN X:=Y END.", "begin|x|:=|y|end|."},
        {"&Begin:=&17+$Ff+%101+1.5E-3+2e5", "&begin|:=|&17|+|$Ff|+|%101|+|1.5E-3|+|2e5"},
        {"a[1..n] (.1.) x...", "a|[|1|..|n|]|(.|1|.)|x|..."},
        {"a<>b<=c>=d><e**f<<g>>h", "a|<>|b|<=|c|>=|d|><|e|**|f|<<|g|>>|h"},
        {"x+=1;x-=1;x*=1;x/=1", "x|+=|1|;|x|-=|1|;|x|*=|1|;|x|/=|1"},
        // In a type, "<" and ">" are generic brackets and never pair up.
        {"type A<T>=class(B<C<T>>) end;", "type|a|<|t|>|=|class|(|b|<|c|<|t|>|>|)|end|;"},
        {"var l: TL<TL<T>>;", "var|l|:|tl|<|tl|<|t|>|>|;"},
        {"begin x := a >> 2 end", "begin|x|:=|a|>>|2|end"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Code(c.text), c.lexemes) << c.text;
}

// Braces and (* *) nest in fpc mode (the default) and objfpc mode, and with the mode switch.
TEST(PascalLexer, CommentsNestByMode) {
    const struct {
        std::string_view text;
        std::string_view code;
        std::string_view comments;
    } cases[] = {
        {"{ a { b } c } x", "x", "{a{b}c}"},
        {"{$MODE ObjFPC}{ a { b } c } x", "x", "{$MODEObjFPC}|{a{b}c}"},
        {"{$mode delphi}{ a { b } c } x", "c|}|x", "{$modedelphi}|{a{b}"},
        {"{$mode tp}(* a (* b *) c *)", "c|*|)", "{$modetp}|(*a(*b*)"},
        {"(* a (* b *) c *) x", "x", "(*a(*b*)c*)"},
        {"{$mode macpas}{$modeswitch nestedcomments}{ a { b } c }", "",
         "{$modemacpas}|{$modeswitchnestedcomments}|{a{b}c}"},
        {"{$modeswitch nestedcomments-}{ a { b } c }", "c|}", "{$modeswitchnestedcomments-}|{a{b}"},
        {"{$modeswitch NestedComments off}{ a { b } c }", "c|}",
         "{$modeswitchNestedCommentsoff}|{a{b}"},
        {"{ (* } x *)", "x|*|)", "{(*}"},  // the two kinds do not count each other
        {"// { x\ny", "y", "//{x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Code(c.text), c.code) << c.text;
        EXPECT_EQ(Comments(c.text), c.comments) << c.text;
    }
}

// A unit may take its mode from a file it includes, as pasjpeg's units do from jconfig.inc.
TEST(PascalLexer, IncludedFilesSetTheModeToo) {
    TTempDir dir;
    dir.Write("delphi.inc", "{$mode delphi}");
    dir.Write("inc/objfpc.inc", "{$I ../Delphi.inc} (* {$mode objfpc} *) {$MODE OBJFPC}");
    const std::string unit = dir.Write("unit.pas", "");
    const TCase cases[] = {
        {"{$I delphi.inc}{ a { b } c }", "c|}"},
        {"{$include 'delphi'}{ a { b } c }", "c|}"},
        {"{$i inc/objfpc.inc}{ a { b } c }", ""},
        {"{$I+}{$I missing.inc}{ a { b } c }", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Code(c.text, unit), c.lexemes) << c.text;
    EXPECT_EQ(Code("{$I delphi.inc}{ a { b } c }"), "");  // without the file's path: fpc mode
}

// An asm block is read line by line, with its spelling; "@End" is a label, only "end" ends it.
TEST(PascalLexer, AsmKeepsItsLines) {
    const TCase cases[] = {
        {"asm\n  jmp @End\n@Equal:  { jmp @@x }\n  mov eax,[ebx+4] // x\n\n@End:\nend;",
         "asm|jmp @End|@Equal :|mov eax , [ ebx + 4 ]|@End :|end|;"},
        {"Asm MOV EAX, 1; db 'end', \"x\"\n@@l: END ['eax'];",
         "asm|MOV EAX , 1 ; db 'end' , \"x\"|@@l :|end|[|'eax'|]|;"},
        {"asm mov eax, { a\n b } 1 end", "asm|mov eax , 1|end"},  // a comment is no line break
    };
    for (const auto& c : cases)
        EXPECT_EQ(Code(c.text), c.lexemes) << c.text;
}

// Each lexeme spans its bytes as written, though its text may be spelt otherwise: what
// separates two lexemes is read from the text between them.
TEST(PascalLexer, LexemesSpanTheirBytes) {
    const TCase cases[] = {
        {"X:='it''s'#13^m ;", "X|:=|'it''s'#13^m|;"},
        {"&Begin{c}(*d*)y", "&Begin|y"},
        {"type A<B<T>>=class end;", "type|A|<|B|<|T|>|>|=|class|end|;"},
        {"asm\n  mov eax,  1 // c\n  @l: end;", "asm|mov eax,  1|@l:|end|;"},
    };
    for (const auto& c : cases) {
        const TLexemeList code = LexPascal(c.text).Code;
        std::string spans;
        for (std::size_t i = 0; i < code.Size(); ++i)
            spans += (i ? "|" : "") +
                     std::string(c.text.substr(code.Begin(i), code.End(i) - code.Begin(i)));
        EXPECT_EQ(spans, c.lexemes) << c.text;
    }
    const TLexemeList comments = LexPascal("a { x\n } b // y\n").Comments;
    ASSERT_EQ(comments.Size(), 2u);
    EXPECT_EQ(comments.Begin(0), 2u);
    EXPECT_EQ(comments.End(0), 8u);
    EXPECT_EQ(comments.Begin(1), 11u);
    EXPECT_EQ(comments.End(1), 15u);  // the line break is no part of it
}

TEST(PascalLexer, DifferencesAreFoundAndShown) {
    const struct {
        std::string_view expected;
        std::string_view actual;
        std::string_view difference;
    } cases[] = {
        {"BEGIN X:=+^m#0 END.", "begin\n  x := +^M#0\nend.", ""},
        {"x := +^R#0;", "x := +^R #0;", "line 1: expected \"^R#0\", got \"^R\""},
        {"asm\n jmp @End\n@Equal:\nend", "asm\n jmp @end@Equal:\nend",
         "line 2: expected \"jmp @End\", got \"jmp @end@Equal :\""},
        {"asm\n mov eax,1\nend", "asm mov eax , 1 end", ""},
        {"x {a}\ny", "x\n{b} y", "line 1: expected comment \"{a}\", got \"{b}\" (line 2)"},
        {"a; b", "a;", "line 1: expected \"b\", got end of text"},
        {"a;", "a;\nb", "line 2: expected end of text, got \"b\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstLexemeDifference(c.expected, c.actual), c.difference) << c.actual;
    EXPECT_NE(FirstLexemeDifference("a {x} b", "a b"), "");
    EXPECT_EQ(FirstLexemeDifference("a {x} b", "a b", true), "");
    EXPECT_NE(FirstLexemeDifference("a {x} b", "ab", true), "");
}

}  // namespace
}  // namespace qm::test
