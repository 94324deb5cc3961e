// The settings sources: the registry source over the store, the abstract operations, and how the
// settings object walks a source.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "platform/Assert.h"
#include "platform/FileSystem.h"
#include "settings/RegistrySettings.h"
#include "settings/Settings.h"
#include "support/RecordingNotifier.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs the action and returns the text of the EAssertionFailed it throws, or "(no assertion)" when
// it returns normally; any other exception passes through to the test.
std::string AssertionOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EAssertionFailed& e) {
        return e.what();
    }
    return "(no assertion)";
}

// Builds a store holding one key, Software\SpecificWordCaps under HKEY_CURRENT_USER, with the
// given value lines beneath it; "test.reg" is the name handed to Parse along with the text.
TRegStore WordsStore(const std::string& valueLines) {
    return TRegStore::Parse("[HKEY_CURRENT_USER\\Software\\SpecificWordCaps]\n" + valueLines,
                            "test.reg");
}

// A list is read only when its marker value ("Words") is present and not empty; then the count and
// the entries named with the number padded to three digits decide it, and the list is replaced
// even when it ends up empty.
TEST(RegistrySource, ReadsListsByMarkerCountAndNumberedEntries) {
    struct Case {
        const char* name;
        std::string lines;
        bool found;
        std::vector<std::string> list;  // the list starts as {"old"}
    };
    const Case cases[] = {
        {"entry missing",
         "\"Words\"=\"x\"\n\"Words_Count\"=\"2\"\n\"Words_001\"=\"Foo\"\n",
         true,
         {"Foo"}},
        {"count 0", "\"Words\"=\"x\"\n\"Words_Count\"=\"0\"\n\"Words_001\"=\"Foo\"\n", true, {}},
        {"count not a number", "\"Words\"=\"x\"\n\"Words_Count\"=\"two\"\n", true, {}},
        {"no marker", "\"Words_Count\"=\"1\"\n\"Words_001\"=\"Foo\"\n", false, {"old"}},
        {"empty marker",
         "\"Words\"=\"\"\n\"Words_Count\"=\"1\"\n\"Words_001\"=\"Foo\"\n",
         false,
         {"old"}},
        {"gaps, empties and odd names skipped",
         "\"Words\"=\"x\"\n\"Words_Count\"=\"4\"\n\"words_003\"=\"C\"\n\"Words_001\"=\"A\"\n"
         "\"Words_002\"=\"\"\n\"Words_4\"=\"no\"\n\"Words_0004\"=\"no\"\n\"Words_005\"=\"no\"\n",
         true,
         {"A", "C"}},
        // Far more entries counted than stored: the same entries, found without counting up.
        {"huge count",
         "\"Words\"=\"x\"\n\"Words_Count\"=\"999999999\"\n\"Words_1000\"=\"D\"\n"
         "\"Words_001\"=\"A\"\n\"Words_0002\"=\"no\"\n\"Words_5\"=\"no\"\n\"Other_002\"=\"no\"\n",
         true,
         {"A", "D"}},
    };
    // Each case parses a fresh store, so no case sees another's values.
    for (const Case& c : cases) {
        TRegStore store = WordsStore(c.lines);
        // The root opens "\Software", so the section "SpecificWordCaps" reads the key built by
        // WordsStore.
        TSettingsInputRegistry root(store, "\\Software");
        auto section = root.ExtractSection("SpecificWordCaps");
        TStringList list = {"old"};
        // The result says whether the marker was found; when it was not, the list keeps its "old"
        // entry untouched. In the gaps case the count 4 takes Words_001 "A", skips the empty
        // Words_002, matches "words_003" despite its letter case, and finds no fourth entry in
        // "Words_4" or "Words_0004"; Words_005 lies past the count, giving {"A", "C"}.
        EXPECT_EQ(section->GetValue("Words", list), c.found) << c.name;
        EXPECT_EQ(list, c.list) << c.name;
    }
}

// Sections, tag tests and defaults of the registry source, and the assertions its constructor
// raises on a missing key path or registry.
TEST(RegistrySource, SectionsAndTags) {
    TRegStore store = TRegStore::Parse(
        "[HKEY_CURRENT_USER\\Software\\Returns]\n\"Tilde\"=\"~\"\n\"Set\"=\"x\"\n"
        "[HKEY_CURRENT_USER\\Software\\TidewrightSettings\\Returns]\n\"Set\"=\"nested\"\n",
        "test.reg");
    TSettingsInputRegistry root(store, "\\Software");
    // The root itself has no section name.
    EXPECT_EQ(root.Section(), "");
    auto top = root.ExtractSection("TidewrightSettings");
    ASSERT_NE(top, nullptr);
    // Sections extracted from the top level sit directly under the opened key.
    auto returns = top->ExtractSection("Returns");
    // "x", not "nested": the Returns section is found directly under \Software, not under the
    // TidewrightSettings key.
    EXPECT_EQ(returns->GetValue("Set"), "x");
    EXPECT_TRUE(returns->HasTag("Set"));
    EXPECT_FALSE(returns->HasTag("Tilde"));  // "~" counts as absent
    EXPECT_FALSE(returns->HasTag("Missing"));
    EXPECT_EQ(returns->GetValue("Missing"), "");
    EXPECT_EQ(returns->GetValue("Missing", "dflt"), "dflt");  // not taken for a bool
    // Any name gives a section, stored or not.
    auto none = top->ExtractSection("NoSuchSection");
    ASSERT_NE(none, nullptr);
    // A section with nothing stored gives back each default, for integers and booleans alike.
    EXPECT_EQ(none->GetValue("Set", std::int32_t{5}), 5);
    EXPECT_TRUE(none->GetValue("Set", true));

    // An empty key path and a null registry each fail with a message that names the unit and the
    // line.
    EXPECT_THAT(AssertionOf([&] { TSettingsInputRegistry bad(store, ""); }),
                StartsWith("No registry key path given (RegistrySettings, line"));
    EXPECT_THAT(AssertionOf([&] { TSettingsInputRegistry bad(nullptr, "Returns"); }),
                StartsWith("No registry given (RegistrySettings, line"));
}

// Overrides nothing, so every input operation reaches the base implementation, which asserts.
struct TBareInput : TSettingsInput {};

// Gives an empty key table and overrides neither ReadFromStream nor WriteToStream.
class TBareSection : public TSetBase {
  public:
    TBareSection() : TSetBase("Bare") {}

  protected:
    TKeyTable KeyTable() override { return {}; }
};

// Each abstract operation asserts with its own name and the derived class name; both string
// overloads of GetValue report as "GetValue(string)".
TEST(AbstractOperations, NameTheOperationAndTheClass) {
    TBareInput in;
    TStringList list;
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { in.ExtractSection("x"); }, "TSettingsInput.ExtractSection"},
        {[&] { in.HasTag("x"); }, "TSettingsInput.HasTag"},
        {[&] { in.GetValue("x"); }, "TSettingsInput.GetValue(string)"},
        {[&] { in.GetValue("x", "d"); }, "TSettingsInput.GetValue(string)"},
        {[&] { in.GetValue("x", std::int32_t{1}); }, "TSettingsInput.GetValue(integer)"},
        {[&] { in.GetValue("x", true); }, "TSettingsInput.GetValue(boolean)"},
        {[&] { in.GetValue("x", list); }, "TSettingsInput.GetValue(TStrings)"},
    };
    for (const auto& [action, operation] : cases) {
        EXPECT_THAT(AssertionOf(action),
                    StartsWith(operation +
                               " must be overridden in class TBareInput (SettingsStream, line"));
    }
    TBareSection section;
    EXPECT_THAT(
        AssertionOf([&] { section.ReadFromStream(in); }),
        StartsWith("Class TBareSection must override TSetBase.ReadFromStream (SetBase, line"));
    // Implements every output operation, so the only assertion left is the section's own missing
    // WriteToStream.
    struct TNullOutput : TSettingsOutput {
        void BeginSection(std::string_view) override {}
        void EndSection() override {}
        void WriteString(std::string_view, std::string_view) override {}
        void WriteInteger(std::string_view, std::int32_t) override {}
        void WriteBoolean(std::string_view, bool) override {}
        void WriteList(std::string_view, const TStringList&) override {}
    } output;
    EXPECT_THAT(
        AssertionOf([&] { section.WriteToStream(output); }),
        StartsWith("Class TBareSection must override TSetBase.WriteToStream (SetBase, line"));
}

// An in-memory source: section name -> values; lists are not stored.
class TMapInput : public TSettingsInput {
  public:
    using Sections = std::map<std::string, std::map<std::string, std::string>>;
    // The section map is borrowed, not owned, and must outlive this source; a nullopt section
    // stands for the top level, where every lookup finds nothing.
    TMapInput(const Sections* sections, std::optional<std::string> section)
        : sections_(sections), section_(std::move(section)) {}
    using TSettingsInput::GetValue;

    // Unlike the registry source, a name absent from the map gives null, which lets ReadFromInput
    // see a section as missing.
    std::unique_ptr<TSettingsInput> ExtractSection(std::string_view name) override {
        if (!sections_->count(std::string(name))) return nullptr;
        return std::make_unique<TMapInput>(sections_, std::string(name));
    }
    bool HasTag(std::string_view name) override { return Find(name) != nullptr; }
    std::string GetValue(std::string_view name) override { return GetValue(name, ""); }
    std::string GetValue(std::string_view name, std::string_view def) override {
        const std::string* v = Find(name);
        return v ? *v : std::string(def);
    }
    std::int32_t GetValue(std::string_view name, std::int32_t def) override {
        const std::string* v = Find(name);
        // std::stoi throws on text that is not a number; this source is only fed numbers.
        return v ? std::stoi(*v) : def;
    }
    bool GetValue(std::string_view name, bool def) override {
        const std::string* v = Find(name);
        // Any stored text other than "0" reads as true.
        return v ? *v != "0" : def;
    }
    // Lists are never stored here: the answer is always "not found" and the list is left as it
    // was.
    bool GetValue(std::string_view, TStringList&) override { return false; }

  private:
    // at() cannot fail for an extracted section, since ExtractSection only creates sections that
    // are keys of the map.
    const std::string* Find(std::string_view name) const {
        if (!section_) return nullptr;
        const auto& values = sections_->at(*section_);
        auto it = values.find(std::string(name));
        return it == values.end() ? nullptr : &it->second;
    }
    const Sections* sections_;
    std::optional<std::string> section_;
};

// The top-level section "TidewrightSettings" is not in the map, so reading stops at once with one
// message and leaves every value at the zero of TSettings::Unread, even though Returns is there.
TEST(ReadFromInput, WithoutTopLevelSectionEverythingStaysZero) {
    TMapInput::Sections sections = {{"Returns", {{"MaxLineLength", "70"}}}};
    TMapInput source(&sections, std::nullopt);
    RecordingNotifier notifier;
    TNotifierScope scope(notifier);
    auto settings = TSettings::Unread();
    settings->ReadFromInput(source);
    EXPECT_THAT(notifier.messages, ElementsAre("No settings found"));
    EXPECT_TRUE(*settings == *TSettings::Unread());
    EXPECT_EQ(settings->Returns().MaxLineLength, 0);
    EXPECT_EQ(settings->File().BackupExt, "");
    EXPECT_TRUE(settings->SpecificWordCaps().Words.empty());
}

// Every section the settings read is present except Capitalisation, which is reported once and
// left at its zero values.
TEST(ReadFromInput, ReadsEverySectionFoundAndReportsTheOthers) {
    TMapInput::Sections sections;
    for (const char* name :
         {"TidewrightSettings", "Log", "File", "Obfuscate", "Clarify", "Indent", "Spaces",
          "Returns", "SpecificWordCaps", "Align", "Replace", "Uses", "UI"})
        sections[name];
    sections["Returns"]["MaxLineLength"] = "70";
    TMapInput source(&sections, std::nullopt);
    RecordingNotifier notifier;
    TNotifierScope scope(notifier);
    auto settings = TSettings::Unread();
    settings->ReadFromInput(source);
    EXPECT_THAT(notifier.messages,
                ElementsAre("Skipping section Capitalisation as it was not found"));
    EXPECT_EQ(settings->Returns().MaxLineLength, 70);
    // Not stored, so the default given while reading applies, not the zero of an unread object.
    EXPECT_EQ(settings->Returns().NumReturnsAfterFinalEnd, 1);
    EXPECT_EQ(settings->Caps().ReservedWords, wcUpper);  // zero, not the default wcLower
    EXPECT_FALSE(settings->Caps().Enabled);
}

// The store source gives a section for any name, so reading the defaults reports nothing and the
// capitalisation defaults apply.
TEST(ReadFromInput, TheStoreSourceAlwaysHasEverySection) {
    RecordingNotifier notifier;
    TNotifierScope scope(notifier);
    auto settings = TSettings::Defaults();
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(settings->Caps().ReservedWords, wcLower);
}

// Sets an environment variable, or unsets it when the value is null, for the object's lifetime,
// and on destruction puts back the earlier value or its absence.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    // Empty when the variable was not set before.
    std::optional<std::string> old_;
};

// A non-empty QUILLMARK_SETTINGS wins; an empty one counts as unset; XDG_CONFIG_HOME is used only
// when it is absolute, else HOME/.config is used.
TEST(UserStoreFile, FollowsTheLocationRule) {
    struct Case {
        const char* settings;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/etc/qm.reg", "/cfg", "/home/u", "/etc/qm.reg"},
        {nullptr, "/cfg", "/home/u", "/cfg/quillmark/settings.reg"},
        {"", "/cfg", "/home/u", "/cfg/quillmark/settings.reg"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/quillmark/settings.reg"},
        {nullptr, "relative", "/home/u", "/home/u/.config/quillmark/settings.reg"},
    };
    for (const Case& c : cases) {
        // The three guards are destroyed at the end of each iteration, so every case starts from
        // the test's own environment.
        EnvVar a("QUILLMARK_SETTINGS", c.settings), b("XDG_CONFIG_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(TSettings::UserStoreFile(), c.expected);
    }
}

// The sixth field of the matching uid line is the home folder; comment lines, lines with too few
// fields, an empty home field and an absent uid all give "". Uid 10000 must not match the line for
// 1000.
TEST(UserStoreFile, WithoutHomeThePasswordFileGivesTheFolder) {
    const std::string passwd =
        "root:x:0:0:root:/root:/bin/bash\n"
        "# a comment line\n"
        "short:x:7\n"
        "ann:x:1000:1000:Ann,,,:/home/ann:/bin/sh\n"
        "bob:x:10000:10000::/srv/bob\n"
        "nohome:x:1001:1001:::/bin/false";
    const std::pair<unsigned, std::string> cases[] = {
        {0, "/root"}, {1000, "/home/ann"}, {10000, "/srv/bob"}, {1001, ""}, {7, ""}, {100, ""}};
    for (const auto& [uid, home] : cases) EXPECT_EQ(fs::HomeFolderInPasswd(passwd, uid), home) << uid;
    EXPECT_EQ(fs::HomeFolderInPasswd("", 0), "");

    // With all three variables unset, the folder comes from the user's password entry; when that
    // gives none, there is no store file name at all.
    EnvVar a("QUILLMARK_SETTINGS", nullptr), b("XDG_CONFIG_HOME", nullptr), h("HOME", nullptr);
    const std::string home = fs::HomeFolderOfUser();
    EXPECT_EQ(TSettings::UserStoreFile(),
              home.empty() ? std::string() : home + "/.config/quillmark/settings.reg");
}

TEST(UserStoreFile, TheDefaultConstructorReadsIt) {
    // The steady clock's tick count makes the folder name unique to this run.
    auto dir =
        std::filesystem::temp_directory_path() /
        ("qm-user-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir / "quillmark");
    std::ofstream(dir / "quillmark" / "settings.reg")
        << "[HKEY_CURRENT_USER\\Software\\Returns]\n\"MaxLineLength\"=\"66\"\n";
    {
        // With QUILLMARK_SETTINGS unset, XDG_CONFIG_HOME=dir leads to dir/quillmark/settings.reg,
        // which holds 66.
        EnvVar a("QUILLMARK_SETTINGS", nullptr), b("XDG_CONFIG_HOME", dir.c_str());
        EXPECT_EQ(TSettings().Returns().MaxLineLength, 66);
    }
    {
        EnvVar a("QUILLMARK_SETTINGS", (dir / "absent.reg").c_str());
        // An explicit path to a missing store gives the defaults, 90 for MaxLineLength.
        EXPECT_EQ(TSettings().Returns().MaxLineLength, 90);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm::test
