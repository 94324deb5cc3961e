/*
 * Tests the capitalisation, word-list and replace stages through VERIFY_FORMAT, which applies a
 * settings edit, formats the input with the given stage list and compares the result with the
 * expected text. TCapitalisation gives each word class (reserved words, operators, directives,
 * constants, types) its own TWordCase style. TSpecificWordCaps respells identifiers from a stored
 * list. TReplace swaps whole identifiers using "find;replace" pairs. kWordStages chains the three
 * in that order, and the tests check that listed spellings beat case settings and that replacement
 * text is not respelled in the same run.
 */
#include <gtest/gtest.h>

#include "rules/capitalisation/Capitalisation.h"
#include "rules/capitalisation/Replace.h"
#include "rules/capitalisation/SpecificWordCaps.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

// One word of each class, in mixed case: reserved words (program, procedure, begin, end), a
// directive in its place (stdcall), a built-in constant (nil), an operator (and) and a
// built-in type (integer).
const std::string kMixed = Lines(
    {"pROGRAM p;", "procedure q; sTDcall;", "begin", "  x := nIL aND iNTeger(y) + 1;", "eND;"});

// Gives all five classes one style, so each row shows that style on every class in kMixed.
// wcCapitalFirst only raises the first letter, so "sTDcall" becomes "STDcall". wcLeave must hand
// back the input unchanged.
TEST(Capitalisation, EachStyleOnEveryWordClass) {
    struct {
        TWordCase style;
        std::string expected;
    } cases[] = {
        {wcUpper, Lines({"PROGRAM p;", "PROCEDURE q; STDCALL;", "BEGIN",
                         "  x := NIL AND INTEGER(y) + 1;", "END;"})},
        {wcLower, Lines({"program p;", "procedure q; stdcall;", "begin",
                         "  x := nil and integer(y) + 1;", "end;"})},
        // The first letter up, the rest as written.
        {wcCapitalFirst, Lines({"PROGRAM p;", "Procedure q; STDcall;", "Begin",
                                "  x := NIL AND INTeger(y) + 1;", "END;"})},
        {wcLeave, kMixed},
    };
    for (const auto& c : cases) {
        // The rows share one test name, so the style's number tells a failing row apart.
        SCOPED_TRACE(static_cast<int>(c.style));
        VERIFY_FORMAT(
            Stages<TCapitalisation>(),
            [&](TSettings& s) {
                TSetCaps& caps = s.Caps();
                // The chained assignment gives every class the same style in a single statement.
                caps.ReservedWords = caps.Operators = caps.Directives = caps.Constants =
                    caps.Types = c.style;
            },
            kMixed, c.expected);
    }
}

// Each class gets a different style, so a word cased by the wrong class's setting shows up. "nIL"
// survives under wcLeave for constants, "aND" drops to "and" under wcLower for operators, and
// "sTDcall" becomes "STDcall" under wcCapitalFirst.
TEST(Capitalisation, EachClassFollowsItsOwnSetting) {
    VERIFY_FORMAT(
        Stages<TCapitalisation>(),
        [](TSettings& s) {
            TSetCaps& caps = s.Caps();
            caps.ReservedWords = wcUpper;
            caps.Operators = wcLower;
            caps.Directives = wcCapitalFirst;
            caps.Constants = wcLeave;
            caps.Types = wcUpper;
        },
        kMixed,
        Lines({"PROGRAM p;", "PROCEDURE q; STDcall;", "BEGIN", "  x := nIL and INTEGER(y) + 1;",
               "END;"}));
}

// Under kDefaults the words become lower case. String literals, brace and line comments, and the
// lines between the caps=off and caps=on markers keep their spelling. The markers themselves are
// left as written.
TEST(Capitalisation, LeavesStringsCommentsAndSwitchedOffWordsAlone) {
    // Directive words used as identifiers (read, name) keep their spelling too.
    VERIFY_FORMAT(
        Stages<TCapitalisation>(), kDefaults,
        Lines({"BEGIN", "  S := 'BEGIN'; { BEGIN } // END", "  F.rEAD(NAME);", "  //tyk:caps=off",
               "  IF X THEN", "  //tyk:caps=on", "  IF X THEN", "END."}),
        Lines({"begin", "  S := 'BEGIN'; { BEGIN } // END", "  F.rEAD(NAME);", "  //tyk:caps=off",
               "  IF X THEN", "  //tyk:caps=on", "  if X then", "end."}));
    // Off under obfuscation, and when switched off in the settings.
    for (auto edit : {TSettingsEdit([](TSettings& s) { s.Obfuscate().Enabled = true; }),
                      TSettingsEdit([](TSettings& s) { s.Caps().Enabled = false; })})
        VERIFY_FORMAT(Stages<TCapitalisation>(), edit, "BEGIN END.", "BEGIN END.\r\n");
}

// Holds the three-stage instantiation, not its result, so each call builds a fresh list:
// capitalisation, then word list, then replace.
const auto kWordStages = Stages<TCapitalisation, TSpecificWordCaps, TReplace>;

// Listed words win only where a word is used as an identifier. tobject becomes TObject, TRUE
// becomes True, MROK becomes mrOk, and the parameter type widestring becomes WideString. rEAD in
// the property and the variable type WIDESTRING follow the default case settings instead and
// become lower case.
TEST(SpecificWordCaps, ListedSpellingsWinOverCaseSettings) {
    VERIFY_FORMAT(kWordStages(), kDefaults,
                  Lines({
                      "unit U;",
                      "interface",
                      "type",
                      "  TFoo = class(tobject)",
                      "    property X: Integer rEAD FX;",  // a directive: case setting
                      "  end;",
                      "var",
                      "  S: WIDESTRING;",  // the type of a variable: case setting
                      "procedure Q(A: widestring);",
                      "implementation",
                      "procedure Q(A: widestring);",
                      "begin",
                      "  x.rEAD;",  // a directive word as an identifier: the list
                      "  showmessage(WIDESTRING(A));",
                      "  Flag := TRUE or false;",
                      "  if MROK = 1 then;",
                      "end;",
                      "end.",
                  }),
                  Lines({
                      "unit U;",
                      "interface",
                      "type",
                      "  TFoo = class(TObject)",
                      "    property X: integer read FX;",
                      "  end;",
                      "var",
                      "  S: widestring;",
                      "procedure Q(A: WideString);",
                      "implementation",
                      "procedure Q(A: WideString);",
                      "begin",
                      "  x.Read;",
                      "  ShowMessage(WideString(A));",
                      "  Flag := True or False;",
                      "  if mrOk = 1 then;",
                      "end;",
                      "end.",
                  }));
}

// Keeps the counts of a run, which end with it.
struct TCountingWordCaps : TSpecificWordCaps {
    // Static, so the test can read the values after Format returns without reaching the stage
    // object.
    static inline std::int32_t count;
    static inline std::string last;
    // Copies the counters after the base hook has run, so they hold what the base class left at
    // the end of the run.
    void AfterRun() override {
        TSpecificWordCaps::AfterRun();
        count = ChangeCount;
        last = LastChange;
    }
};

// "TObject" is already spelled as listed, and "Free" is not respelled, so the first run counts 1.
// The second run respells showmessage, tobject and mrok and counts 3, not 4, so the count starts
// again with each run.
TEST(SpecificWordCaps, CountsRespellingsOnly) {
    auto settings = MakeSettings();
    Format("x := tobject; y := TObject; z := Free;", Stages<TCountingWordCaps>(), *settings);
    EXPECT_EQ(TCountingWordCaps::count, 1);
    // LastChange holds the old and new spelling joined by " - ".
    EXPECT_EQ(TCountingWordCaps::last, "tobject - TObject");
    Format("showmessage(tobject); mrok", Stages<TCountingWordCaps>(), *settings);
    EXPECT_EQ(TCountingWordCaps::count, 3);
    EXPECT_EQ(TCountingWordCaps::last, "mrok - mrOk");
}

// With a stored list, a later entry for the same word wins, so "FOO" then "Foo" gives "Foo".
// "tobject" listed in lower case turns tObject into tobject. ShowMessage is not in this list and
// stays as written. Text inside braces and quotes keeps 'foo'.
TEST(SpecificWordCaps, UsesTheStoredListAndItsLastSpelling) {
    auto stored = [](TSettings& s) { s.SpecificWordCaps().Words = {"FOO", "Foo", "tobject"}; };
    VERIFY_FORMAT(Stages<TSpecificWordCaps>(), stored, "foo FOO tObject ShowMessage {foo} 'foo'",
                  "Foo Foo tobject ShowMessage {foo} 'foo'\r\n");
    // With the stage switched off, even a word the default list would respell is kept.
    VERIFY_FORMAT(
        Stages<TSpecificWordCaps>(), [](TSettings& s) { s.SpecificWordCaps().Enabled = false; },
        "tobject", "tobject\r\n");
}

// Matching ignores case, so foo and FOO both change. Food is not a whole match and stays. Both
// halves of Foo.Foo are replaced. The first pair for Foo wins over "Foo;Other". The blanks around
// " Baz ; Qux.Quux " are trimmed, so baz becomes Qux.Quux.
TEST(Replace, WholeIdentifiersOnly) {
    auto fooBar = [](TSettings& s) {
        s.Replace().Enabled = true;
        s.Replace().Words = {"Foo;Bar", "Foo;Other", " Baz ; Qux.Quux "};
        // Each edit fills Words and then calls BuildReplaceLists before formatting.
        s.Replace().BuildReplaceLists();
    };
    VERIFY_FORMAT(Stages<TReplace>(), fooBar,
                  Lines({"begin", "  foo := FOO + Foo.Foo + Food + baz;",
                         "  S := 'Foo'; { Foo } // Foo", "end."}),
                  Lines({"begin", "  Bar := Bar + Bar.Bar + Food + Qux.Quux;",
                         "  S := 'Foo'; { Foo } // Foo", "end."}));
    // Words of the vocabulary are never replaced; off by default and under obfuscation.
    auto vocabulary = [](TSettings& s) {
        s.Replace().Enabled = true;
        s.Replace().Words = {"begin;start", "integer;int", "read;get"};
        s.Replace().BuildReplaceLists();
    };
    // begin, integer and read are words of the language, so their pairs have no effect.
    VERIFY_FORMAT(Stages<TReplace>(), vocabulary, "begin x: integer read end",
                  "begin x: integer read end\r\n");
    VERIFY_FORMAT(
        Stages<TReplace>(),
        [&](TSettings& s) {
            // Reuses the working pairs, so the output being "foo" shows only the second setting
            // switches the stage off.
            fooBar(s);
            s.Obfuscate().Enabled = true;
        },
        "foo", "foo\r\n");
}

// The first foo is replaced by "tobject" after the word list has run, so it stays lower case. The
// written tobject becomes TObject. The foo after the findreplace=off marker is kept.
TEST(Replace, ComesAfterTheWordList) {
    // The replacement is written as listed, not respelled by the word list (a second run
    // would respell it).
    VERIFY_FORMAT_UNSTABLE(
        kWordStages(),
        [](TSettings& s) {
            s.Replace().Enabled = true;
            s.Replace().Words = {"foo;tobject"};
            s.Replace().BuildReplaceLists();
        },
        "foo tobject //tyk:findreplace=off\r\nfoo",
        "tobject TObject //tyk:findreplace=off\r\nfoo\r\n");
}

}  // namespace
}  // namespace qm::test
