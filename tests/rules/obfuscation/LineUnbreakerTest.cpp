#include <gtest/gtest.h>

#include "rules/obfuscation/LineRebreaker.h"
#include "rules/obfuscation/LineUnbreaker.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

const TSettingsEdit kObfuscate = [](TSettings& s) { s.Obfuscate().Enabled = true; };

TEST(LineUnbreaker, JoinsLinesButNotAfterSlashComments) {
    struct {
        std::string source, expected;
    } cases[] = {
        {Lines({"begin", "X;", "", "end;"}), "begin X; end;\r\n"},
        // A blank on either side takes the line break's place.
        {Lines({"A; ", "B;", "  C;"}), "A; B;  C;\r\n"},
        {Lines({"A; // one", "B; { two", "three }", "C;"}),
         Lines({"A; // one", "B; { two three } C;"})},
        {Lines({"// one", "", "B;"}), Lines({"// one", " B;"})},
        // A string left open ends at the end of its line.
        {Lines({"X := 'a'';", "Y;"}), Lines({"X := 'a'';", "Y;"})},
        // Switched-off regions and asm blocks keep their lines.
        {Lines({"A;", "{(*}", "X;", "{*)}", "B;"}), Lines({"A; {(*}", "X;", "{*)}", "B;"})},
        {Lines({"asm", "  NOP", "  NOP", "end;", "B;"}),
         Lines({"asm", "  NOP", "  NOP", "end; B;"})},
    };
    for (const auto& c : cases)
        VERIFY_FORMAT(Stages<TLineUnbreaker>(), kObfuscate, c.source, c.expected);
    VERIFY_FORMAT(
        Stages<TLineUnbreaker>(),
        [](TSettings& s) {
            s.Obfuscate().Enabled = true;
            s.Obfuscate().RebreakLines = false;
        },
        Lines({"A;", "B;"}), Lines({"A;", "B;"}));
}

TEST(LineRebreaker, BreaksBeforeATokenThatWouldPassTheLimit) {
    const auto limit = [](int max) {
        return [max](TSettings& s) {
            s.Obfuscate().Enabled = true;
            s.Returns().MaxLineLength = max;
        };
    };
    // A line holds at most MaxLineLength - 1 characters after a line break that was there
    // (the count starts at 1), MaxLineLength after an inserted one; so not stable.
    VERIFY_FORMAT_UNSTABLE(Stages<TLineRebreaker>(), limit(10), "aaaa bbbb cccc dddd",
                           Lines({"aaaa bbbb", " cccc dddd"}));
    // A token exactly filling the line stays on it.
    VERIFY_FORMAT(Stages<TLineRebreaker>(), limit(10), "aaaa bbbb", "aaaa bbbb\r\n");
    VERIFY_FORMAT(Stages<TLineRebreaker>(), limit(9), "aaaa bbbb", Lines({"aaaa", "bbbb"}));
    // A token longer than a line stands alone; comments are not counted; existing line
    // breaks restart the count.
    VERIFY_FORMAT(Stages<TLineRebreaker>(), limit(6), "a 'long string' b",
                  Lines({"a", "'long string'", " b"}));
    VERIFY_FORMAT(Stages<TLineRebreaker>(), limit(11), "aaaa {a long comment} bbbb",
                  "aaaa {a long comment} bbbb\r\n");
    VERIFY_FORMAT(Stages<TLineRebreaker>(), limit(10), Lines({"aaaa bbbb", "aaaa bbbb"}),
                  Lines({"aaaa bbbb", "aaaa bbbb"}));
    // Never between the parts of what a compiler reads as one lexeme.
    VERIFY_FORMAT(Stages<TLineRebreaker>(), limit(1), "x:=a..b+%01+&mod",
                  Lines({"x", ":=", "a", "..", "b", "+", "%01", "+", "&mod"}));
    // Nor after a "^" that touches a word: where an operand may start the compiler reads the
    // line break as a control character.
    VERIFY_FORMAT(Stages<TLineRebreaker>(), limit(1), "P=^Name;",
                  Lines({"P", "=^Name", ";"}));
}

TEST(LineRebreaker, NeedsObfuscationAndRebreakLines) {
    const std::string source = "aaaa bbbb cccc dddd";
    VERIFY_FORMAT(
        Stages<TLineRebreaker>(), [](TSettings& s) { s.Returns().MaxLineLength = 10; }, source,
        source + "\r\n");
    VERIFY_FORMAT(
        Stages<TLineRebreaker>(),
        [](TSettings& s) {
            s.Obfuscate().Enabled = true;
            s.Returns().MaxLineLength = 10;
            s.Returns().RebreakLines = false;
        },
        source, source + "\r\n");
}

}  // namespace
}  // namespace qm::test
