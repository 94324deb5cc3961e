#include <gtest/gtest.h>

#include "rules/warnings/WarnAssignToFunctionName.h"
#include "rules/warnings/WarnCaseNoElse.h"
#include "rules/warnings/WarnDestroy.h"
#include "rules/warnings/WarnEmptyBlock.h"
#include "rules/warnings/WarnRealType.h"
#include "settings/Settings.h"
#include "support/TokenStream.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

const TStageList kWarnings = Stages<TWarnRealType, TWarnDestroy, TWarnCaseNoElse, TWarnEmptyBlock,
                                    TWarnAssignToFunctionName>();

// The warnings for a source, one per line; the text must come back unchanged.
std::string Warnings(const std::string& source, const TSettingsEdit& edit = kDefaults) {
    auto settings = MakeSettings(edit);
    std::vector<std::string> messages;
    const std::string output = Format(source, kWarnings, *settings, &messages);
    EXPECT_EQ(Escaped(output), Escaped(source)) << "warnings must not change the text";
    std::string r;
    for (const std::string& m : messages)
        r += m + "\n";
    return r;
}

// A unit whose implementation holds the given lines, from line 4 on.
std::string Unit(std::initializer_list<std::string> lines) {
    std::string r = Lines({"unit U;", "interface", "implementation"});
    for (const std::string& l : lines)
        r += l + "\r\n";
    return r + Lines({"end."});
}

struct TCase {
    std::string source;
    std::string warnings;
};

void ExpectWarnings(const std::vector<TCase>& cases) {
    for (const TCase& c : cases)
        EXPECT_EQ(Warnings(c.source), c.warnings) << Escaped(c.source);
}

const std::string kReal =
    "Real type used. This type is obsolete and is seldom useful. See the help for details";
const std::string kReal48 =
    "Real48 type used. This type is obsolete and is seldom useful. See the help for details";
const std::string kDestroy =
    "Destroy should not normally be called. You may want to use FreeAndNil(MyObj), or "
    "MyObj.Free, or MyForm.Release";

std::string FunctionName(const std::string& name) {
    return "Assignment to the function name \"" + name +
           "\" is deprecated, Use assignment to \"Result\"";
}

TEST(WarnRealType, ReportsVariablesOnly) {
    ExpectWarnings({
        {Unit({"var X: Real;", "  Y: real48;", "  Z: Double;"}),
         "test.pas line 4: " + kReal + "\ntest.pas line 5: " + kReal48 + "\n"},
        {Unit({"procedure P(A: Real);", "var B: Real;", "begin", "  B := A;", "end;"}),
         "test.pas line 5: " + kReal + "\n"},
        {Unit({"type T = Real;", "const C: Real = 1;"}), ""},
    });
}

TEST(WarnDestroy, ReportsCallsOfDestroyInBodies) {
    ExpectWarnings({
        {Unit({"procedure P;", "begin", "  A.Destroy;", "  B.DESTROY;", "  C.Free;", "end;"}),
         "test.pas line 6: " + kDestroy + "\ntest.pas line 7: " + kDestroy + "\n"},
        // The word straight after the dot only, and only in bodies.
        {Unit({"procedure P;", "begin", "  A. Destroy;", "  A.Destroyed;", "end;"}), ""},
        {Unit({"type T = class", "  destructor Destroy; override;", "end;"}), ""},
    });
}

TEST(WarnCaseNoElse, ReportsTheEndOfACaseWithoutElse) {
    ExpectWarnings({
        {Unit({"procedure P;", "begin", "  case X of", "    1: Y;", "  end;", "end;"}),
         "test.pas line 8: Case statement has no else case\n"},
        {Unit({"procedure P;", "begin", "  case X of", "    1: Y;", "  else", "    Z;", "  end;",
               "end;"}),
         ""},
        // An inner case's else belongs to the inner case only.
        {Unit({"procedure P;", "begin", "  case X of", "    1: case Y of", "         2: Z;",
               "       else", "         W;", "       end;", "  end;", "end;"}),
         "test.pas line 12: Case statement has no else case\n"},
        // An if's else inside a branch is not the case's.
        {Unit({"procedure P;", "begin", "  case X of", "    1: if A then B else C;", "  end;",
               "end;"}),
         "test.pas line 8: Case statement has no else case\n"},
        // A variant record is no statement.
        {Unit({"type R = record", "  case Integer of", "    0: (A: Integer);", "end;"}), ""},
    });
}

TEST(WarnEmptyBlock, ReportsBlocksWithoutStatements) {
    ExpectWarnings({
        {Unit({"procedure P;", "begin", "end;"}), "test.pas line 6: Empty begin..end block\n"},
        {Unit({"procedure P;", "begin", "  begin { nothing } end;", "  X;", "end;"}),
         "test.pas line 6: Empty begin..end block\n"},
        {Unit({"procedure P;", "begin", "  try", "  Finally", "  end;", "end;"}),
         "test.pas line 7: Empty try...Finally block\n"
         "test.pas line 8: Empty Finally..end block\n"},
        {Unit({"procedure P;", "begin", "  try", "  except", "    X;", "  end;", "end;"}),
         "test.pas line 7: Empty try...except block\n"},
        {Unit({"procedure P;", "begin", "  try X := 1; finally Y; end;", "end;"}), ""},
    });
}

TEST(WarnAssignToFunctionName, ReportsTheInnermostRoutinesName) {
    ExpectWarnings({
        {Unit({"function Foo(A: Integer): Integer;", "begin", "  Foo := A;", "  Result := Foo(1);",
               "  foo := 2;", "  Self.Foo := 3;", "  U.Foo := 4;", "end;"}),
         "test.pas line 6: " + FunctionName("Foo") + "\ntest.pas line 7: " + FunctionName("Foo") +
             "\ntest.pas line 10: " + FunctionName("Foo") + "\n"},
        // A method: the name after the dot counts, not the class.
        {Unit({"function TBar.Baz: Integer;", "begin", "  TBar := 1;", "  Baz := 2;", "end;"}),
         "test.pas line 7: " + FunctionName("Baz") + "\n"},
        // Nested routines: the inner name inside, the outer name again after its end.
        {Unit({"function Outer: Integer;", "  function Inner: Integer;", "  begin",
               "    Outer := 1;", "    Inner := 2;", "  end;", "begin", "  Outer := Inner;",
               "end;"}),
         "test.pas line 8: " + FunctionName("Inner") +
             "\ntest.pas line 11: " + FunctionName("Outer") + "\n"},
        // Routines without a result: a recursive call is no assignment to a result. A
        // function inside one still counts, and the procedure's level is kept around it.
        {Unit({"procedure P(N: Integer);", "  function F: Integer;", "  begin", "    F := 1;",
               "  end;", "begin", "  P(N - 1);", "end;", "constructor TFoo.Create;", "begin",
               "  Create;", "end;", "destructor TFoo.Done;", "begin", "  Done;", "end;"}),
         "test.pas line 7: " + FunctionName("F") + "\n"},
        // Method declarations in a class have no body; after the routine nothing is looked for.
        {Unit({"type T = class", "  function Foo: Integer;", "end;", "procedure Q;", "begin",
               "  Foo := 1;", "end;"}),
         ""},
    });
}

// Valid code the context does not take for a named routine must not stop formatting.
TEST(WarnAssignToFunctionName, NamelessRoutinesAreNoFailure) {
    ExpectWarnings({
        {Unit({"procedure P;", "var F: TProc;", "begin",
               "  F := procedure(A: Integer) begin Writeln(A); end;", "end;"}),
         ""},
        {Unit({"type", "  TFoo = class", "  type",
               "    TCallback = reference to procedure(A: Integer);", "  end;"}),
         ""},
        // A procedural type after a colon has no name either.
        {Unit({"var F: procedure(A: Integer);", "function P: Integer;", "begin", "  P := 1;",
               "end;"}),
         "test.pas line 7: " + FunctionName("P") + "\n"},
    });
}

TEST(Warn, SwitchedOffBySettingsAndByFormatControl) {
    const std::string source = Unit({"procedure P;", "var X: Real;", "begin", "end;"});
    EXPECT_EQ(Warnings(source, [](TSettings& s) { s.Clarify().Warnings = false; }), "");
    EXPECT_EQ(Warnings(source, [](TSettings& s) { s.Obfuscate().Enabled = true; }), "");
    EXPECT_EQ(Warnings(Unit({"procedure P;", "//tyk:warnings=off", "var X: Real;", "begin", "end;",
                             "//tyk:warnings=on", "procedure Q;", "begin", "end;"})),
              "test.pas line 12: Empty begin..end block\n");
}

}  // namespace
}  // namespace qm::test
