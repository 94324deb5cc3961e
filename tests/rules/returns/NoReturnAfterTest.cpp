#include <gtest/gtest.h>

#include "rules/returns/NoReturnAfter.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

struct TCase {
    std::string input;
    std::string expected;
};

void VerifyAll(const TSettingsEdit& edit, std::initializer_list<TCase> cases) {
    for (const TCase& c : cases)
        VERIFY_FORMAT(Stages<TNoReturnAfter>(), edit, c.input, c.expected);
}

std::string Unit(std::initializer_list<std::string> interface) {
    return Lines({"unit U;", "interface"}) + Lines(interface) + Lines({"implementation", "end."});
}

std::string Body(std::initializer_list<std::string> lines) {
    return Lines({"procedure P;", "begin"}) + Lines(lines) + Lines({"end;"});
}

TEST(NoReturnAfter, BadReturnsGo) {
    VerifyAll(
        kDefaults,
        {
            // Routine and property words, declaration colons, const and var parameters,
            // absolute, and whole property declarations; the white space stays.
            {Unit({"type", "  TC = class", "    property", "      P: Integer", "      read",
                   "      FP;", "    function", "      F(const", "      a: Integer;",
                   "      b: Integer): Integer;", "  end;", "var", "  c: Integer absolute",
                   "    d;", "  e:", "    Integer;"}),
             Unit({"type", "  TC = class", "    property      P: Integer      read      FP;",
                   "    function      F(const      a: Integer;", "      b: Integer): Integer;",
                   "  end;", "var", "  c: Integer absolute    d;", "  e:    Integer;"})},
            // "if" in code; a label's colon and an assignment's expression stay.
            {Body({"  if", "    v = 1 then", "    v := v +", "      1;", "lbl:", "  x;"}),
             Body({"  if    v = 1 then", "    v := v +", "      1;", "lbl:", "  x;"})},
        });
}

TEST(NoReturnAfter, JoinsSplitDeclarationsExpressionsAndParameterLists) {
    // The names of one declaration join; the line break after var itself stays.
    VerifyAll(kDefaults, {{Unit({"var", "  a,", "  b: Integer;", "  c: Integer;"}),
                           Unit({"var", "  a,  b: Integer;", "  c: Integer;"})}});
    VerifyAll([](TSettings& s) { s.Returns().RemoveVarReturns = false; },
              {{Unit({"var", "  a,", "  b: Integer;"}), Unit({"var", "  a,", "  b: Integer;"})}});
    VerifyAll(
        [](TSettings& s) {
            s.Returns().RemoveExpressionReturns = true;
            s.Returns().RemoveProcedureDefReturns = true;
        },
        {{Lines({"procedure X(a: Integer;", "  b: Integer);", "begin", "  v := v +", "    1;",
                 "  w := f(a,", "    b)", "    ;", "end;"}),
          Lines({"procedure X(a: Integer;  b: Integer);", "begin", "  v := v +    1;",
                 "  w := f(a,    b)", "    ;", "end;"})}});
}

TEST(NoReturnAfter, BlanksOnBothSidesOfAJoinBecomeOneGap) {
    // The blanks that ended a line and those that indented the next: only the first stays, so
    // the spacing rules find one gap now as in the next run.
    VerifyAll([](TSettings& s) { s.Returns().RemoveExpressionReturns = true; },
              {{Body({"  v := v +   ", "      1;"}), Body({"  v := v +   1;"})}});
    VERIFY_FORMAT(
        FullChain(), [](TSettings& s) { s.Returns().RemoveExpressionReturns = true; },
        Body({"  v := v +   ", "      1;", "  w := f(a,  ", "    b);"}),
        Body({"  v := v + 1;", "  w := f(a, b);"}));
}

TEST(NoReturnAfter, NeverPullsCodeIntoACommentNorRunsTokensTogether) {
    VerifyAll(kDefaults,
              {
                  // Comments stop the joining; the line break after a // comment stays even
                  // inside a property's index brackets.
                  {Unit({"type", "  TC = class", "    property Items[Index: Integer // the index",
                         "      ]: Integer read Get;", "    property P: Integer { c }",
                         "      read FP;", "  end;", "var", "  a, // first", "  b: Integer;"}),
                   Unit({"type", "  TC = class", "    property Items[Index: Integer // the index",
                         "      ]: Integer read Get;", "    property P: Integer { c }",
                         "      read FP;", "  end;", "var", "  a, // first", "  b: Integer;"})},
                  // Without indentation a blank keeps the words apart.
                  {Lines({"procedure", "Foo;", "begin", "  if", "x then y;", "end;"}),
                   Lines({"procedure Foo;", "begin", "  if x then y;", "end;"})},
                  // Switched off, the split stays.
                  {Unit({"var", "  //tyk:removereturn=off", "  e,", "  f: Integer;",
                         "  //tyk:removereturn=on", "  g,", "  h: Integer;"}),
                   Unit({"var", "  //tyk:removereturn=off", "  e,", "  f: Integer;",
                         "  //tyk:removereturn=on", "  g,  h: Integer;"})},
              });
    VerifyAll([](TSettings& s) { s.Returns().RemoveExpressionReturns = true; },
              {{Body({"  x := 1", "y := 2;"}), Body({"  x := 1 y := 2;"})}});
}

}  // namespace
}  // namespace qm::test
