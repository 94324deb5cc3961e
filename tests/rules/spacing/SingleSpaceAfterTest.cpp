/*
 * Checks the TSingleSpaceAfter stage on its own by handing VERIFY_FORMAT an input text and the
 * exact text expected back. Statement cases are wrapped into a small program by Program, and
 * declaration cases are built line by line with Lines. The class heritage case runs twice, once
 * with default settings and once with SpaceBeforeClassHeritage set, so only that setting differs
 * between the two expectations.
 */
#include <gtest/gtest.h>

#include "rules/spacing/SingleSpaceAfter.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

// Wraps statement lines in a minimal program with CRLF line ends, so each case is parsed as
// statements inside begin..end.
std::string Program(const std::string& body) {
    return "program P;\r\nbegin\r\n" + body + "end.\r\n";
}

// The expected texts show the rule only adds a blank after a token, never before it. For example,
// "x:=a-b+c" becomes "x:= a- b+ c", and a unary minus after ":=" stays on its operand ("-b"),
// while a binary minus gets the blank.
TEST(SingleSpaceAfter, OneSpaceAfterSeparatorsAndKeywords) {
    struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"a:=b;", "a:= b;"},
        {"Foo(a,b,   c);", "Foo(a, b, c);"},
        {"x:=a-b+c;", "x:= a- b+ c;"},
        {"x:=-b;", "x:= -b;"},
        {"x:=(a)-b;", "x:= (a)- b;"},
        {"if(a)and(b)then;", "if (a)and (b)then;"},
        {"while(a)do;", "while (a)do ;"},
        {"x:=a*b/c=d;", "x:= a* b/ c= d;"},
        // the gap before a comment or a line break is left as written
        {"Foo(a,   {c} b);", "Foo(a,   {c} b);"},
        {"Foo(a,\r\n  b);", "Foo(a,\r\n  b);"},
    };
    // Input and expected text get the same two-blank indent and CRLF, so only the gaps inside the
    // statement can differ.
    for (const auto& c : cases)
        VERIFY_FORMAT(Stages<TSingleSpaceAfter>(), kDefaults,
                      Program(std::string("  ") + c.input + "\r\n"),
                      Program(std::string("  ") + c.expected + "\r\n"));
}

TEST(SingleSpaceAfter, SemicolonsAndModifiersInDeclarations) {
    VERIFY_FORMAT(Stages<TSingleSpaceAfter>(), kDefaults,
                  Lines({"type", "  TP = procedure(a:Integer;b:Integer);", "  T = class",
                         "    property P[const   i:Integer]:Integer read F;", "  end;", "const",
                         "  K:TRec = (a:1;b:2);",
                         "procedure Foo(const   a:Integer;var   b:Integer;out c:Integer);"}),
                  Lines({"type", "  TP = procedure (a: Integer; b: Integer);", "  T = class",
                         "    property P[const i: Integer]: Integer read F;", "  end;", "const",
                         "  K: TRec = (a: 1; b: 2);",
                         "procedure Foo(const a: Integer; var b: Integer; out c: Integer);"}));
}

// With defaults the gap after class or interface is left as written. With SpaceBeforeClassHeritage
// set, one blank goes in even before the ";" of a forward declaration ("class ;"), but none is
// added in front of a line break ("V = class").
TEST(SingleSpaceAfter, ClassHeritageOnlyWhenAsked) {
    const std::string source = Lines({"type", "  T = class(TObject) end;", "  U = class;",
                                      "  I = interface(IX) end;", "  V = class", "  end;"});
    VERIFY_FORMAT(Stages<TSingleSpaceAfter>(), kDefaults, source, source);
    VERIFY_FORMAT(
        Stages<TSingleSpaceAfter>(),
        [](TSettings& s) { s.Spaces().SpaceBeforeClassHeritage = true; }, source,
        Lines({"type", "  T = class (TObject) end;", "  U = class ;", "  I = interface (IX) end;",
               "  V = class", "  end;"}));
}

}  // namespace
}  // namespace qm::test
