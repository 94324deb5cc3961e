#include "rules/linebreaking/LineBreaker.h"

#include <gtest/gtest.h>

#include "rules/indentation/IndentProcedures.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

TSettingsEdit MaxLength(int length) {
    return [length](TSettings& s) {
        s.Returns().RebreakLines = true;
        s.Returns().MaxLineLength = length;
    };
}

// A statement line inside a program's main block; the line before it makes it examinable.
std::string InBody(const std::string& line) {
    return Lines({"program P;", "begin", line, "end."});
}

TEST(LineBreaker, PositionScoreFollowsItsCurve) {
    // Maximum 80, first solid token at position 1: rising to the middle, a gentle peak at
    // three quarters, falling past the maximum; a half in the steep part rounds to even.
    struct {
        int column, score;
    } cases[] = {{0, -100}, {20, -25},   {39, 48},    {40, 50},    {60, 52},    {80, 50},
                 {85, 25},  {110, -100}, {111, -102}, {112, -103}, {113, -104}, {120, -115}};
    for (const auto& c : cases)
        EXPECT_EQ(TLineBreaker::PositionScore(1, c.column, 80, 1), c.score) << c.column;
    // A break inside the leading white space scores lowest wherever it stands.
    EXPECT_EQ(TLineBreaker::PositionScore(0, 60, 80, 1), -100);
}

TEST(LineBreaker, BreaksAtTheBestPointThatFits) {
    // The first part ends before the maximum, so that a second run leaves it alone; the part
    // moved is indented as a continuation.
    struct {
        const char* line;
        int maxLength;
        std::vector<std::string> lines;
    } cases[] = {
        // After then, rather than around the binary operator or the assignment.
        {"if Alpha > Beta then Gamma := Delta;",
         30,
         {"  if Alpha > Beta then", "    Gamma := Delta;"}},
        // A line of exactly the maximum length is examined.
        {"if Alpha > Beta then Gamma := Delta;",
         38,
         {"  if Alpha > Beta then", "    Gamma := Delta;"}},
        // Never next to a dot, where the spacing rules would join the line again.
        {"Value := Alpha.Beta.Gamma.Delta;", 22, {"  Value :=", "    Alpha.Beta.Gamma.Delta;"}},
        // The shallower comma does not fit: the deeper one does.
        {"Call(Alpha, Inner(Beta, Gamma), Delta);",
         32,
         {"  Call(Alpha, Inner(Beta,", "    Gamma), Delta);"}},
        // Not between a unary operator and its operand, nor in front of a binary one.
        {"X := Sign * (not LongerName) + Gamma;",
         25,
         {"  X := Sign *", "    (not LongerName) +", "    Gamma;"}},
        // Nothing fits: the first break past the maximum, which leaves the first part no
        // break point for a second run.
        {"Foo('a string literal longer than the maximum', Bar);",
         22,
         {"  Foo('a string literal longer than the maximum',", "    Bar);"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string expected = Lines({"program P;", "begin"});
        for (const std::string& line : c.lines)
            expected += line + "\r\n";
        VERIFY_FORMAT((Stages<TIndentProcedures, TLineBreaker>()), MaxLength(c.maxLength),
                      InBody(c.line), expected + Lines({"end."}));
    }
}

TEST(LineBreaker, LeavesLinesThatNeedNoBreakOrHaveNoGoodOne) {
    struct {
        const char* lines;
        int maxLength;
    } cases[] = {
        // One character shorter than the maximum.
        {"if Alpha > Beta then Gamma := Delta;", 37},
        // A comment that ends the line does not count: only the code must fit.
        {"Alpha := Beta; // a comment that runs on past the maximum", 20},
        // The only candidates would move two characters.
        {"AlphaBetaGamma(Delta);X;", 13},
        // No room to score: the maximum does not exceed the first solid token's position.
        {"  Alpha := Beta + Gamma;", 1},
        {"Alpha := Beta + Gamma;", 0},
        // Assembler lines mean something line by line.
        {"asm mov eax, 1; mov ebx, 2; mov ecx, 3 end;", 10},
        // A generic list is read as one only on one line.
        {"Use(TDictionary<TKeyType, TValueType>);", 20},
        // A comment stays with the code on both sides of it.
        {"Inc(Counter {the running total});", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        VERIFY_FORMAT(Stages<TLineBreaker>(), MaxLength(c.maxLength), InBody(c.lines),
                      InBody(c.lines));
    }
}

TEST(LineBreaker, NeverExaminesTheFirstLine) {
    const std::string source =
        Lines({"program LongName; {a comment that makes the line long}", "begin", "end."});
    VERIFY_FORMAT(Stages<TLineBreaker>(), MaxLength(20), source, source);
}

TEST(LineBreaker, CutsALongLineRepeatedly) {
    VERIFY_FORMAT(Stages<TLineBreaker>(), MaxLength(20),
                  InBody("Total := Alpha + Beta + Gamma + Delta + Epsilon + Zeta + Eta;"),
                  Lines({"program P;", "begin", "Total := Alpha +", "    Beta + Gamma +",
                         "    Delta +", "    Epsilon +", "    Zeta + Eta;", "end."}));
}

TEST(LineBreaker, ScansAVeryLongLineOnlyNearTheMaximum) {
    // Thousands of cuts of one line; every piece but the first and the last is cut at the
    // same place.
    std::string line = "X := A";
    for (int i = 0; i < 3000; ++i)
        line += " + A";
    line += ";";
    auto settings = MakeSettings(MaxLength(20));
    const std::string result = Format(InBody(line), Stages<TLineBreaker>(), *settings);
    std::string expected = "program P;\r\nbegin\r\nX := A + A + A +\r\n";
    // 3001 terms: three on the first line, four on each of the next 749, two on the last.
    for (int i = 0; i < 749; ++i)
        expected += "    A + A + A + A +\r\n";
    expected += "    A + A;\r\nend.\r\n";
    EXPECT_EQ(result, expected);
}

TEST(LineBreaker, LeavesAProgramsUsesClauseAlone) {
    const auto edit = MaxLength(20);
    for (const std::string& source :
         {Lines({"program P;", "uses Alpha, Beta, Gamma in 'gamma.pas', Delta;", "begin", "end."}),
          Lines({"program P;", "uses", "Alpha, Beta, Gamma in 'gamma.pas', Delta;", "begin",
                 "end."})})
        VERIFY_FORMAT(Stages<TLineBreaker>(), edit, source, source);
    // A unit's is cut like any other line.
    VERIFY_FORMAT(Stages<TLineBreaker>(), edit,
                  Lines({"unit U;", "interface", "uses Alpha, Beta, Gamma, Delta;",
                         "implementation", "end."}),
                  Lines({"unit U;", "interface", "uses Alpha, Beta,", "  Gamma, Delta;",
                         "implementation", "end."}));
}

TEST(LineBreaker, LeavesSwitchedOffRegionsAlone) {
    const std::string line = "Alpha := Beta + Gamma + Delta + Epsilon;";
    for (const char* off : {"//tyk:linebreaking=off", "//tyk:format=off"}) {
        const std::string source = Lines({"program P;", "begin", off, line, "end."});
        VERIFY_FORMAT(Stages<TLineBreaker>(), MaxLength(20), source, source);
    }
    // A region that starts in the middle of the line: only the part before it may be cut.
    VERIFY_FORMAT(Stages<TLineBreaker>(), MaxLength(20),
                  InBody("Alpha := Beta; {(*} Gamma := Delta; Epsilon := Zeta; {*)}"),
                  Lines({"program P;", "begin", "Alpha :=",
                         "    Beta; {(*} Gamma := Delta; Epsilon := Zeta; {*)}", "end."}));
}

TEST(LineBreaker, ContinuationLinesAreIndented) {
    VERIFY_FORMAT(
        (Stages<TLineBreaker, TIndentProcedures>()),
        [](TSettings& s) {
            s.Returns().MaxLineLength = 40;
            s.Indent().IndentationSpaces = 2;
        },
        Lines({"procedure P;", "begin", "Result := 'first part' + Middle + 'last part';", "end;"}),
        Lines({"procedure P;", "begin", "  Result := 'first part' + Middle +", "    'last part';",
               "end;"}));
}

}  // namespace
}  // namespace qm::test
