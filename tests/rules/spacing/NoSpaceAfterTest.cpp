/*
 * Runs the TNoSpaceAfter stage alone and checks that gaps after opening brackets, dots, routine
 * and type names and unary operators close up, also across line breaks. A gap before a comment, or
 * between tokens that would run together, stays. Declarations are checked under the defaults and
 * with SpaceBeforeClassHeritage on.
 */
#include <gtest/gtest.h>

#include "rules/spacing/NoSpaceAfter.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

// Wraps statements in a program body so they are read as code; the body must bring its own final
// line break.
std::string Program(const std::string& body) {
    return "program P;\r\nbegin\r\n" + body + "end.\r\n";
}

TEST(NoSpaceAfter, JoinsWhatFollowsBracketsDotsNamesAndUnaryOperators) {
    // Only the gap after a token goes: "Foo( a, b )" keeps its blank before ")". The minus in "a -
    // b" and "(a) - b" is binary and keeps its blanks.
    struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"Foo( a, b );", "Foo(a, b );"},
        {"x := a[ 1] + b. c;", "x := a[1] + b.c;"},
        {"Foo (a);", "Foo(a);"},
        {"x := Integer (y) + a [1];", "x := Integer(y) + a[1];"},
        {"x := - a + - (b);", "x := -a + -(b);"},
        {"x := @ a;", "x := @a;"},
        {"x := a - b + c;", "x := a - b + c;"},
        {"x := (a) - b;", "x := (a) - b;"},
        // the gap in front of a comment stays
        {"Foo( { c } a);", "Foo( { c } a);"},
        // tokens that would run together stay apart
        {"x := - -1;", "x := - -1;"},
        {"x := ( *p);", "x := ( *p);"},
        {"x := - .5;", "x := - .5;"},
    };
    // Each case gets a two-blank indent and a CR LF, so it forms one whole body line.
    for (const auto& c : cases)
        VERIFY_FORMAT(Stages<TNoSpaceAfter>(), kDefaults,
                      Program(std::string("  ") + c.input + "\r\n"),
                      Program(std::string("  ") + c.expected + "\r\n"));
}

// The line break and indentation after "(", "." or a name go, but the break that ends a // comment
// stays.
TEST(NoSpaceAfter, LineBreaksAfterBracketsDotsAndNames) {
    VERIFY_FORMAT(
        Stages<TNoSpaceAfter>(), kDefaults,
        Program(Lines({"  Foo(", "    a, b);", "  x := a.", "    b;", "  Foo", "    (a);",
                       "  Foo( // c", "    a);"})),
        Program(Lines({"  Foo(a, b);", "  x := a.b;", "  Foo(a);", "  Foo( // c", "    a);"})));
}

TEST(NoSpaceAfter, DeclarationsAndClassHeritage) {
    const std::string source =
        Lines({"unit U;", "interface", "type", "  TP = procedure (a: Integer);",
               "  T = class (TObject) end;", "  U = class ;", "const", "  C = Length (S);",
               "procedure Foo (a: Integer);", "implementation", "end."});
    // By default "class (TObject)" and "class ;" close up, while "Length (S)" in a const
    // expression keeps its gap.
    VERIFY_FORMAT(Stages<TNoSpaceAfter>(), kDefaults, source,
                  Lines({"unit U;", "interface", "type", "  TP = procedure(a: Integer);",
                         "  T = class(TObject) end;", "  U = class;", "const", "  C = Length (S);",
                         "procedure Foo(a: Integer);", "implementation", "end."}));
    // With SpaceBeforeClassHeritage on, both class gaps stay, while the procedural type and the
    // routine name still close up.
    VERIFY_FORMAT(
        Stages<TNoSpaceAfter>(), [](TSettings& s) { s.Spaces().SpaceBeforeClassHeritage = true; },
        source,
        Lines({"unit U;", "interface", "type", "  TP = procedure(a: Integer);",
               "  T = class (TObject) end;", "  U = class ;", "const", "  C = Length (S);",
               "procedure Foo(a: Integer);", "implementation", "end."}));
}

}  // namespace
}  // namespace qm::test
