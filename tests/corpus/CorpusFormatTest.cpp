// The whole engine over every Pascal file of the corpus. Formatting must never change the code
// (only its layout and the letter case of words), never touch a switched-off region, and
// never crash or hang. Each check uses all cores; a file that hangs or crashes is named.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>

#include "convert/FormatEntry.h"
#include "settings/Settings.h"
#include "support/CleanOutput.h"
#include "support/CodeCompare.h"
#include "support/Corpus.h"
#include "support/Fingerprints.h"
#include "support/PascalLexer.h"
#include "support/TokenStream.h"
#include "support/WorkerConverter.h"
#include "tokens/FileReader.h"

namespace qm::test {
namespace {

const std::vector<std::string>& SourceFiles() {
    static const std::vector<std::string> files = CorpusFiles({".pas", ".pp", ".dpr"});
    return files;
}

// Files the engine refuses for their length. They are expected, so they are counted and
// listed rather than failed; any other refusal is a failure.
class TOverLimitFiles {
  public:
    // "" when the refusal was the token limit and nothing came out.
    std::string Note(const std::string& file, const std::string& error, const std::string& result) {
        static constexpr std::string_view kTooManyTokens =
            "Could not convert the unit: Too many tokens: ";
        if (error.rfind(kTooManyTokens, 0) != 0) return "not converted: " + error;
        if (!result.empty()) return "over the token limit, yet a result came out";
        std::lock_guard lock(mutex_);
        files_.push_back(file);
        return "";
    }

    void Report(std::size_t fileCount) {
        std::sort(files_.begin(), files_.end());
        ::testing::Test::RecordProperty("files", static_cast<int>(fileCount));
        ::testing::Test::RecordProperty("over_token_limit", static_cast<int>(files_.size()));
        std::cout << "[          ] " << fileCount << " files, " << files_.size()
                  << " over the token limit and left unchanged\n";
        for (const std::string& file : files_)
            std::cout << "[          ]   " << file << "\n";
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> files_;
};

void ExpectNoFailures(const std::vector<std::string>& failures) {
    constexpr std::size_t kShown = 10;
    std::string shown;
    for (std::size_t i = 0; i < std::min(failures.size(), kShown); ++i)
        shown += "\n" + failures[i];
    EXPECT_TRUE(failures.empty()) << failures.size() << " files failed; the first " << kShown << ":"
                                  << shown;
}

// The window's options, with the rules they leave off switched on as well, each set where it
// changes the most: a switched-off region must hold against all of them.
std::unique_ptr<TSettings> EveryRuleOn() {
    auto s = TSettings::Defaults();
    ApplyFormatOptions(*s, WindowStartOptions());
    TSetSpaces& spaces = s->Spaces();
    spaces.SpacesToTabs = true;
    spaces.SpacesForTab = 4;
    spaces.SpaceBeforeClassHeritage = true;
    spaces.SpacesBeforeColonVar = spaces.SpacesBeforeColonParam = spaces.SpacesBeforeColonFn = 1;
    spaces.SpacesBeforeColonClass = spaces.SpacesBeforeColonCaseLabel = 1;
    spaces.SpacesBeforeColonLabel = 1;
    TSetReturns& returns = s->Returns();
    returns.ReturnChars = rcCrLf;
    returns.RemoveReturns = returns.RemoveVarBlankLines = true;
    s->Indent().IndentBeginEnd = s->Indent().HasFirstLevelIndent = true;
    s->Indent().FirstLevelIndent = 4;
    s->Clarify().Warnings = true;
    s->SpecificWordCaps().Enabled = true;
    s->Replace().Enabled = true;
    s->Replace().Words = {"Result;QmResult", "Self;QmSelf"};
    s->Replace().BuildReplaceLists();
    TSetUses& uses = s->Uses();
    uses.RemoveEnabled = uses.FindReplaceEnabled = true;
    uses.InsertInterfaceEnabled = uses.InsertImplementationEnabled = true;
    uses.Remove = {"SysUtils"};
    uses.InsertInterface = uses.InsertImplementation = {"QmInserted"};
    uses.Find = {"Classes"};
    uses.Replace = {"QmClasses"};
    return s;
}

std::string WithoutNul(std::string text) {
    std::erase(text, '\0');
    return text;
}

// "byte 812 (line 31): expected "...", got "..."", a little of each side from just before.
std::string FirstByteDifference(const std::string& expected, const std::string& actual) {
    const std::size_t at =
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first -
        expected.begin();
    const std::size_t from = at > 20 ? at - 20 : 0;
    const auto line = std::count(expected.begin(), expected.begin() + at, '\n') + 1;
    return "byte " + std::to_string(at) + " (line " + std::to_string(line) + "): expected \"" +
           Escaped(expected.substr(from, 60)) + "\", got \"" +
           Escaped(actual.substr(std::min(from, actual.size()), 60)) + "\"";
}

TEST(CorpusFormat, SwitchedOffFilesComeBackAsTheyWere) {
    const auto& files = SourceFiles();
    if (files.empty()) GTEST_SKIP() << "corpus not installed";
    EXPECT_GT(files.size(), 4000u);
    const auto settings = EveryRuleOn();
    TOverLimitFiles overLimit;
    auto failures = ForEachFileInParallel(files, [&](const std::string& file) -> std::string {
        const std::string input = "//tyk:format=off\n" + ReadWholeFile(file);
        std::string output, error;
        if (!ConverterFor(*settings).Convert(file, input, output, error))
            return overLimit.Note(file, error, output);
        // The writer drops NUL tokens, trims the end of the text down to its last character
        // above blank and ends it with the configured line breaks.
        std::string expected = WithoutNul(input);
        expected.erase(std::find_if(expected.rbegin(), expected.rend(),
                                    [](unsigned char c) { return c > ' '; })
                           .base(),
                       expected.end());
        expected += "\r\n";
        output = WithoutNul(std::move(output));
        return output == expected ? "" : "changed at " + FirstByteDifference(expected, output);
    });
    ExpectNoFailures(failures);
    overLimit.Report(files.size());
}

// Also checks that each output is clean (one line-ending style, no trailing blanks) and, when
// a fingerprint name is given, equal to the fingerprint recorded under it. With crLf, every
// file is first converted to CR LF line breaks.
void ExpectEveryFileKeepsItsCode(const TSettings& settings, const std::string& fingerprintName,
                                 bool crLf = false) {
    const auto& files = SourceFiles();
    if (files.empty()) GTEST_SKIP() << "corpus not installed";
    EXPECT_GT(files.size(), 4000u);
    TOverLimitFiles overLimit;
    TFingerprints fingerprints(fingerprintName);
    auto failures = ForEachFileInParallel(files, [&](const std::string& file) -> std::string {
        const std::string input = crLf ? WithCrLf(ReadWholeFile(file)) : ReadWholeFile(file);
        std::string output, error;
        if (!ConverterFor(settings).Convert(file, input, output, error))
            return overLimit.Note(file, error, output);
        if (std::string difference = FirstCodeDifference(input, output); !difference.empty())
            return difference;
        // Read again as the compiler reads it, apart from the engine's own token rules.
        if (std::string difference = FirstLexemeDifference(input, output, false, file);
            !difference.empty())
            return difference;
        if (std::string unclean = FirstUncleanLine(input, output); !unclean.empty())
            return file + ": " + unclean;
        return fingerprintName.empty() ? "" : fingerprints.Check(file, output);
    });
    ExpectNoFailures(failures);
    if (!fingerprintName.empty()) ExpectNoFailures(fingerprints.Finish());
    overLimit.Report(files.size());
}

// A unit that fails part way (here over the token limit) leaves nothing behind for the next:
// after it, a unit formats exactly as it does alone (this pair once came out differently).
TEST(CorpusFormat, AUnitAfterAFailedOneFormatsAsAlone) {
    const std::string failing =
        std::string(QUILLMARK_CORPUS_DIR) + "/packages/odata/src/sharepoint.pp";
    const std::string next =
        std::string(QUILLMARK_CORPUS_DIR) + "/packages/opencl/examples/clinfo.pp";
    if (!std::filesystem::exists(failing) || !std::filesystem::exists(next))
        GTEST_SKIP() << "corpus not installed";
    const auto settings = TSettings::Defaults();
    TWorkerConverter alone(*settings), after(*settings);
    std::string expected, actual, out, error;
    ASSERT_TRUE(alone.Convert(next, ReadWholeFile(next), expected, error)) << error;
    EXPECT_FALSE(after.Convert(failing, ReadWholeFile(failing), out, error));
    ASSERT_TRUE(after.Convert(next, ReadWholeFile(next), actual, error)) << error;
    EXPECT_EQ(actual, expected);
}

TEST(CorpusFormat, DefaultSettingsKeepTheCode) {
    ExpectEveryFileKeepsItsCode(*TSettings::Defaults(), "defaults");
}

TEST(CorpusFormat, WindowOptionsKeepTheCode) {
    auto settings = TSettings::Defaults();
    ApplyFormatOptions(*settings, WindowStartOptions());
    ExpectEveryFileKeepsItsCode(*settings, "window-options");
}

// The same files with CR LF line breaks come out clean too.
TEST(CorpusFormat, CrLfSourcesComeOutClean) {
    ExpectEveryFileKeepsItsCode(*TSettings::Defaults(), "", true);
    auto settings = TSettings::Defaults();
    ApplyFormatOptions(*settings, WindowStartOptions());
    ExpectEveryFileKeepsItsCode(*settings, "", true);
}

// The clean-output check itself: it must see what it looks for, and nothing else.
TEST(CorpusFormat, TheCleanCheckSeesWhatItLooksFor) {
    const struct {
        const char* source;
        const char* output;
        bool clean;
    } cases[] = {
        {"a\nb\n", "a\nb\n", true},
        {"a\nb\n", "a\r\nb\n", false},           // two styles from one
        {"a\r\nb\nc\r\n", "a\r\nb\nc\r\n", true},  // the source mixed them already
        {"", "x := 1; \ny;\n", false},
        {"", "x := 1;\t\r\ny;", false},
        {"", "x := 1;", true},
        {"", "x := 1; ", false},
        {"", "x := 1; // note \ny; { a \n b } (* c \n*)\n", true},
        {"", "s := 'a \n", true},  // a string left open
        {"", "asm \n mov eax, 1 \nend;\n", true},
        {"", "asm\nend;\nx; \n", false},
        {"", "{(*}a := 1; \n{*)} \nb; \n", false},
        {"", "//tyk:format=off\na := 1; \n// TYK: Format = On\nb;\n", true},
        {"", "{ a { b } c \n}\n", true},  // comments nest by default
        {"", "{$mode delphi}{ a { b } c \n}\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstUncleanLine(c.source, c.output).empty(), c.clean) << Escaped(c.output);
}

}  // namespace
}  // namespace qm::test
