/*
 * Tests the block-style stage, which decides at six kinds of points (after then, do or else,
 * before a begin, after a label, before a begin after a label, after a case label, and between end
 * and else) whether to break, leave or join the line. Each style key is set alone through With
 * while the others keep their default, and every key is tried with all three values. Further tests
 * pin choices no setting changes, switched-off regions, the stage's place among the other
 * line-return rules, and that no rule deleting line breaks ends a string left open.
 */
#include <gtest/gtest.h>

#include <functional>

#include "rules/returns/BlockStyles.h"
#include "rules/returns/NoReturnAfter.h"
#include "rules/returns/NoReturnBefore.h"
#include "rules/returns/RemoveBlankLinesAfterProcHeader.h"
#include "rules/returns/RemoveBlankLinesInVars.h"
#include "rules/returns/RemoveReturnsAfterBegin.h"
#include "rules/returns/RemoveReturnsBeforeEnd.h"
#include "rules/returns/ReturnAfter.h"
#include "rules/returns/ReturnBefore.h"
#include "settings/Settings.h"
#include "support/CodeCompare.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

// Wraps statement lines in a procedure body, so each case lists only the lines between begin and
// end.
std::string Body(std::initializer_list<std::string> lines) {
    return Lines({"procedure P;", "begin"}) + Lines(lines) + Lines({"end;"});
}

// Every style key at bbLeave (the default) but the one set.
TSettingsEdit With(std::function<void(TSetReturns&)> set) {
    // Only the returns group is handed to set, so an edit built here cannot change any other
    // setting.
    return [set](TSettings& s) { set(s.Returns()); };
}

// One row per style key: key names it in the trace, set stores a chosen value in that key, and
// broken and joined are what bbBreak and bbJoin make of the input.
struct TStyleCase {
    const char* key;
    std::function<void(TSetReturns&, TBlockBreak)> set;
    // Each input holds the point once joined and once broken.
    std::string input, broken, joined;
};

TEST(BlockStyles, EachKeyBreaksLeavesOrJoins) {
    const TStyleCase cases[] = {
        {"Block", [](TSetReturns& r, TBlockBreak b) { r.Block = b; },
         Body({"  if a then x;", "  if a then", "    y;", "  while a do z;", "  if a then w else",
               "    v;", "  if a then", "  begin", "  end;"}),
         Body({"  if a then", "x;", "  if a then", "    y;", "  while a do", "z;", "  if a then",
               "w else", "    v;", "  if a then", "  begin", "  end;"}),
         Body({"  if a then x;", "  if a then y;", "  while a do z;", "  if a then w else v;",
               "  if a then", "  begin", "  end;"})},
        {"BlockBegin", [](TSetReturns& r, TBlockBreak b) { r.BlockBegin = b; },
         Body({"  if a then begin", "  end;", "  if a then", "  begin", "  end;", "  if a then",
               "    y;"}),
         Body({"  if a then", "begin", "  end;", "  if a then", "  begin", "  end;", "  if a then",
               "    y;"}),
         Body({"  if a then begin", "  end;", "  if a then begin", "  end;", "  if a then",
               "    y;"})},
        {"Label", [](TSetReturns& r, TBlockBreak b) { r.Label = b; },
         Body({"10: x;", "20:", "  y;", "30:", "  begin", "  end;"}),
         Body({"10:", "x;", "20:", "  y;", "30:", "  begin", "  end;"}),
         Body({"10: x;", "20: y;", "30:", "  begin", "  end;"})},
        {"LabelBegin", [](TSetReturns& r, TBlockBreak b) { r.LabelBegin = b; },
         Body({"10: begin", "  end;", "20:", "  begin", "  end;", "30:", "  y;"}),
         Body({"10:", "begin", "  end;", "20:", "  begin", "  end;", "30:", "  y;"}),
         Body({"10: begin", "  end;", "20: begin", "  end;", "30:", "  y;"})},
        {"CaseLabel", [](TSetReturns& r, TBlockBreak b) { r.CaseLabel = b; },
         Body({"  case x of", "    1: y;", "    2:", "      z;", "  end;"}),
         Body({"  case x of", "    1:", "y;", "    2:", "      z;", "  end;"}),
         Body({"  case x of", "    1: y;", "    2: z;", "  end;"})},
        {"EndElse", [](TSetReturns& r, TBlockBreak b) { r.EndElse = b; },
         Body({"  if a then begin", "  end else x;", "  if a then begin", "  end", "  else y;"}),
         Body(
             {"  if a then begin", "  end", "else x;", "  if a then begin", "  end", "  else y;"}),
         Body({"  if a then begin", "  end else x;", "  if a then begin", "  end else y;"})},
    };
    for (const TStyleCase& c : cases) {
        SCOPED_TRACE(c.key);
        // The row's setter is copied out so that the lambdas below can capture it by value.
        const auto set = c.set;
        // Under bbBreak the moved part starts at column zero in the expected text, since this
        // stage adds no indentation; points already broken stay as they are.
        VERIFY_FORMAT(Stages<TBlockStyles>(), With([set](TSetReturns& r) { set(r, bbBreak); }),
                      c.input, c.broken);
        // bbLeave must return the input untouched, with joined and broken points alike.
        VERIFY_FORMAT(Stages<TBlockStyles>(), With([set](TSetReturns& r) { set(r, bbLeave); }),
                      c.input, c.input);
        // bbJoin pulls a broken point onto the line before it with one blank; a begin after then
        // is not joined under Block, only under BlockBegin.
        VERIFY_FORMAT(Stages<TBlockStyles>(), With([set](TSetReturns& r) { set(r, bbJoin); }),
                      c.input, c.joined);
    }
}

// Pins choices that none of the six keys governs, by running the same inputs with all keys at one
// extreme or the other.
TEST(BlockStyles, FixedChoicesWhateverTheSettings) {
    const auto stages = Stages<TBlockStyles>();
    // allBreak and allJoin set every key at once, so any line that differs from what the keys ask
    // for shows a choice the stage makes by itself.
    const TSettingsEdit allBreak = With([](TSetReturns& r) {
        r.Block = r.BlockBegin = r.Label = r.LabelBegin = r.CaseLabel = r.EndElse = bbBreak;
    });
    const TSettingsEdit allJoin = With([](TSetReturns& r) {
        r.Block = r.BlockBegin = r.Label = r.LabelBegin = r.CaseLabel = r.EndElse = bbJoin;
    });
    // "else if" is joined even under bbBreak; a case statement's else follows Block.
    VERIFY_FORMAT(stages, allBreak,
                  Body({"  if a then x", "  else", "  if b then y;", "  case x of", "    1: y;",
                        "  else if a then b;", "  end;"}),
                  Body({"  if a then", "x", "  else if b then", "y;", "  case x of",
                        "    1:", "y;", "  else", "if a then", "b;", "  end;"}));
    // A case branch's begin always starts its own line.
    VERIFY_FORMAT(stages, allJoin, Body({"  case x of", "    1: begin", "    end;", "  end;"}),
                  Body({"  case x of", "    1:", "begin", "    end;", "  end;"}));
    // Comments after the point: nothing is inserted before them and the line break after a
    // // comment stays. Declaration colons are never touched.
    const std::string untouched =
        Lines({"procedure P(a:", "  Integer);", "var b:", "  Integer;", "begin", "  if a then // c",
               "    x;", "  if a then { c }", "    x;", "end;"});
    // Looping over both edits checks that these lines stay put whether the keys ask to break or to
    // join.
    for (const TSettingsEdit& edit : {allBreak, allJoin})
        VERIFY_FORMAT(stages, edit, untouched, untouched);
    // The colon of an exception handler is no label.
    VERIFY_FORMAT(stages, allBreak,
                  Body({"  try", "  except", "    on E: Exception do x;", "  end;"}),
                  Body({"  try", "  except", "    on E: Exception do", "x;", "  end;"}));
    // Under join as well, the line break after on E: stays, and the do x; that already shares a
    // line is left as it is.
    VERIFY_FORMAT(stages, allJoin,
                  Body({"  try", "  except", "    on E:", "      Exception do x;", "  end;"}),
                  Body({"  try", "  except", "    on E:", "      Exception do x;", "  end;"}));
}

TEST(BlockStyles, SwitchedOffRegionsAreLeftAlone) {
    // Each of these four control flags, the general format flag among them, stops the stage from
    // that comment on. With Block at bbJoin, the if below would otherwise be joined.
    for (const char* flag : {"blockstyle", "addreturn", "removereturn", "format"}) {
        const std::string off = std::string("  //tyk:") + flag + "=off";
        VERIFY_FORMAT(Stages<TBlockStyles>(), With([](TSetReturns& r) { r.Block = bbJoin; }),
                      Body({off, "  if a then", "    x;"}), Body({off, "  if a then", "    x;"}));
    }
}

// The line-return rules in their order around this one: the block a routine written on one
// line opens up, then each style decides the points.
TEST(BlockStyles, BetweenTheLineReturnRules) {
    // The stages run in this list's order. The blank lines between sections and the layout of the
    // var block come from the rules other than BlockStyles, so they appear the same in all three
    // expected texts.
    const auto stages = Stages<TReturnBefore, TReturnAfter, TBlockStyles, TRemoveReturnsAfterBegin,
                               TRemoveReturnsBeforeEnd, TRemoveBlankLinesInVars,
                               TRemoveBlankLinesAfterProcHeader, TNoReturnBefore, TNoReturnAfter>();
    // After its heading the whole routine sits on one line, holding an if, a begin block, an else
    // if and a final else.
    const std::string input =
        Lines({"unit U;", "interface", "implementation", "procedure P; var a,",
               "  b: Integer; begin if a then begin x := 1; end else if b "
               "then y := 2 else z := 3; end;",
               "end."});
    // head and tail are shared by all three expectations, so only the lines between begin and end
    // differ with the styles.
    const std::string head = Lines({"unit U;", "", "interface", "", "implementation", "",
                                    "procedure P;", "var", "a,  b: Integer;", "begin"});
    const std::string tail = Lines({"end;", "", "end."});
    // Under the defaults the points the earlier rules broke stay broken, while then y := 2, which
    // was never broken, stays on its line.
    VERIFY_FORMAT(stages, kDefaults, input,
                  head +
                      Lines({"if a then", "begin", "x := 1;", "end", "else if b then y := 2",
                             "else", "z := 3;"}) +
                      tail);
    // bbBreak adds the one break the defaults left out, after the second then, and else if still
    // stays together.
    VERIFY_FORMAT(stages, With([](TSetReturns& r) {
                      r.Block = r.BlockBegin = r.Label = r.LabelBegin = r.CaseLabel = r.EndElse =
                          bbBreak;
                  }),
                  input,
                  head +
                      Lines({"if a then", "begin", "x := 1;", "end", "else if b then",
                             "y := 2", "else", "z := 3;"}) +
                      tail);
    // bbJoin undoes the breaks before begin, between end and else, and after the last else.
    VERIFY_FORMAT(
        stages, With([](TSetReturns& r) {
            r.Block = r.BlockBegin = r.Label = r.LabelBegin = r.CaseLabel = r.EndElse = bbJoin;
        }),
        input,
        head +
            Lines({"if a then begin", "x := 1;", "end else if b then y := 2", "else z := 3;"}) +
            tail);
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// A string left open ends at its line break; no rule that deletes line breaks may take that
// one away, or the string would run on and swallow the code of the next line.
TEST(ReturnRemoval, KeepsTheLineBreakEndingAnOpenString) {
    // Both ways of removing line breaks are switched on: Block at bbJoin and RemoveReturns.
    const auto join = [](TSettings& s) {
        s.Returns().Block = bbJoin;
        s.Returns().RemoveReturns = true;
    };
    // Each source opens a string that its line never closes, in an if condition, a call argument,
    // a later argument and an assignment, and uses bare \n line breaks.
    const std::string cases[] = {
        "program P;\nbegin\n  if A = 'x then\n    B := 'y';\nend.\n",
        "program P;\nbegin\n  Foo('x, (\n    'y');\nend.\n",
        "program P;\nbegin\n  W('a', 'b.\n  c', d);\nend.\n",
        "program P;\nbegin\n  s:='(5+5+10\n)*2';\nend.\n",
    };
    for (const std::string& source : cases) {
        // The full chain runs once on each source; an empty FirstCodeDifference shows that the
        // code is unchanged whatever the layout, and the output is printed when it is not.
        const std::string out = Format(source, FullChain(), *MakeSettings(join));
        EXPECT_EQ(FirstCodeDifference(source, out), "") << out;
    }
}

}  // namespace
}  // namespace qm::test
