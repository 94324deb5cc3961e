// Every key of every section: its default, its stored form, setting it by name, and the store
// text the writer prints for it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <type_traits>
#include <utility>

#include "platform/Assert.h"
#include "platform/CharClass.h"
#include "settings/SettingsWriter.h"
#include "settings/Settings.h"

namespace qm::test {
namespace {

using ::testing::HasSubstr;

// Each overload renders one field type the way the store text spells it: booleans as "1" or "0",
// numbers and enums as decimal, strings as they are, and lists joined with "|". Values read from
// settings can then be compared with the table's text.
std::string Text(bool v) {
    return v ? "1" : "0";
}
std::string Text(std::int32_t v) {
    return std::to_string(v);
}
std::string Text(std::uint8_t v) {
    return std::to_string(v);
}
std::string Text(const std::string& v) {
    return v;
}
template <class E>
requires std::is_enum_v<E> std::string Text(E v) {
    return std::to_string(static_cast<int>(v));
}
std::string Text(const TStringList& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i)
        s += (i ? "|" : "") + v[i];
    return s;
}

// This struct describes one key. The section is the store section name, and get reads the matching
// field through the section accessor and renders it with Text.
struct KeyCase {
    const char* section;
    const char* key;
    bool list;
    std::string def;       // "(built-in)": the built-in word list
    std::string stored;    // list entries separated by "|"
    std::string expected;  // as read back
    std::function<std::string(const TSettings&)> get;
};

// The field name is stringized as the key name, so each field must carry exactly the same name as
// its key in the store.
#define KEY(SECTION, ACC, KEY, DEF, STORED, EXPECTED)            \
    KeyCase {                                                    \
        SECTION, #KEY, false, DEF, STORED, EXPECTED,             \
            [](const TSettings& s) { return Text(s.ACC().KEY); } \
    }
#define LIST(SECTION, ACC, KEY, DEF, STORED, EXPECTED)           \
    KeyCase {                                                    \
        SECTION, #KEY, true, DEF, STORED, EXPECTED,              \
            [](const TSettings& s) { return Text(s.ACC().KEY); } \
    }

// The table is built once on first use. Some rows show how reading normalises values: LogTime
// stored as "5" reads as "1", "$4" reads as 4, a leading space in " 80" is accepted, and a stored
// word list comes back sorted ignoring case.
const std::vector<KeyCase>& AllKeys() {
    static const std::vector<KeyCase> keys = {
        KEY("Log", Log, LogLevel, "1", "2", "2"),
        KEY("Log", Log, LogPlace, "0", "3", "3"),
        KEY("Log", Log, SpecifiedDirectory, "c:\\", "/var/log", "/var/log"),
        KEY("Log", Log, ViewLogAfterRun, "0", "1", "1"),
        KEY("Log", Log, LogTime, "0", "5", "1"),
        KEY("File", File, BackupMode, "2", "0", "0"),
        KEY("File", File, SourceMode, "0", "2", "2"),
        KEY("File", File, Input, "", "src/Unit1.pas", "src/Unit1.pas"),
        KEY("File", File, BackupExt, "bak", "orig", "orig"),
        KEY("File", File, OutputExt, "out", "fmt", "fmt"),
        LIST("File", File, ExclusionsFiles, "", "Generated|Old", "Generated|Old"),
        LIST("File", File, ExclusionsDirs, "", "vendor", "vendor"),
        LIST("File", File, Extensions, "pas|pp|dpr|lpr|dpk", "pas|inc", "pas|inc"),
        KEY("File", File, MaxTokens, "100000", "250000", "250000"),
        KEY("Obfuscate", Obfuscate, Enabled, "0", "1", "1"),
        KEY("Obfuscate", Obfuscate, Caps, "1", "3", "3"),
        KEY("Obfuscate", Obfuscate, RemoveComments, "1", "0", "0"),
        KEY("Obfuscate", Obfuscate, RemoveWhiteSpace, "1", "0", "0"),
        KEY("Obfuscate", Obfuscate, RemoveIndent, "1", "0", "0"),
        KEY("Obfuscate", Obfuscate, RebreakLines, "1", "0", "0"),
        KEY("Clarify", Clarify, OnceOffs, "0", "1", "1"),
        KEY("Clarify", Clarify, Warnings, "1", "0", "0"),
        KEY("Indent", Indent, IndentationSpaces, "2", "$4", "4"),
        KEY("Indent", Indent, FirstLevelIndent, "2", "1", "1"),
        KEY("Indent", Indent, HasFirstLevelIndent, "0", "1", "1"),
        KEY("Indent", Indent, IndentGlobals, "1", "0", "0"),
        KEY("Indent", Indent, IndentClasses, "1", "0", "0"),
        KEY("Indent", Indent, IndentProcedures, "1", "0", "0"),
        KEY("Indent", Indent, IndentBeginEnd, "0", "1", "1"),
        KEY("Indent", Indent, IndentbeginEndSpaces, "1", "3", "3"),
        KEY("Indent", Indent, KeepCommentsWithCodeInProcs, "1", "0", "0"),
        KEY("Indent", Indent, KeepCommentsWithCodeInGlobals, "1", "0", "0"),
        KEY("Indent", Indent, KeepCommentsWithCodeInClassDef, "1", "0", "0"),
        KEY("Indent", Indent, BorlandCaseIndent, "1", "0", "0"),
        KEY("Indent", Indent, TryLikeBegin, "0", "1", "1"),
        KEY("Spaces", Spaces, TabsToSpaces, "1", "0", "0"),
        KEY("Spaces", Spaces, SpacesToTabs, "0", "1", "1"),
        KEY("Spaces", Spaces, SpacesPerTab, "2", "8", "8"),
        KEY("Spaces", Spaces, SpacesForTab, "2", "4", "4"),
        KEY("Spaces", Spaces, FixSpacing, "1", "0", "0"),
        KEY("Spaces", Spaces, SpaceBeforeClassHeritage, "0", "1", "1"),
        KEY("Spaces", Spaces, SpacesBeforeColonVar, "0", "1", "1"),
        KEY("Spaces", Spaces, SpacesBeforeColonParam, "0", "2", "2"),
        KEY("Spaces", Spaces, SpacesBeforeColonFn, "0", "3", "3"),
        KEY("Spaces", Spaces, SpacesBeforeColonClass, "0", "4", "4"),
        KEY("Spaces", Spaces, SpacesBeforeColonCaseLabel, "0", "5", "5"),
        KEY("Spaces", Spaces, SpacesBeforeColonLabel, "0", "6", "6"),
        KEY("Returns", Returns, RebreakLines, "1", "0", "0"),
        KEY("Returns", Returns, MaxLineLength, "90", " 80", "80"),
        KEY("Returns", Returns, NumReturnsAfterFinalEnd, "1", "0", "0"),
        KEY("Returns", Returns, RemoveBadReturns, "1", "0", "0"),
        KEY("Returns", Returns, AddGoodReturns, "1", "0", "0"),
        KEY("Returns", Returns, RemoveExpressionReturns, "0", "1", "1"),
        KEY("Returns", Returns, RemoveVarReturns, "1", "0", "0"),
        KEY("Returns", Returns, NoReturnsInProperty, "1", "0", "0"),
        KEY("Returns", Returns, RemoveProcedureDefReturns, "0", "1", "1"),
        KEY("Returns", Returns, RemoveReturns, "1", "0", "0"),
        KEY("Returns", Returns, RemoveVarBlankLines, "0", "1", "1"),
        KEY("Returns", Returns, RemoveProcHeaderBlankLines, "1", "0", "0"),
        KEY("Returns", Returns, Block, "1", "0", "0"),
        KEY("Returns", Returns, BlockBegin, "1", "2", "2"),
        KEY("Returns", Returns, Label, "1", "0", "0"),
        KEY("Returns", Returns, LabelBegin, "1", "2", "2"),
        KEY("Returns", Returns, CaseLabel, "1", "0", "0"),
        KEY("Returns", Returns, EndElse, "1", "2", "2"),
        KEY("Returns", Returns, ReturnChars, "0", "2", "2"),
        KEY("Capitalisation", Caps, Enabled, "1", "0", "0"),
        KEY("Capitalisation", Caps, ReservedWords, "1", "0", "0"),
        KEY("Capitalisation", Caps, Operators, "1", "2", "2"),
        KEY("Capitalisation", Caps, Directives, "1", "3", "3"),
        KEY("Capitalisation", Caps, Constants, "1", "0", "0"),
        KEY("Capitalisation", Caps, Types, "1", "2", "2"),
        KEY("SpecificWordCaps", SpecificWordCaps, Enabled, "1", "0", "0"),
        LIST("SpecificWordCaps", SpecificWordCaps, Words, "(built-in)", "zeta|Alpha", "Alpha|zeta"),
        KEY("Align", Align, AlignAssign, "0", "1", "1"),
        KEY("Align", Align, AlignConst, "0", "1", "1"),
        KEY("Align", Align, AlignTypedef, "0", "1", "1"),
        KEY("Align", Align, AlignVars, "0", "1", "1"),
        KEY("Align", Align, AlignComment, "0", "1", "1"),
        KEY("Align", Align, InterfaceOnly, "0", "1", "1"),
        KEY("Align", Align, MinColumn, "2", "3", "3"),
        KEY("Align", Align, MaxColumn, "60", "70", "70"),
        KEY("Align", Align, MaxVariance, "10", "12", "12"),
        KEY("Align", Align, MaxUnalignedStatements, "0", "1", "1"),
        KEY("Replace", Replace, Enabled, "0", "1", "1"),
        LIST("Replace", Replace, Words, "", "Foo;Bar|junk", "Foo;Bar|junk"),
        KEY("Uses", Uses, RemoveEnabled, "0", "1", "1"),
        KEY("Uses", Uses, InsertInterfaceEnabled, "0", "1", "1"),
        KEY("Uses", Uses, InsertImplementationEnabled, "0", "1", "1"),
        KEY("Uses", Uses, FindReplaceEnabled, "0", "1", "1"),
        LIST("Uses", Uses, Remove, "", "Dialogs", "Dialogs"),
        LIST("Uses", Uses, InsertInterface, "", "SysUtils|Classes", "SysUtils|Classes"),
        LIST("Uses", Uses, InsertImplementation, "", "Math", "Math"),
        LIST("Uses", Uses, Find, "", "Old1|Old2", "Old1|Old2"),
        LIST("Uses", Uses, Replace, "", "New", "New"),
        KEY("UI", UI, LastSettingsPage, "", "Layout", "Layout"),
    };
    return keys;
}

// This gives the Words default as held after loading: the built-in list sorted ignoring case.
std::string BuiltInWordsSorted() {
    TStringList words = TSetAnyWordCaps::DefaultWords();
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return LowerCase(a) < LowerCase(b);
    });
    return Text(words);
}

std::string DefaultOf(const KeyCase& c) {
    return c.def == "(built-in)" ? BuiltInWordsSorted() : c.def;
}

// This builds store text holding only this key. A scalar row becomes one quoted value line. A list
// row becomes a marker value, one numbered entry per "|"-separated part, and a "_Count" line. For
// example "pas|inc" gives Extensions_001=pas, Extensions_002=inc and Extensions_Count=2.
std::string StoreFor(const KeyCase& c) {
    std::string text = "[HKEY_CURRENT_USER\\Software\\" + std::string(c.section) + "]\n";
    auto value = [&text](const std::string& name, const std::string& v) {
        text += "\"" + name + "\"=\"" + v + "\"\n";
    };
    if (!c.list) {
        value(c.key, c.stored);
        return text;
    }
    value(c.key, "marker");
    int n = 0;
    // The loop condition is "<=" so the last part after the final "|" is also written. The same
    // condition means an empty stored string would produce one empty entry.
    for (std::size_t start = 0; start <= c.stored.size();) {
        std::size_t bar = std::min(c.stored.find('|', start), c.stored.size());
        char name[64];
        std::snprintf(name, sizeof name, "%s_%03d", c.key, ++n);
        value(name, c.stored.substr(start, bar - start));
        start = bar + 1;
    }
    value(std::string(c.key) + "_Count", std::to_string(n));
    return text;
}

// The table must match the declared keys exactly, with nothing missing and nothing extra, and
// there are 96 of them. std::as_const selects the const overload of Sections.
TEST(SettingsKeys, TheTableCoversEveryKeyOfEverySection) {
    std::set<std::string> tested;
    for (const KeyCase& c : AllKeys())
        tested.insert(std::string(c.section) + "." + c.key);
    std::set<std::string> declared;
    auto settings = TSettings::Unread();
    for (const TSetBase* section : std::as_const(*settings).Sections())
        for (const TSettingKey& key : section->Keys())
            declared.insert(section->SectionName() + "." + std::string(key.Name));
    EXPECT_EQ(tested, declared);
    EXPECT_EQ(declared.size(), 96u);
}

TEST(SettingsKeys, EmptyStoreGivesEveryDefault) {
    auto settings = TSettings::Defaults();
    for (const KeyCase& c : AllKeys())
        EXPECT_EQ(c.get(*settings), DefaultOf(c)) << c.section << "." << c.key;
}

// Each key alone in the store reaches its own field and no other.
TEST(SettingsKeys, EachStoredKeyReachesItsFieldOnly) {
    // Every other key must still read its default, so a key written under its name never lands in
    // a neighbouring field.
    for (const KeyCase& c : AllKeys()) {
        auto settings = TSettings::FromStoreText(StoreFor(c));
        EXPECT_EQ(c.get(*settings), c.expected) << c.section << "." << c.key;
        for (const KeyCase& other : AllKeys()) {
            if (&other == &c) continue;
            EXPECT_EQ(other.get(*settings), DefaultOf(other))
                << other.section << "." << other.key << " changed by " << c.section << "." << c.key;
        }
    }
}

// Values that cannot be stored are ignored in favour of the default: 300 overflows the byte field
// and "two" is not a number.
TEST(SettingsKeys, UnusableStoredNumbersTakeTheDefault) {
    auto settings = TSettings::FromStoreText(
        "[HKEY_CURRENT_USER\\Software\\Log]\n\"LogLevel\"=\"300\"\n"
        "[HKEY_CURRENT_USER\\Software\\Indent]\n\"IndentationSpaces\"=\"two\"\n"
        "[HKEY_CURRENT_USER\\Software\\File]\n\"BackupMode\"=\"7\"\n");
    EXPECT_EQ(settings->Log().LogLevel, 1);  // does not fit the byte field
    EXPECT_EQ(settings->Indent().IndentationSpaces, 2);
    EXPECT_EQ(settings->File().BackupMode, 7);  // fits the byte; OutputFileName rejects it
}

TEST(SettingsKeys, StoreErrorsReachTheCaller) {
    try {
        TSettings::FromStoreText(
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Returns]\n"
            "\"MaxLineLength\"=dword:00000050\n",
            "user.reg");
        FAIL() << "no error";
    } catch (const EQuillmarkError& e) {
        EXPECT_STREQ(e.what(), "Invalid data type for 'MaxLineLength' (user.reg, line 4)");
    }
}

// Each test gets its own temporary folder, named from the current clock count so runs do not share
// files, and it is removed in TearDown.
class StoreFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qm-settings-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Binary mode writes the text byte for byte, so the CRLF line ends reach the reader unchanged.
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path dir_;
};

// The store accepts CRLF line ends and lines starting with ";". Keys absent from the file keep
// their defaults, as Operators shows.
TEST_F(StoreFile, AHandWrittenStoreChangesTheValuesRead) {
    std::string path = Write("settings.reg",
                             "Windows Registry Editor Version 5.00\r\n\r\n"
                             "; my layout\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Returns]\r\n"
                             "\"MaxLineLength\"=\"100\"\r\n"
                             "\"EndElse\"=\"2\"\r\n\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Capitalisation]\r\n"
                             "\"ReservedWords\"=\"0\"\r\n");
    TSettings settings(path);
    EXPECT_EQ(settings.Returns().MaxLineLength, 100);
    EXPECT_EQ(settings.Returns().EndElse, bbJoin);
    EXPECT_EQ(settings.Caps().ReservedWords, wcUpper);
    EXPECT_EQ(settings.Caps().Operators, wcLower);

    std::string broken =
        Write("broken.reg", "[HKEY_CURRENT_USER\\Software\\Returns]\n\nMaxLineLength=80\n");
    try {
        TSettings bad(broken);
        FAIL() << "no error";
    } catch (const EQuillmarkError& e) {
        EXPECT_THAT(e.what(), HasSubstr("(" + broken + ", line 3)"));
    }
    EXPECT_TRUE(TSettings((dir_ / "missing.reg").string()) == *TSettings::Defaults());
}

// SetValue takes "Section.Key=VALUE". Section and key names ignore case, and the value is
// everything after the first "=" ("a=b"). Integers accept a sign and a 0x prefix, so -0x10 gives
// -16. Booleans accept 0, 1, true and false in any case, and byte and enum values are
// range-checked. Lists split at commas, trimmed, with empty items dropped. A failed assignment
// returns false, sets the message and leaves the default in place. Sections go by store name, so
// "Caps" is unknown.
TEST(SettingsKeys, SetValueByName) {
    struct Case {
        std::string assignment;
        std::string error;  // empty when it succeeds
        const char* setting;
        std::string expected;
    };
    const Case cases[] = {
        {"returns.maxlinelength=80", "", "Returns.MaxLineLength", "80"},
        {"Returns.MaxLineLength=-0x10", "", "Returns.MaxLineLength", "-16"},
        {"Returns.MaxLineLength=abc", "Returns.MaxLineLength expects a 32-bit integer, not 'abc'",
         "Returns.MaxLineLength", "90"},
        {"Returns.RebreakLines=false", "", "Returns.RebreakLines", "0"},
        {"Returns.RebreakLines=0", "", "Returns.RebreakLines", "0"},
        {"Align.AlignAssign=TRUE", "", "Align.AlignAssign", "1"},
        {"Align.AlignAssign=1", "", "Align.AlignAssign", "1"},
        {"Returns.RebreakLines=yes", "Returns.RebreakLines expects 0, 1, true or false, not 'yes'",
         "Returns.RebreakLines", "1"},
        {"Returns.Block=2", "", "Returns.Block", "2"},
        {"Returns.Block=3", "Returns.Block expects a number from 0 to 2, not '3'", "Returns.Block",
         "1"},
        {"Capitalisation.Types=3", "", "Capitalisation.Types", "3"},
        {"Log.LogLevel=255", "", "Log.LogLevel", "255"},
        {"Log.LogLevel=256", "Log.LogLevel expects a number from 0 to 255, not '256'",
         "Log.LogLevel", "1"},
        {"File.ExclusionsDirs= a , b,,c ", "", "File.ExclusionsDirs", "a|b|c"},
        {"File.ExclusionsDirs=", "", "File.ExclusionsDirs", ""},
        {"SpecificWordCaps.Words=zeta,Alpha", "", "SpecificWordCaps.Words", "Alpha|zeta"},
        {"UI.LastSettingsPage=a=b", "", "UI.LastSettingsPage", "a=b"},
        {"Caps.Enabled=1", "unknown settings section 'Caps'", nullptr, ""},
        {"Returns.Nope=1", "unknown setting 'Returns.Nope'", nullptr, ""},
        {"Returns.MaxLineLength", "expected Section.Key=VALUE, not 'Returns.MaxLineLength'",
         nullptr, ""},
        {"MaxLineLength=80", "expected Section.Key=VALUE, not 'MaxLineLength=80'", nullptr, ""},
    };
    for (const Case& c : cases) {
        auto settings = TSettings::Defaults();
        std::string error;
        EXPECT_EQ(settings->SetValue(c.assignment, error), c.error.empty()) << c.assignment;
        EXPECT_EQ(error, c.error) << c.assignment;
        if (!c.setting) continue;
        const KeyCase* row = nullptr;
        for (const KeyCase& k : AllKeys())
            if (std::string(k.section) + "." + k.key == c.setting) row = &k;
        ASSERT_NE(row, nullptr) << c.setting;
        EXPECT_EQ(row->get(*settings), c.expected) << c.assignment;
    }

    auto settings = TSettings::Defaults();
    std::string error;
    // Each comma item is split at its first semicolon. " junk " has none and is dropped, and "c ;
    // d;e" keeps "d;e" as its replacement.
    ASSERT_TRUE(settings->SetValue("Replace", "Words", "a;b, junk ,c ; d;e", error));
    EXPECT_EQ(settings->Replace().FindWords, (TStringList{"a", "c"}));
    EXPECT_EQ(settings->Replace().ReplaceWords, (TStringList{"b", "d;e"}));
}

// Every key away from its default, with text that needs escaping or hex form.
std::unique_ptr<TSettings> EveryKeyChanged() {
    // Every key gets a value that differs from its default. Booleans flip, bytes go to MaxValue or
    // to 0 if already there, and integers become x × 3 − 7, which never equals x. Strings gain
    // quotes, a backslash and non-ASCII bytes, and lists gain separators. KeyChanged is called
    // after each direct write so the section can update state derived from the key.
    auto settings = TSettings::Defaults();
    for (TSetBase* section : settings->Sections()) {
        for (const TSettingKey& key : section->Keys()) {
            switch (key.Kind) {
                case TKeyKind::Boolean:
                    *key.Bool = !*key.Bool;
                    break;
                case TKeyKind::Byte:
                    *key.Byte = *key.Byte == key.MaxValue ? 0 : key.MaxValue;
                    break;
                case TKeyKind::Integer:
                    *key.Int = *key.Int * 3 - 7;
                    break;
                case TKeyKind::String:
                    *key.Text += "\"q\" c:\\dir \xE4\xB8\xAD";
                    break;
                case TKeyKind::List:
                    *key.List = {"first;one", "Second, with comma", "back\\slash \"q\"", "z;y"};
                    break;
            }
            section->KeyChanged(key);
        }
    }
    // LastSettingsPage is set after the loop to a value with CR, LF and tab, which the writer
    // cannot put in a quoted string.
    settings->UI().LastSettingsPage = "two\r\nlines\ttab";
    return settings;
}

// Reading the dump must give settings equal to the original, and dumping them again must reproduce
// the same text.
TEST(SettingsWriter, DumpThenReadGivesEqualSettings) {
    std::unique_ptr<TSettings> originals[] = {TSettings::Defaults(), EveryKeyChanged()};
    for (const auto& original : originals) {
        std::string text = SettingsStoreText(*original);
        auto back = TSettings::FromStoreText(text, "dump");
        EXPECT_TRUE(*back == *original) << text;
        EXPECT_EQ(SettingsStoreText(*back), text);
        // FindWords and ReplaceWords are derived from the Words key, so they are compared directly
        // as well as through operator==.
        EXPECT_EQ(back->Replace().FindWords, original->Replace().FindWords);
        EXPECT_EQ(back->Replace().ReplaceWords, original->Replace().ReplaceWords);
    }
    auto changed = EveryKeyChanged();
    EXPECT_FALSE(*changed == *TSettings::Defaults());
    // Only the list entries with a semicolon survive the split: "Second, with comma" and the
    // backslash entry are dropped.
    EXPECT_EQ(changed->Replace().FindWords, (TStringList{"first", "z"}));
    // Equality looks at every key: one changed key is enough.
    auto one = TSettings::Defaults();
    one->Align().MaxUnalignedStatements = 1;
    EXPECT_FALSE(*one == *TSettings::Defaults());
}

// The output starts with the store header and has one section per declared section, 13 in all. A
// backslash in a value is doubled, and an empty list entry is left out, so the count is 2. The
// built-in words appear sorted, and text containing a line break is written in hex(2) form.
TEST(SettingsWriter, PrintsTheStoreFormat) {
    auto settings = TSettings::Defaults();
    settings->File().ExclusionsDirs = {"vendor", "", "gen"};
    settings->UI().LastSettingsPage = "a\nb";
    std::string text = SettingsStoreText(*settings);
    EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\n\n", 0), 0u);
    for (const char* excerpt : {
             "[HKEY_CURRENT_USER\\Software\\Log]\n\"LogLevel\"=\"1\"\n\"LogPlace\"=\"0\"\n"
             "\"SpecifiedDirectory\"=\"c:\\\\\"\n\"ViewLogAfterRun\"=\"0\"\n",
             "[HKEY_CURRENT_USER\\Software\\Capitalisation]\n\"Enabled\"=\"1\"\n",
             "\"MaxLineLength\"=\"90\"\n",
             "\"ExclusionsFiles\"=\"list\"\n\"ExclusionsFiles_Count\"=\"0\"\n",
             "\"ExclusionsDirs\"=\"list\"\n\"ExclusionsDirs_Count\"=\"2\"\n"
             "\"ExclusionsDirs_001\"=\"vendor\"\n\"ExclusionsDirs_002\"=\"gen\"\n",
             "\"Words_Count\"=\"120\"\n\"Words_001\"=\"ActivePage\"\n",
             "\"Words_120\"=\"Write\"\n",
             "\"LastSettingsPage\"=hex(2):61,00,0a,00,62,00,00,00\n",
         })
        EXPECT_THAT(text, HasSubstr(excerpt));
    std::set<std::string> sections;
    // Each section header starts a line, so every "\n[" up to the next "]" is collected as one
    // name.
    for (std::size_t at = text.find("\n["); at != std::string::npos; at = text.find("\n[", at + 1))
        sections.insert(text.substr(at + 1, text.find(']', at) - at));
    EXPECT_EQ(sections.size(), 13u);
}

}  // namespace
}  // namespace qm::test
