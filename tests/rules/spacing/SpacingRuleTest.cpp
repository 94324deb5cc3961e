/*
 * Checks the spacing stages together, along with the two helpers they share. CanJoin decides
 * whether two tokens may touch with no gap, and CanSplit decides whether a gap may go between
 * them. Both are fed single tokens taken from ContextTokens. The later tests run the five stages
 * in the order Spacing lists them over whole programs and units, so each expected text is the
 * result of the whole chain rather than of one stage.
 */
#include <gtest/gtest.h>

#include "rules/spacing/NoSpaceAfter.h"
#include "rules/spacing/NoSpaceBefore.h"
#include "rules/spacing/SingleSpaceAfter.h"
#include "rules/spacing/SingleSpaceBefore.h"
#include "rules/spacing/SpaceBeforeColon.h"
#include "rules/spacing/SpacingRule.h"
#include "settings/Settings.h"
#include "support/TokenStream.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

// The default-setting expectations below come from this exact list and order of stages, so adding,
// dropping or reordering a stage can change them.
TStageList Spacing() {
    return Stages<TSingleSpaceBefore, TSingleSpaceAfter, TSpaceBeforeColon, TNoSpaceBefore,
                  TNoSpaceAfter>();
}

std::string Program(const std::string& body) {
    return "program P;\r\nbegin\r\n" + body + "end.\r\n";
}

// The first token of the text, with its comment style.
TToken FirstToken(const std::string& text) {
    // front() needs the text to scan to at least one token, and every case string here is
    // non-empty. Anything after the first token is ignored, so each case string must be the one
    // token under test.
    return ContextTokens(text).front();
}

// True means the pair may be written with no gap. Each false pair would scan differently if
// joined: "1" and "." would run into one number, ":" and "=" would become ":=", and "(" with "*"
// would open a comment.
TEST(SpacingRule, CanJoinKeepsTokensApart) {
    struct {
        const char* left;
        const char* right;
        bool canJoin;
    } cases[] = {
        {"a", ";", true},
        {"a", ".", true},
        {"p", "^", true},
        {"^", ".", true},
        {")", ";", true},
        {"(", "(", true},
        {"(", "'x'", true},
        {"(", "-", true},
        {"-", "1", true},
        {"-", "(", true},
        {"@", "x", true},
        {"'a'", ":", true},
        {"'a'", ")", true},
        {"1", ":", true},
        {"{c}", ";", true},
        {"Foo", "(", true},
        {"]", ".", true},
        {"^", "^", true},
        {"-", "$FF", true},
        {"(*c*)", ")", true},
        // words, numbers and strings that would run together
        {"a", "b", false},
        {"1", "e5", false},
        {"'a'", "'b'", false},
        {"'a'", "#13", false},
        {"x", "#13", false},
        {"&", "begin", false},
        {"%", "$FF", false},
        {"&", "'x'", false},
        {"1", ".", false},
        {"$FF", ".", false},
        {".", "5", false},
        // operators that would form another operator, comments or brackets
        {"-", "-", false},
        {"+", "+", false},
        {"<", "=", false},
        {":", "=", false},
        {"@", "@", false},
        {".", ".", false},
        {"(", "*", false},
        {"(", ".", false},
        {".", ")", false},
        {"*", ")", false},
        {"/", "//c", false},
        // a line comment swallows whatever follows it on its line
        {"// c", ";", false},
    };
    // The streamed pair names the failing case, since the loop otherwise reports only the
    // mismatched boolean.
    for (const auto& c : cases)
        EXPECT_EQ(CanJoin(FirstToken(c.left), FirstToken(c.right)), c.canJoin)
            << c.left << " | " << c.right;
}

// False marks pairs that must keep touching: "+=", "-=", "*=", "/=", "**" and "@@" are single
// symbols, and "&" or "%" belongs to the word, number or string right after it. Since "@" "@" is
// also false for CanJoin, a gap between two "@" is kept exactly as found, as the later tests show.
TEST(SpacingRule, CanSplitKeepsCompilerSymbolsWhole) {
    struct {
        const char* left;
        const char* right;
        bool canSplit;
    } cases[] = {
        {"a", "+", true},    {"+", "b", true},   {":=", "-", true}, {"(", "@", true},
        {"+", "-", true},    {"{c}", "=", true}, {"+", "=", false}, {"-", "=", false},
        {"*", "=", false},   {"/", "=", false},  {"*", "*", false}, {"@", "@", false},
        {"&", "mod", false}, {"%", "01", false},
        // a prefix takes any number or string that touches it
        {"%", "$FF", false}, {"&", "&17", false}, {"%", "'x'", false}, {"&", "#13", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanSplit(FirstToken(c.left), FirstToken(c.right)), c.canSplit)
            << c.left << " | " << c.right;
}

// The cases every default run meets, through the five spacing stages in chain order.
TEST(SpacingRule, DefaultSettingsInBodiesAndDeclarations) {
    struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"a:=b+c;", "a := b + c;"},
        {"a:=b-c;", "a := b - c;"},
        {"a:=-b;", "a := -b;"},
        {"a := - b*-c;", "a := -b * -c;"},
        {"a := (-b) - (+c);", "a := (-b) - (+c);"},
        {"x := p ^.y;", "x := p^.y;"},
        {"x := p ^ ^ ;", "x := p^^;"},
        {"Foo (a , b ) ;", "Foo(a, b);"},
        {"s := a [1] + b[ 2 ] ;", "s := a[1] + b[2];"},
        {"if a=b then x:=1 else x:=2;", "if a = b then x := 1 else x := 2;"},
        {"if not(a)and b then;", "if not (a) and b then;"},
        {"for i:=1 to 10 do s:='a'+#13;", "for i := 1 to 10 do s := 'a' + #13;"},
        {"p := @ x;", "p := @x;"},
        {"p := Integer (x) div 2;", "p := Integer(x) div 2;"},
        {"a := b . c;", "a := b.c;"},
    };
    // Worked trace: "a := - b*-c;" loses the blank after the unary minus, and "*" gains one blank
    // on each side, giving "a := -b * -c;".
    for (const auto& c : cases)
        VERIFY_FORMAT(Spacing(), kDefaults, Program(std::string("  ") + c.input + "\r\n"),
                      Program(std::string("  ") + c.expected + "\r\n"));

    // In declarations the gap before "(" or ";" after procedure, class and a forward class goes,
    // and each ";" between parameters gets one blank after it. Every colon ends up with no blank
    // before it and one after it.
    VERIFY_FORMAT(
        Spacing(), kDefaults,
        Lines({"unit U;", "interface", "type", "  TP = procedure (a : Integer;b: string);",
               "  T = class (TObject)", "    F : Integer;",
               "    procedure M(const a , b : Integer;var c : string);virtual;",
               "    property X : Integer read F write F default 0;", "  end;", "  U = class ;",
               "const", "  K : TRec = (a: 1;b: 2);", "var", "  x : Integer;",
               "function F (a : Integer) : Integer;", "implementation", "end."}),
        Lines({"unit U;", "interface", "type", "  TP = procedure(a: Integer; b: string);",
               "  T = class(TObject)", "    F: Integer;",
               "    procedure M(const a, b: Integer; var c: string); virtual;",
               "    property X: Integer read F write F default 0;", "  end;", "  U = class;",
               "const", "  K: TRec = (a: 1; b: 2);", "var", "  x: Integer;",
               "function F(a: Integer): Integer;", "implementation", "end."}));
}

// Traced: "Foo(", "    a, b", ");" becomes "Foo(a, b);". In the same way, "Foo" followed by "(a);"
// on the next line is joined into "Foo(a);".
TEST(SpacingRule, CallsAndBracketsAcrossLineBreaks) {
    // An opening bracket is joined to the arguments on the next line; a comment after it stops
    // that, and a line break before a closing bracket goes as well.
    VERIFY_FORMAT(Spacing(), kDefaults,
                  Program(Lines({"  Foo(", "    a, b", ");", "  Foo( // first", "    a);",
                                 "  Foo( { first }", "    a);", "  Foo", "    (a);"})),
                  Program(Lines({"  Foo(a, b);", "  Foo( // first", "    a);", "  Foo( { first }",
                                 "    a);", "  Foo(a);"})));
}

// "1 .. 2" keeps its blanks because "1" and "." may not touch, while the quoted bounds do join
// ("'a'..'z'"). The gaps in "- -1", "+ +b", "x .5" and "@ @q" stay for the same reason.
TEST(SpacingRule, NeverJoinsTokensThatWouldReadDifferently) {
    VERIFY_FORMAT(Spacing(), kDefaults,
                  Lines({"program P;", "type", "  R = 1 .. 2;", "  C = 'a' .. 'z';", "begin",
                         "  a := - -1;", "  a := + +b;", "  a := x .5;", "  p := @ @q;", "end."}),
                  Lines({"program P;", "type", "  R = 1 .. 2;", "  C = 'a'..'z';", "begin",
                         "  a := - -1;", "  a := + +b;", "  a := x .5;", "  p := @ @q;", "end."}));
}

// The compound symbols stay whole but still get one blank on each side where CanSplit allows it,
// as in "x += 1". The escaped field name "&mod" and "@@q" stay touching.
TEST(SpacingRule, KeepsFreePascalSymbolsAndEscapedWordsWhole) {
    const std::string source =
        Lines({"program P;", "type", "  R = record &mod: Integer; end;", "begin", "  x+=1;",
               "  x-=1;", "  x*=2;", "  x/=2;", "  x := y**2;", "  p := @@q;", "end."});
    VERIFY_FORMAT(
        Spacing(), kDefaults, source,
        Lines({"program P;", "type", "  R = record &mod: Integer; end;", "begin", "  x += 1;",
               "  x -= 1;", "  x *= 2;", "  x /= 2;", "  x := y ** 2;", "  p := @@q;", "end."}));
}

// Lines under space=off and format=off keep their gaps verbatim. The asm block is also left as
// written, even though its ", " and "[EBX + 4]" would otherwise be respaced.
TEST(SpacingRule, SwitchedOffRegionsAndAsmKeepTheirSpacing) {
    VERIFY_FORMAT(
        Spacing(), kDefaults,
        Program(Lines({"  //tyk:space=off", "  a:=b+c ;", "  //tyk:space=on", "  a:=b+c ;",
                       "  //tyk:format=off", "  Foo( a ) ;", "  //tyk:format=on", "  asm",
                       "    MOV EAX , [EBX + 4]", "  end;"})),
        Program(Lines({"  //tyk:space=off", "  a:=b+c ;", "  //tyk:space=on", "  a := b + c;",
                       "  //tyk:format=off", "  Foo( a ) ;", "  //tyk:format=on", "  asm",
                       "    MOV EAX , [EBX + 4]", "  end;"})));
    // The comment that switches removing spaces back on still carries the flag itself; the line
    // break after it must stay all the same.
    VERIFY_FORMAT(
        Spacing(), kDefaults,
        Program(Lines({"  //tyk:removespace=off", "  a := b", "//tyk:removespace=on", ";"})),
        Program(Lines({"  //tyk:removespace=off", "  a := b", "//tyk:removespace=on", ";"})));
}

// With FixSpacing false, every stage except the colon rule leaves the text alone. The colon rule
// still removes the blank before ":" in the var section.
TEST(SpacingRule, WithoutFixSpacingOnlyTheColonRuleActs) {
    VERIFY_FORMAT(
        Spacing(), [](TSettings& s) { s.Spaces().FixSpacing = false; },
        Lines({"program P;", "var", "  x : Integer;", "begin", "  a:=b+c ;", "  Foo ( a ) ;",
               "end."}),
        Lines({"program P;", "var", "  x: Integer;", "begin", "  a:=b+c ;", "  Foo ( a ) ;",
               "end."}));
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// A gap ahead of the current token belongs to the region it opens: the first line of a
// switched-off region keeps its layout even when the token before the region asks for a
// space there.
TEST(SpacingRules, NeverReachIntoASwitchedOffRegion) {
    // Each run pairs a control comment with a token that a stage would change: "*" would get a
    // blank in front, and the colon rule is given a non-zero count to place. Both expected texts
    // equal the input, so nothing reaches past the comment's line break.
    const auto spaced = [](TSettings& s) { s.Spaces().SpacesBeforeColonVar = 2; };
    VERIFY_FORMAT(Stages<TSingleSpaceBefore, TSpaceBeforeColon>(), spaced,
                  "//tyk:format=off\n* x\n", "//tyk:format=off\n* x\n");
    VERIFY_FORMAT(Stages<TSingleSpaceBefore, TSpaceBeforeColon>(), spaced, "//tyk:space=off\n:x\n",
                  "//tyk:space=off\n:x\n");
}

}  // namespace
}  // namespace qm::test
