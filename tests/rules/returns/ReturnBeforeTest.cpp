#include <gtest/gtest.h>

#include "rules/returns/ReturnBefore.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

struct TCase {
    std::string input;
    std::string expected;
};

void VerifyAll(std::initializer_list<TCase> cases) {
    for (const TCase& c : cases)
        VERIFY_FORMAT(Stages<TReturnBefore>(), kDefaults, c.input, c.expected);
}

TEST(ReturnBefore, StatementsDeclarationsAndMembersStartTheirLines) {
    VerifyAll({
        // Block words in a body; a routine's local var and begin.
        {"program P;\r\nbegin if a then b else c; x := 1; end.",
         Lines({"program P;", "begin if a then b", "else c; x := 1;", "end."})},
        {"procedure P; var i: Integer; begin end;",
         Lines({"procedure P;", "var i: Integer;", "begin", "end;"})},
        // A var or const inside a parameter list stays where it is.
        {"procedure Q(var a: Integer; const b: Integer);",
         Lines({"procedure Q(var a: Integer; const b: Integer);"})},
        // Class members, class methods and visibility sections.
        {"type\r\n  TFoo = class private a: Integer; protected procedure X; public class function "
         "Y: Integer; property P: Integer read a; end;",
         Lines({"type", "  TFoo = class", "private a: Integer;", "protected", "procedure X;",
                "public", "class function Y: Integer;", "property P: Integer read a;", "end;"})},
        // Uses entries that name their file.
        {"program P;\r\nuses A, B in 'b.pas', C in 'c.pas';",
         Lines({"program P;", "", "uses A,", "B in 'b.pas',", "C in 'c.pas';"})},
    });
}

TEST(ReturnBefore, BlankLinesAtSectionsRoutinesAndTheFinalEnd) {
    VerifyAll({
        // Added where missing, one line break each.
        {"unit U;\r\ninterface\r\nimplementation\r\nend.",
         Lines({"unit U;", "", "interface", "", "implementation", "", "end."})},
        // Not doubled where present, also when only comments follow the blank line.
        {"unit U;\r\n\r\ninterface\r\nconst C = 1;\r\n\r\n// about it\r\n{ more }\r\n"
         "implementation\r\n\r\nend.",
         Lines({"unit U;", "", "interface", "const C = 1;", "", "// about it", "{ more }",
                "implementation", "", "end."})},
        // A top-level routine in the middle of a line gets a break and a blank line.
        {"unit U;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nprocedure A; begin end; "
         "procedure B; begin end;\r\n\r\nend.",
         Lines({"unit U;", "", "interface", "", "implementation", "", "procedure A;", "begin",
                "end;", "", "procedure B;", "begin", "end;", "", "end."})},
        // A program's final end stands at level 1: a line of its own but no blank line.
        {"program P;\r\nbegin x := 1; end.", Lines({"program P;", "begin x := 1;", "end."})},
    });
}

TEST(ReturnBefore, LeavesSwitchedOffRegionsAndEscapedWordsWhole) {
    VerifyAll({
        // The first token of a switched-off region gets nothing in front of it.
        {"program P;\r\nbegin\r\nx := 1; {(*}begin end;{*)} end.",
         Lines({"program P;", "begin", "x := 1; {(*}begin end;{*)}", "end."})},
        // "&end" is one identifier.
        {"type\r\n  TR = record\r\n    &end: Integer; a: Integer; end;",
         Lines({"type", "  TR = record", "    &end: Integer; a: Integer;", "end;"})},
    });
}

}  // namespace
}  // namespace qm::test
