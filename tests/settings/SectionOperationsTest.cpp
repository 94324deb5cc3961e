// The operations the rules and the converter call on sections.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/Assert.h"
#include "platform/CharClass.h"
#include "settings/Settings.h"
#include "support/RecordingNotifier.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// Without a first-level indent, the spaces are level times IndentationSpaces, so level 3 with 4
// spaces gives 12. With one, level 1 takes FirstLevelIndent and each further level adds
// IndentationSpaces, so level 3 gives 1 + 2 × 4 = 9. Level 0 and negative levels give 0 in both
// modes.
TEST(SetIndent, SpacesForIndentLevel) {
    struct Case {
        std::int32_t spaces;
        bool hasFirst;
        std::int32_t first;
        std::int32_t level;
        std::int32_t expected;
    };
    const Case cases[] = {
        {4, false, 2, 0, 0}, {4, false, 2, 3, 12}, {4, false, 2, -2, 0}, {4, false, 2, 1, 4},
        {4, true, 1, 1, 1},  {4, true, 1, 3, 9},   {4, true, 1, 0, 0},   {4, true, 1, -1, 0},
    };
    TSetIndent indent;
    for (const Case& c : cases) {
        indent.IndentationSpaces = c.spaces;
        indent.HasFirstLevelIndent = c.hasFirst;
        indent.FirstLevelIndent = c.first;
        EXPECT_EQ(indent.SpacesForIndentLevel(c.level), c.expected)
            << c.spaces << " " << c.hasFirst << " " << c.first << " level " << c.level;
    }
}

// A store may hold any 32-bit number; the spaces stay in range instead of overflowing.
TEST(SetIndent, SpacesForIndentLevelStaysInRange) {
    // The products and sums are clamped rather than wrapped. Two levels of INT32_MIN stay at
    // INT32_MIN, and 1000000 × 3000 is about 3e9, which is clamped to INT32_MAX. A first level of
    // INT32_MAX plus one more level is also held at INT32_MAX, and INT32_MIN plus -4 is held at
    // INT32_MIN.
    TSetIndent indent;
    indent.IndentationSpaces = INT32_MIN;
    EXPECT_EQ(indent.SpacesForIndentLevel(2), INT32_MIN);
    indent.IndentationSpaces = 1000000;
    EXPECT_EQ(indent.SpacesForIndentLevel(3000), INT32_MAX);
    indent.HasFirstLevelIndent = true;
    indent.FirstLevelIndent = INT32_MAX;
    EXPECT_EQ(indent.SpacesForIndentLevel(2), INT32_MAX);
    indent.IndentationSpaces = -4;
    indent.FirstLevelIndent = INT32_MIN;
    EXPECT_EQ(indent.SpacesForIndentLevel(2), INT32_MIN);
}

// Only the part after the last "/" is the file name. Its last extension is replaced by BackupExt
// or OutputExt depending on the mode, and a name with no extension gets one added. The result is
// empty for bmNone, an empty name, a trailing "/", or a file name that is only an extension such
// as ".pas". A trailing dot counts as an empty extension, so "Unit1." becomes "Unit1.out".
TEST(SetFile, OutputFileName) {
    struct Case {
        TBackupMode mode;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {bmBackup, "/src/Unit1.pas", "/src/Unit1.bak"},
        {bmSeparate, "/src/Unit1.pas", "/src/Unit1.out"},
        {bmNone, "/src/Unit1.pas", ""},
        {bmSeparate, "/src/Makefile", "/src/Makefile.out"},
        {bmSeparate, "/src/", ""},
        {bmSeparate, "", ""},
        {bmSeparate, "/src/.pas", ""},
        {bmSeparate, "rel.d/Unit1", "rel.d/Unit1.out"},  // a dot in a folder is no extension
        {bmSeparate, "a.b.pas", "a.b.out"},
        {bmSeparate, "Unit1.", "Unit1.out"},
        // On this platform only "/" separates folders; "\" and ":" belong to the name.
        {bmSeparate, "C:\\src\\Unit1.pas", "C:\\src\\Unit1.out"},
        {bmSeparate, "c:Unit1.pas", "c:Unit1.out"},
    };
    TSetFile file;
    file.BackupExt = "bak";
    file.OutputExt = "out";
    for (const Case& c : cases) {
        file.BackupMode = c.mode;
        EXPECT_EQ(file.OutputFileName(c.name), c.expected) << c.mode << " " << c.name;
    }
    // Mode 7 is outside the enum. "/src/" still returns "" because the empty name is rejected
    // before the mode is looked at, while a real name reaches the mode check and throws.
    file.BackupMode = static_cast<TBackupMode>(7);
    EXPECT_EQ(file.OutputFileName("/src/"), "");  // an empty name is checked first
    try {
        file.OutputFileName("/src/Unit1.pas");
        FAIL() << "no error";
    } catch (const EQuillmarkError& e) {
        EXPECT_STREQ(e.what(), "TCodeFormatSettings.Output: bad backup mode 7");
    }
}

// Each lookup matches a whole entry ignoring case, so a prefix ("Gen") or a longer name
// ("Generated2") does not match. File and folder lists are consulted separately, and an empty name
// matches nothing.
TEST(SetFile, ExclusionsCompareWholeNamesIgnoringCase) {
    TSetFile file;
    file.ExclusionsFiles = {"Generated", "old"};
    file.ExclusionsDirs = {"Vendor"};
    EXPECT_TRUE(file.IsExcludedFile("generated"));
    EXPECT_TRUE(file.IsExcludedFile("OLD"));
    EXPECT_FALSE(file.IsExcludedFile("Generated2"));
    EXPECT_FALSE(file.IsExcludedFile("Gen"));
    EXPECT_FALSE(file.IsExcludedFile(""));
    EXPECT_TRUE(file.IsExcludedDir("vendor"));
    EXPECT_FALSE(file.IsExcludedDir("Generated"));
}

// The scope sends notifications to the recorder for as long as it lives. Since LogFileName is
// empty, ViewLog can only report that there is no log.
TEST(SetLog, ThereIsNoLogFileToView) {
    RecordingNotifier notifier;
    TNotifierScope scope(notifier);
    TSetLog log;
    EXPECT_EQ(log.LogFileName(), "");
    log.ViewLog();
    EXPECT_THAT(notifier.messages, ElementsAre("No log file found"));
}

// The built-in list holds 120 words whose ends and sample positions are pinned. The set of
// lowercased words also has 120 members, so no two words differ only in case.
TEST(SetAnyWordCaps, BuiltInWords) {
    const TStringList& words = TSetAnyWordCaps::DefaultWords();
    ASSERT_EQ(words.size(), 120u);
    EXPECT_EQ(words.front(), "True");
    EXPECT_EQ(words[59], "AsFloat");
    EXPECT_EQ(words[87], "mrOk");
    EXPECT_EQ(words.back(), "mbHelp");
    std::set<std::string> folded;
    for (const std::string& w : words)
        folded.insert(LowerCase(w));
    EXPECT_EQ(folded.size(), 120u);

    // Building the defaults must not notify anything. The section holds the built-in words sorted
    // ignoring case. FixWord returns the stored spelling for a case-insensitive match and returns
    // any other word, the empty word included, unchanged.
    RecordingNotifier notifier;
    TNotifierScope scope(notifier);
    auto settings = TSettings::Defaults();
    const TSetAnyWordCaps& caps = settings->SpecificWordCaps();
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(caps.Words.size(), 120u);
    EXPECT_TRUE(std::is_sorted(
        caps.Words.begin(), caps.Words.end(),
        [](const std::string& a, const std::string& b) { return LowerCase(a) < LowerCase(b); }));
    EXPECT_TRUE(caps.HasWord("tobject"));
    EXPECT_EQ(caps.FixWord("tobject"), "TObject");
    EXPECT_EQ(caps.FixWord("MBOK"), "mbOK");
    EXPECT_FALSE(caps.HasWord("TObjectX"));
    EXPECT_EQ(caps.FixWord("Unknown_Word"), "Unknown_Word");
    EXPECT_FALSE(caps.HasWord(""));
    EXPECT_EQ(caps.FixWord(""), "");
}

// A stored list uses the "Words" marker value, a "Words_Count" entry and numbered entries
// "Words_001" onward. Its entries replace the built-in list and are sorted ignoring case. "FOO"
// and "foo" keep their stored order, so the sort does not reorder equal entries.
TEST(SetAnyWordCaps, AStoredListReplacesTheBuiltInOne) {
    auto settings = TSettings::FromStoreText(
        "[HKEY_CURRENT_USER\\Software\\SpecificWordCaps]\n\"Words\"=\"x\"\n"
        "\"Words_Count\"=\"3\"\n\"Words_001\"=\"zeta\"\n\"Words_002\"=\"FOO\"\n"
        "\"Words_003\"=\"foo\"\n");
    const TSetAnyWordCaps& caps = settings->SpecificWordCaps();
    EXPECT_EQ(caps.Words, (TStringList{"FOO", "foo", "zeta"}));
    EXPECT_FALSE(caps.HasWord("TObject"));
    EXPECT_EQ(caps.FixWord("Foo"), "foo");  // the last equal entry wins

    // A stored empty list is a list too: no built-in words.
    auto empty = TSettings::FromStoreText(
        "[HKEY_CURRENT_USER\\Software\\SpecificWordCaps]\n\"Words\"=\"x\"\n"
        "\"Words_Count\"=\"0\"\n");
    EXPECT_TRUE(empty->SpecificWordCaps().Words.empty());
}

// The entry is split at its first semicolon, so later semicolons stay in the replacement
// ("A;B;C"). Spaces and control characters such as tab, CR and \x01 are trimmed from both halves.
// Without a semicolon, both halves are empty.
TEST(SetReplace, SplitWord) {
    struct Case {
        const char* entry;
        const char* find;
        const char* replacement;
    };
    const Case cases[] = {
        {"  Foo ; Bar  ", "Foo", "Bar"},
        {"Foo;Bar", "Foo", "Bar"},
        {"\tFoo\r;\x01"
         "Bar\n",
         "Foo", "Bar"},
        {"A;B;C", "A", "B;C"},
        {"NoSemicolon", "", ""},
        {";Bar", "", "Bar"},
        {"Foo;  ", "Foo", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        auto [find, replacement] = TSetReplace::SplitWord(c.entry);
        EXPECT_EQ(find, c.find) << c.entry;
        EXPECT_EQ(replacement, c.replacement) << c.entry;
    }
}

// Entries whose find half is empty are dropped: "junk" has no semicolon and ";Empty" has nothing
// before it. That leaves three pairs, and FindWords and ReplaceWords stay aligned by index.
// Lookups ignore case, and ReplacementFor uses the first matching entry, so "FOO" maps to "Bar"
// rather than "Second". A word with no entry comes back unchanged.
TEST(SetReplace, ReplaceListsAndLookups) {
    auto settings = TSettings::FromStoreText(
        "[HKEY_CURRENT_USER\\Software\\Replace]\n\"Enabled\"=\"1\"\n\"Words\"=\"x\"\n"
        "\"Words_Count\"=\"5\"\n\"Words_001\"=\" Foo ; Bar \"\n\"Words_002\"=\"junk\"\n"
        "\"Words_003\"=\";Empty\"\n\"Words_004\"=\"A;B;C\"\n\"Words_005\"=\"foo;Second\"\n");
    const TSetReplace& replace = settings->Replace();
    EXPECT_TRUE(replace.Enabled);
    EXPECT_EQ(replace.FindWords, (TStringList{"Foo", "A", "foo"}));
    EXPECT_EQ(replace.ReplaceWords, (TStringList{"Bar", "B;C", "Second"}));
    EXPECT_TRUE(replace.HasWord("FOO"));
    EXPECT_EQ(replace.ReplacementFor("FOO"), "Bar");  // the first match, as stored
    EXPECT_EQ(replace.ReplacementFor("a"), "B;C");
    EXPECT_FALSE(replace.HasWord("junk"));
    EXPECT_EQ(replace.ReplacementFor("junk"), "junk");

    // A section that was never loaded has empty lists, so every lookup misses and every word
    // passes through.
    TSetReplace none;
    EXPECT_EQ(none.ReplacementFor("Foo"), "Foo");
    EXPECT_FALSE(none.HasWord("Foo"));
}

// The Replace names are joined with ", ", an empty list gives "", and a single name has no
// separator.
TEST(SetUses, ReplaceText) {
    TSetUses uses;
    EXPECT_EQ(uses.ReplaceText(), "");
    uses.Replace = {"SysUtils"};
    EXPECT_EQ(uses.ReplaceText(), "SysUtils");
    uses.Replace = {"SysUtils", "Classes"};
    EXPECT_EQ(uses.ReplaceText(), "SysUtils, Classes");
}

}  // namespace
}  // namespace qm::test
