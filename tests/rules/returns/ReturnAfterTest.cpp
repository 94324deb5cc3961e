#include <gtest/gtest.h>

#include "rules/returns/ReturnAfter.h"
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
        VERIFY_FORMAT(Stages<TReturnAfter>(), kDefaults, c.input, c.expected);
}

TEST(ReturnAfter, StatementsEndTheirLines) {
    VerifyAll({
        {"program P;\r\nbegin x := 1; repeat x; until y; try x; except y; end; case x of 1: y; "
         "end; end.",
         Lines({"program P;", "", "begin", "x := 1;", "repeat", "x;", "until y;", "try",
                "x;", "except", "y;", "end;", "case x of", "1: y;", "end;", "end."})},
        // "else if" stays together; a plain else ends its line.
        {"program P;\r\nbegin\r\nif a then b else if c then d else e;\r\nend.",
         Lines({"program P;", "", "begin", "if a then b else if c then d else", "e;", "end."})},
        // A line that already ends after the token gets nothing more.
        {"program P;\r\nbegin\r\nif a then b else\r\n  c;\r\nend.",
         Lines({"program P;", "", "begin", "if a then b else", "  c;", "end."})},
        // A comment after the token keeps its place.
        {"program P;\r\nbegin // start\r\nx := 1;\r\nend.",
         Lines({"program P;", "", "begin // start", "x := 1;", "end."})},
    });
}

TEST(ReturnAfter, DeclarationsAndTypesEndTheirLines) {
    VerifyAll({
        {"unit U;\r\ninterface\r\ntype\r\n  TR = record a: Integer; end;\r\n"
         "  TC = class(TObject) private a: Integer; end;\r\nvar v: record a: Integer; end;\r\n"
         "implementation\r\nend.",
         Lines({"unit U;", "", "interface", "", "type", "  TR = record", "a: Integer;", "end;",
                "  TC = class(TObject)", "private", "a: Integer;", "end;", "var", "v: record",
                "a: Integer;", "end;", "implementation", "", "end."})},
        // Semicolons of headers and of an array property's "; default;" keep their line.
        {"unit U;\r\ninterface\r\ntype\r\n  TC = class\r\n    procedure X; virtual; property "
         "Items[i: Integer]: Integer read Get; default;\r\n  end;\r\nimplementation\r\n\r\nend.",
         Lines({"unit U;", "", "interface", "", "type", "  TC = class",
                "    procedure X; virtual; property Items[i: Integer]: Integer read Get; "
                "default;",
                "  end;", "implementation", "", "end."})},
        // Uses entries naming their file, exports entries.
        {"program P;\r\nuses A in 'a.pas', B;\r\nexports X, Y;\r\nbegin end.",
         Lines({"program P;", "", "uses A in 'a.pas',", "B;", "", "exports X,", "Y;", "",
                "begin", "end."})},
        // A type alias is no type section; the array of a variant's first field is no case.
        {"type\r\n  TA = type Integer;\r\n  TV = record case Integer of 0: (b: array[0..1] of "
         "Byte); end;",
         Lines({"type", "  TA = type Integer;", "  TV = record", "case Integer of",
                "0: (b: array[0..1] of Byte);", "end;"})},
    });
}

TEST(ReturnAfter, BlankLinesAfterSectionsAndTopLevelItems) {
    VerifyAll({
        {"unit U;\r\ninterface\r\nimplementation end.",
         Lines({"unit U;", "", "interface", "", "implementation", "", "end."})},
        // A blank line already there is not doubled; a comment on the next line keeps its
        // place.
        {"unit U;\r\n\r\ninterface\r\n\r\nimplementation\r\n// note\r\nend.",
         Lines({"unit U;", "", "interface", "", "implementation", "// note", "end."})},
        {"unit U;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nprocedure P; begin end; x\r\n"
         "end.",
         Lines({"unit U;", "", "interface", "", "implementation", "", "procedure P; begin",
                "end;", "", "x", "end."})},
    });
}

TEST(ReturnAfter, WithReturnBeforeABlockOnOneLineOpensUp) {
    VERIFY_FORMAT((Stages<TReturnBefore, TReturnAfter>()), kDefaults,
                  "procedure P;\r\nbegin x := 1; end;",
                  Lines({"procedure P;", "begin", "x := 1;", "end;"}));
    // Switched off, nothing is added.
    VERIFY_FORMAT((Stages<TReturnBefore, TReturnAfter>()),
                  [](TSettings& s) { s.Returns().AddGoodReturns = false; },
                  "procedure P;\r\nbegin x := 1; end;",
                  Lines({"procedure P;", "begin x := 1; end;"}));
}

}  // namespace
}  // namespace qm::test
