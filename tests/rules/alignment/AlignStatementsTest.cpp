#include <gtest/gtest.h>

#include "rules/alignment/AlignAssign.h"
#include "rules/alignment/AlignComment.h"
#include "rules/alignment/AlignConst.h"
#include "rules/alignment/AlignTypeDef.h"
#include "settings/Settings.h"
#include "support/CodeCompare.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

std::string Body(std::initializer_list<std::string> lines) {
    return "procedure P;\r\nbegin\r\n" + Lines(lines) + "end;\r\n";
}

struct TAlignCase {
    const char* name;
    std::function<void(TSetAlign&)> edit;
    std::string source;
    std::string expected;
};

void VerifyAssignCases(const std::vector<TAlignCase>& cases) {
    for (const TAlignCase& c : cases) {
        SCOPED_TRACE(c.name);
        VERIFY_FORMAT(
            Stages<TAlignAssign>(),
            [&](TSettings& s) {
                s.Align().AlignAssign = true;
                if (c.edit) c.edit(s.Align());
            },
            c.source, c.expected);
    }
}

TEST(AlignAssign, BlocksOfAssignments) {
    VerifyAssignCases({
        {"two assignments line up", nullptr, Body({"  a := 1;", "  bbb := 2;"}),
         Body({"  a   := 1;", "  bbb := 2;"})},
        {"a single assignment stays", nullptr, Body({"  a := 1;", "  Foo;"}),
         Body({"  a := 1;", "  Foo;"})},
        {"a blank line ends the block", nullptr, Body({"  a := 1;", "", "  bbb := 2;"}),
         Body({"  a := 1;", "", "  bbb := 2;"})},
        // Statements without an assignment in between.
        {"one unaligned statement ends the block", nullptr,
         Body({"  a := 1;", "  Foo;", "  bbb := 2;"}),
         Body({"  a := 1;", "  Foo;", "  bbb := 2;"})},
        {"one unaligned statement tolerated", [](TSetAlign& a) { a.MaxUnalignedStatements = 1; },
         Body({"  a := 1;", "  Foo;", "  bbb := 2;"}),
         Body({"  a   := 1;", "  Foo;", "  bbb := 2;"})},
        // The bare statement after then is one level deeper: it is skipped, not aligned.
        {"other levels are not aligned", [](TSetAlign& a) { a.MaxUnalignedStatements = 5; },
         Body({"  a := 1;", "  if x then", "    bbbbb := 2;", "  cc := 3;"}),
         Body({"  a  := 1;", "  if x then", "    bbbbb := 2;", "  cc := 3;"})},
        {"a far-right assignment keeps the target", nullptr,
         Body({"  a := 1;", "  bb := 2;", "  cccccccccccccccc := 3;"}),
         Body({"  a  := 1;", "  bb := 2;", "  cccccccccccccccc := 3;"})},
        {"a far-left assignment pulls the target back", nullptr,
         Body({"  aaaaaaaaaaaaaaaaaa := 1;", "  b := 2;", "  cc := 3;"}),
         Body({"  aaaaaaaaaaaaaaaaaa := 1;", "  b  := 2;", "  cc := 3;"})},
        {"no target at or beyond MaxColumn", [](TSetAlign& a) { a.MaxColumn = 6; },
         Body({"  a := 1;", "  bbb := 2;"}), Body({"  a := 1;", "  bbb := 2;"})},
        {"the first column is the target whatever it is", [](TSetAlign& a) { a.MaxColumn = 6; },
         Body({"  aaaa := 1;", "  b := 2;"}), Body({"  aaaa := 1;", "  b    := 2;"})},
        {"MinColumn raises the target", [](TSetAlign& a) { a.MinColumn = 8; },
         Body({"a := 1;", "bb := 2;"}), Body({"a       := 1;", "bb      := 2;"})},
        // Only the first assignment of a line is lined up, so the layout is stable.
        {"two statements on one line", nullptr, Body({"  a := 1; bb := 2;", "  ccc := 3;"}),
         Body({"  a   := 1; bb := 2;", "  ccc := 3;"})},
        {"a block whose partner reaches the end of the file", nullptr,
         "begin\r\n  a := 1;\r\n  bbb := 2", "begin\r\n  a := 1;\r\n  bbb := 2\r\n"},
        {"a first statement that reaches the end of the file", nullptr, "begin\r\n  a := 1",
         "begin\r\n  a := 1\r\n"},
    });
}

TEST(AlignAssign, BlocksFollowEachOther) {
    // The first block ends at its last assignment; the next one starts after the blank line.
    VerifyAssignCases({
        {"two blocks", nullptr, Body({"  a := 1;", "  bb := 2;", "", "  cccc := 3;", "  d := 4;"}),
         Body({"  a  := 1;", "  bb := 2;", "", "  cccc := 3;", "  d    := 4;"})},
    });
}

TEST(AlignAssign, LeavesSwitchedOffStretchesAlone) {
    // The assignment in the switched-off stretch neither moves nor sets the target.
    VerifyAssignCases({
        {"switched off", [](TSetAlign& a) { a.MaxUnalignedStatements = 3; },
         Body({"  aaa := 1;", "  //tyk:alignassign=off", "  b := 2;", "  //tyk:alignassign=on",
               "  cc := 3;"}),
         Body({"  aaa := 1;", "  //tyk:alignassign=off", "  b := 2;", "  //tyk:alignassign=on",
               "  cc := 3;"})},
    });
}

TEST(AlignConstAndTypeDef, DeclarationsLineUp) {
    const std::string source = Lines({
        "unit U;",
        "interface",
        "const",
        "  A = 1;",
        "  BBB = 2;",
        "type",
        "  TA = Integer;",
        "  TBBBB = string;",
        "implementation",
        "const",
        "  C = 1;",
        "  DDD = 2;",
        "type",
        "  TC = Integer;",
        "  TDDD = string;",
        "procedure P;",
        "begin",
        "  a := 1;",
        "  bbb := 2;",
        "end;",
        "end.",
    });
    const std::string aligned = Lines({
        "unit U;",
        "interface",
        "const",
        "  A   = 1;",
        "  BBB = 2;",
        "type",
        "  TA    = Integer;",
        "  TBBBB = string;",
        "implementation",
        "const",
        "  C   = 1;",
        "  DDD = 2;",
        "type",
        "  TC   = Integer;",
        "  TDDD = string;",
        "procedure P;",
        "begin",
        "  a   := 1;",
        "  bbb := 2;",
        "end;",
        "end.",
    });
    auto all = [](TSettings& s) {
        s.Align().AlignAssign = s.Align().AlignConst = s.Align().AlignTypedef = true;
    };
    VERIFY_FORMAT((Stages<TAlignAssign, TAlignConst, TAlignTypeDef>()), all, source, aligned);
    // Interface only: declarations in the implementation stay; assignments are aligned.
    std::string interfaceOnly = aligned;
    for (auto [from, to] :
         {std::pair{"  C   = 1;", "  C = 1;"}, {"  TC   = Integer;", "  TC = Integer;"}})
        interfaceOnly.replace(interfaceOnly.find(from), std::string(from).size(), to);
    VERIFY_FORMAT((Stages<TAlignAssign, TAlignConst, TAlignTypeDef>()),
                  [&](TSettings& s) {
                      all(s);
                      s.Align().InterfaceOnly = true;
                  },
                  source, interfaceOnly);
}

TEST(AlignTypeDef, AClassDeclarationLinesUpWithItsNeighbour) {
    VERIFY_FORMAT(
        Stages<TAlignTypeDef>(), [](TSettings& s) { s.Align().AlignTypedef = true; },
        Lines(
            {"type", "  TA = Integer;", "  TFoo = class", "  public", "    X: Integer;", "  end;"}),
        Lines({"type", "  TA   = Integer;", "  TFoo = class", "  public", "    X: Integer;",
               "  end;"}));
}

TEST(AlignTypeDef, OnlyTheDeclarationsEqualsSignLinesUp) {
    // Default values in brackets neither line up nor end the declaration at their ";".
    VERIFY_FORMAT(
        Stages<TAlignTypeDef>(), [](TSettings& s) { s.Align().AlignTypedef = true; },
        Lines({"type", "  TProc = procedure(A: Integer = 0; Bee: Integer = 1);",
               "  TLongerName = Integer;"}),
        Lines({"type", "  TProc       = procedure(A: Integer = 0; Bee: Integer = 1);",
               "  TLongerName = Integer;"}));
}

TEST(AlignComment, TrailingAndWholeLineComments) {
    auto on = [](TSettings& s) { s.Align().AlignComment = true; };
    // Comments at column 0 go to the minimum column.
    VERIFY_FORMAT(Stages<TAlignComment>(), on, Lines({"unit U;", "{a}", "// b"}),
                  Lines({"unit U;", "  {a}", "  // b"}));
    VERIFY_FORMAT(Stages<TAlignComment>(), on,
                  Body({"  a := 1; // one", "  bbbb := 2; { two }", "  Foo;"}),
                  Body({"  a := 1;    // one", "  bbbb := 2; { two }", "  Foo;"}));
    // The gaps written in front are not kept: a comment behind code is set at the column, so
    // the next run finds what this one did.
    VERIFY_FORMAT(Stages<TAlignComment>(), on,
                  Body({"  a := 1;              // one", "  bbbb := 2;   { two }", "  Foo;"}),
                  Body({"  a := 1;    // one", "  bbbb := 2; { two }", "  Foo;"}));
    // Comments alone on their lines, or behind other comments, do not choose the column; they
    // only move right to it.
    VERIFY_FORMAT(Stages<TAlignComment>(), on,
                  Lines({"unit U;", "{ a }", "{$ifdef X}", "    {$push} {$Q-}", "{$endif}"}),
                  Lines({"unit U;", "  { a }", "  {$ifdef X}", "    {$push} {$Q-}", "  {$endif}"}));
    // A comment followed by code is not aligned, so the last one has no partner.
    VERIFY_FORMAT(Stages<TAlignComment>(), on, Body({"  a; {x} b;", "  bbbb; {y}"}),
                  Body({"  a; {x} b;", "  bbbb; {y}"}));
    // Interface only.
    VERIFY_FORMAT(
        Stages<TAlignComment>(),
        [](TSettings& s) {
            s.Align().AlignComment = true;
            s.Align().InterfaceOnly = true;
        },
        Lines({"unit U;", "interface", "  a; // x", "  bbb; // y", "implementation", "  a; // x",
               "  bbb; // y"}),
        Lines({"unit U;", "interface", "  a;   // x", "  bbb; // y", "implementation", "  a; // x",
               "  bbb; // y"}));
}

TEST(Align, OffByDefaultAndUnderObfuscation) {
    const std::string source = Body({"  a := 1;", "  bbb := 2;"});
    VERIFY_FORMAT((Stages<TAlignAssign, TAlignComment>()), kDefaults, source, source);
    VERIFY_FORMAT(
        Stages<TAlignAssign>(),
        [](TSettings& s) {
            s.Align().AlignAssign = true;
            s.Obfuscate().Enabled = true;
        },
        source, source);
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// Alignment never puts a blank inside a symbol the compiler reads whole (Free Pascal's "/=").
TEST(AlignStatements, NeverSplitsACompoundOperator) {
    const std::string source =
        "unit U;\ninterface\nconst\n  A = 1;\n  LongName = 2;\n  B/=3;\nimplementation\nend.\n";
    const auto on = [](TSettings& s) { s.Align().AlignConst = true; };
    const std::string out = Format(source, FullChain(), *MakeSettings(on));
    EXPECT_EQ(FirstCodeDifference(source, out), "") << out;
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// The pieces of a comment split at its line breaks share one token index; a block of them
// that must move right is moved once (this once shifted them without end).
TEST(AlignComment, PiecesOfASplitCommentMoveOnce) {
    VERIFY_FORMAT(
        Stages<TAlignComment>(), [](TSettings& s) { s.Align().AlignComment = true; },
        Lines({"{$ifdef X", "{$else}", "{$endif}", "  WriteLn;"}),
        Lines({"{$ifdef X", "  {$else}", "  {$endif}", "  WriteLn;"}));
}

}  // namespace
}  // namespace qm::test
