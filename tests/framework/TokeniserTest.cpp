#include <gtest/gtest.h>

#include "platform/Assert.h"
#include "support/TokenStream.h"
#include "tokens/Reader.h"
#include "tokens/Token.h"
#include "framework/Tokeniser.h"

namespace qm::test {
namespace {

// "Type:text" per token, joined with "|", for readable expectations.
std::string Listing(const std::string& source) {
    std::string r;
    for (const TTokenValue& t : Tokenise(source)) {
        if (!r.empty()) r += '|';
        r += TokenTypeToString(t.Type) + ":" + Escaped(t.Text);
    }
    return r;
}

struct TCase {
    const char* source;
    const char* listing;
};

TEST(Tokeniser, CutsTextIntoTypedTokens) {
    const TCase cases[] = {
        {"x := y;", "Word:x|White space: |Assign::=|White space: |Word:y|Semicolon:;"},
        // line breaks: pairs of different characters are one break, equal ones two
        {"\r\n", "Return:\\r\\n"},
        {"\n\r", "Return:\\n\\r"},
        {"\r", "Return:\\r"},
        {"\n\n", "Return:\\n|Return:\\n"},
        {"\r\r", "Return:\\r|Return:\\r"},
        {"\r\n\r\n", "Return:\\r\\n|Return:\\r\\n"},
        // comments
        {"a{b}c", "Word:a|Comment:{b}|Word:c"},
        {"a{b c", "Word:a|Comment:{b c"},
        {"// note\r\nx", "Comment:// note|Return:\\r\\n|Word:x"},
        {"(*)x", "Comment:(*)x"},  // "(*)" opens a comment, as the compiler reads it
        {"(*)*)x", "Comment:(*)*)|Word:x"},
        {"(* a } *)b", "Comment:(* a } *)|Word:b"},
        {"{ a *) }", "Comment:{ a *) }"},
        {"(* open", "Comment:(* open"},
        {"{$mode delphi}", "Comment:{$mode delphi}"},
        // white space: tabs, vertical tabs, form feeds and blanks, not line breaks
        {"\t \v\f\r\n", "White space:\\t \\x0B\\x0C|Return:\\r\\n"},
        // literal strings
        {"''", "Literal string:''"},
        {"'it''s'", "Literal string:'it''s'"},
        {"'a'#13'b'", "Literal string:'a'#13'b'"},
        {"'a' #13 'b'",
         "Literal string:'a'|White space: |Literal string:#13|White space: |Literal string:'b'"},
        {"#$1B'x'", "Literal string:#$1B'x'"},
        {"'abc'#13#10'def'", "Literal string:'abc'#13#10'def'"},
        // a string left open runs to the end of its line
        {"'open\r\nx", "Literal string:'open|Return:\\r\\n|Word:x"},
        {"'open", "Literal string:'open"},
        {"'it''s \nx", "Literal string:'it''s |Return:\\n|Word:x"},
        {"x:='a'''\ny", "Word:x|Assign::=|Literal string:'a'''|Return:\\n|Word:y"},
        {"'x'", "Literal string:'x'"},
        // a multi-line string: an odd run of three or more quotes ending its line, closed by
        // the same run first on a later line
        {"'''\n a { b\n  ''';", "Literal string:'''\\n a { b\\n  '''|Semicolon:;"},
        {"'''''\n'''\n'''''", "Literal string:'''''\\n'''\\n'''''"},
        {"''' x\n'''", "Literal string:''' x|Return:\\n|Literal string:'''"},  // not at line end
        {"'''\nx", "Literal string:'''|Return:\\n|Word:x"},                      // never closed
        {"''''\n''''", "Literal string:''''|Return:\\n|Literal string:''''"},     // even run
        {"#", "Unknown:#"},
        {"#$z", "Unknown:#$|Word:z"},
        // words and numbers
        {"_x1", "Word:_x1"},
        {"1abc", "Number:1|Word:abc"},
        {"1else", "Number:1e|Word:lse"},
        {"1.5 1e-3 0..9", "Number:1.5|White space: |Number:1e-3|White space: |Number:0..9"},
        {"$FF $ff $", "Number:$FF|White space: |Number:$ff|White space: |Number:$"},
        {"-1", "Operator:-|Number:1"},
        {"Begin END Read",
         "Reserved word:Begin|White space: |Reserved word:END|White space: "
         "|Directive:Read"},
        {"nil String", "Built-in Constant:nil|White space: |Built-in Type:String"},
        {"caf\xC3\xA9", "Word:caf\xC3\xA9"},
        // punctuation runs and operators
        {"a<>-1", "Word:a|Punctuation:<>-|Number:1"},
        {"a<>b", "Word:a|Operator:<>|Word:b"},
        {">=<=", "Operator:>=|Operator:<="},
        {"a+-;", "Word:a|Operator:+|Operator:-|Semicolon:;"},
        // a ">" may close a generic list: what may follow one stands apart
        {"a>;", "Word:a|Operator:>|Semicolon:;"},
        {"T<X<Y>>.", "Word:T|Operator:<|Word:X|Operator:<|Word:Y|Punctuation:>>|Dot:."},
        {"T<X>),", "Word:T|Operator:<|Word:X|Operator:>|Close bracket:)|Comma:,"},
        {"=+", "Operator:=|Operator:+"},
        {"p^.x", "Word:p|Operator:^|Dot:.|Word:x"},
        {"@f", "Operator:@|Word:f"},
        {"a[1],b:c.",
         "Word:a|Open square bracket:[|Number:1|Close square bracket:]|Comma:,"
         "|Word:b|Colon::|Word:c|Dot:."},
        {"!", "Punctuation:!"},
        // a comment start never disappears into a punctuation run
        {"a>//c", "Word:a|Operator:>|Comment://c"},
        // NUL and other control characters stand alone
        {"\x01", "Unknown:\\x01"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Listing(c.source), c.listing) << c.source;
    EXPECT_EQ(Listing(std::string("a\0b", 3)), "Word:a|Unknown:\\x00|Word:b");
}

// Where the compiler reads differently from the simplest cut: control characters written with
// a caret belong to the string they touch, where an operand may start; a "^" after a name, a
// bracket or another "^", or in a type, is the pointer symbol; a word after "@" (an asm
// label) or "&" is a name; comments nest in the fpc and objfpc modes (and by default).
TEST(Tokeniser, ReadsWhatTheCompilerReads) {
    const TCase cases[] = {
        {"x:=^R#0", "Word:x|Assign::=|Literal string:^R#0"},
        {"(+^M^J,^[)", "Open bracket:(|Operator:+|Literal string:^M^J|Comma:,"
                       "|Literal string:^[|Close bracket:)"},
        {"'abc'^M^J", "Literal string:'abc'^M^J"},
        {"#13^M", "Literal string:#13^M"},
        {"'a' ^M", "Literal string:'a'|White space: |Literal string:^M"},
        {"p^^", "Word:p|Operator:^|Operator:^"},
        {"f(x)^[1]", "Word:f|Open bracket:(|Word:x|Close bracket:)|Operator:^"
                     "|Open square bracket:[|Number:1|Close square bracket:]"},
        {"x:=^Integer", "Word:x|Assign::=|Operator:^|Built-in Type:Integer"},
        {"type P=^T;", "Reserved word:type|White space: |Word:P|Operator:=|Operator:^|Word:T"
                       "|Semicolon:;"},
        {"var p:^T=^A;", "Reserved word:var|White space: |Word:p|Colon::|Operator:^|Word:T"
                         "|Operator:=|Literal string:^A|Semicolon:;"},
        {"type C=class var v:^T;end;P=^T;",
         "Reserved word:type|White space: |Word:C|Operator:=|Reserved word:class"
         "|White space: |Reserved word:var|White space: |Word:v|Colon::|Operator:^|Word:T"
         "|Semicolon:;|Reserved word:end|Semicolon:;|Word:P|Operator:=|Operator:^|Word:T"
         "|Semicolon:;"},
        {"jmp @End", "Word:jmp|White space: |Operator:@|Word:End"},
        {"@@end:", "Operator:@|Operator:@|Word:end|Colon::"},
        {"&begin", "Punctuation:&|Word:begin"},
        {"{a{b}c}d", "Comment:{a{b}c}|Word:d"},
        {"(*a(*b*)c*)d", "Comment:(*a(*b*)c*)|Word:d"},
        {"{$mode delphi}{a{b}c}", "Comment:{$mode delphi}|Comment:{a{b}|Word:c|Punctuation:}"},
        {"{$MODE ObjFPC}{a{b}c}", "Comment:{$MODE ObjFPC}|Comment:{a{b}c}"},
        {"{$mode tp}{$modeswitch nestedcomments}{a{b}c}",
         "Comment:{$mode tp}|Comment:{$modeswitch nestedcomments}|Comment:{a{b}c}"},
        {"{$modeswitch nestedcomments-}{a{b}c}",
         "Comment:{$modeswitch nestedcomments-}|Comment:{a{b}|Word:c|Punctuation:}"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Listing(c.source), c.listing) << c.source;
}

TEST(Tokeniser, KeepsReturningEndOfFile) {
    TStringReader reader;
    reader.SetText("x");
    TLog log;
    TTokeniser tokeniser;
    tokeniser.SetReader(&reader);
    tokeniser.SetLog(&log);
    for (TTokenType expected : {ttWord, ttEOF, ttEOF, ttEOF}) {
        TToken* t = tokeniser.GetNextToken();
        EXPECT_EQ(t->TokenType, expected);
        FreeToken(t);
    }
    EXPECT_EQ(tokeniser.TokenCount(), 4);
    tokeniser.AfterUnit();
    EXPECT_EQ(tokeniser.TokenCount(), 0);
}

TEST(Tokeniser, RoundTripsArbitraryBytes) {
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 7919 + i / 13) & 0xFF);
    std::string joined;
    for (const TTokenValue& t : Tokenise(bytes))
        joined += t.Text;
    EXPECT_EQ(joined, bytes);
}

TEST(CodeReader, WindowOperations) {
    TStringReader r;
    r.SetText("abcdef");
    EXPECT_EQ(r.CurrentChar(), 'a');
    EXPECT_EQ(r.Position, 1);
    EXPECT_EQ(r.LastBufferChar(), 'a');
    r.SetBufferLength(3);
    EXPECT_EQ(r.BufferText(), "abc");
    EXPECT_EQ(r.LastBufferChars(2), "bc");
    EXPECT_EQ(r.PeekChars(10), "abcdef");
    EXPECT_EQ(r.ConsumeBuffer(), "abc");
    EXPECT_EQ(r.Position, 4);
    EXPECT_EQ(r.BufferLength, 1);
    r.Consume(2);  // at "f", the last character
    EXPECT_EQ(r.CurrentChar(), 'f');
    r.IncBuffer();
    EXPECT_EQ(r.BufferLength, 1);
    EXPECT_TRUE(r.BufferAtEnd());
    r.Advance();
    EXPECT_TRUE(r.EndOfFile());
    EXPECT_EQ(r.CurrentChar(), '\0');
    EXPECT_EQ(r.LastBufferChars(1), std::string(1, '\0'));
    EXPECT_THROW(r.Consume(0), EAssertionFailed);
    EXPECT_THROW(r.SetBufferLength(0), EAssertionFailed);
}

TEST(CodeReader, EmptyTextFailsToLoad) {
    TStringReader r;
    EXPECT_THROW(r.CurrentChar(), EAssertionFailed);
    TCodeReader base;
    try {
        base.CurrentChar();
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with(
            "TCodeReader must override TCodeReader.ReadFromSource (Reader, line "))
            << e.what();
    }
}

}  // namespace
}  // namespace qm::test
