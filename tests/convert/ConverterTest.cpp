/*
 * Tests the conversion engine in three layers. The memory converter is fed text through
 * FormatText, which collects the output, the success flag and the error callbacks. The file
 * converter is run by the FileConverterTest fixture over single files and folders, under each
 * backup mode, with a recording notifier that answers overwrite questions. The window's entry,
 * FormatFile and ApplyFormatOptions, is tested with settings stores named by QUILLMARK_SETTINGS or
 * found beside a project. Each run gets a fresh converter, while a fixture's status and error
 * lists keep growing across its runs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "convert/FileConverter.h"
#include "convert/FormatEntry.h"
#include "convert/MemoryConverter.h"
#include "platform/Assert.h"
#include "settings/Settings.h"
#include "support/RecordingNotifier.h"
#include "support/TempDir.h"
#include "support/TokenStream.h"

namespace qm::test {
namespace {

using namespace std::string_literals;

// Text of n tokens that no rule touches: a switched-off region of words and line breaks.
std::string UntouchedTokens(int n) {
    std::string text = "//tyk:format=off\n";  // two tokens
    // Each pass adds a word and a line break, two tokens, while two more still fit. For n=5 the
    // directive gives 2, one pass makes 4, and the odd n adds a final "a" for 5. For n=100000 the
    // loop adds 49999 pairs.
    for (int i = 2; i + 2 <= n; i += 2)
        text += "a\n";
    if (n % 2) text += "a";
    return text;
}

// An empty store text means the built-in defaults; any other text is parsed as a store.
std::unique_ptr<TSettings> Settings(const std::string& store = "") {
    return store.empty() ? TSettings::Defaults() : TSettings::FromStoreText(store);
}

struct TMemoryRun {
    bool ok;
    std::string out;
    std::vector<std::string> errors;
};

// A new converter per call, so a failed unit cannot affect the next call. The name "unit.pas" is
// what appears in error messages such as the token-limit one.
TMemoryRun FormatText(const std::string& text, const TSettings& settings) {
    TMemoryConverter c;
    TMemoryRun run;
    c.OnError = [&](const std::string& e) { run.errors.push_back(e); };
    c.SetSettings(&settings);
    run.ok = c.ConvertText("unit.pas", text, run.out);
    return run;
}

TEST(Converter, FinalLineBreaksFollowTheSetting) {
    // Ends with blanks, blank lines and a tab after the final end, all with CRLF breaks.
    const std::string text = "begin end.  \r\n\r\n \t\r\n";
    struct {
        int returns;
        const char* ending;
    } cases[] = {{0, "end."}, {1, "end.\r\n"}, {3, "end.\r\n\r\n\r\n"}};
    for (const auto& c : cases) {
        auto s = Settings();
        s->Returns().NumReturnsAfterFinalEnd = c.returns;
        // The switched-off region keeps every other byte, so only the handling after the final end
        // shows in the output. With 0 returns the text ends at "end." with no break, and with 3 it
        // gets three CRLFs.
        std::string in = "//tyk:format=off\r\n" + text;
        TMemoryRun run = FormatText(in, *s);
        ASSERT_TRUE(run.ok);
        EXPECT_EQ(run.out, "//tyk:format=off\r\nbegin " + std::string(c.ending)) << c.returns;
    }
}

TEST(Converter, AStringLeftOpenAtTheEndKeepsItsBlanks) {
    // The blanks are part of the string as the compiler reads it; only those after it go.
    auto s = Settings();
    s->Returns().NumReturnsAfterFinalEnd = 1;
    // The string is never closed, so its blanks belong to it and stay. The one break added is CRLF
    // because the text has no break of its own, as in CleanLineEnds' third case.
    TMemoryRun run = FormatText("X := 'open  ", *s);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.out, "X := 'open  \r\n");
    run = FormatText("X := 'closed'  \r\n  ", *s);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.out, "X := 'closed'\r\n");
}

TEST(Converter, TokenLimitAllowsExactlyOneHundredThousand) {
    auto s = Settings();
    // UntouchedTokens(100000) is exactly at the default limit and must pass with no error; one
    // more token fails with a single report.
    TMemoryRun atLimit = FormatText(UntouchedTokens(100000), *s);
    EXPECT_TRUE(atLimit.ok);
    EXPECT_TRUE(atLimit.errors.empty());
    TMemoryRun over = FormatText(UntouchedTokens(100001), *s);
    EXPECT_FALSE(over.ok);
    ASSERT_EQ(over.errors.size(), 1u);
    EXPECT_EQ(over.errors[0],
              "Could not convert the unit: Too many tokens: unit.pas has more than 100000 (the "
              "setting File.MaxTokens raises the limit)");
    // The converter is usable again after a failed unit.
    EXPECT_TRUE(FormatText("//tyk:format=off\nx", *s).ok);
    // The limit is a setting.
    s->File().MaxTokens = 100001;
    // Raising MaxTokens lets the 100001-token text through, and lowering it to 10 rejects 11
    // tokens.
    EXPECT_TRUE(FormatText(UntouchedTokens(100001), *s).ok);
    s->File().MaxTokens = 10;
    EXPECT_FALSE(FormatText(UntouchedTokens(11), *s).ok);
}

// A NUL byte is dropped, but never lets its neighbours run together into another word or symbol.
TEST(Converter, DropsNulBytes) {
    auto s = Settings();
    // The s suffix keeps the embedded NUL in each input; a plain literal would end the std::string
    // at it.
    const struct {
        std::string in, out;
    } cases[] = {
        {"a\0b"s, "a b"},          {"a\0\0b"s, "a b"},  {":\0="s, ": ="},
        {"a \0b"s, "a b"},         {"a\0 b"s, "a b"},    {"a\0\r\nb"s, "a\r\nb"},
        {"'x\0y'"s, "'x\0y'"s},  // inside a string it is the string's own
    };
    for (const auto& c : cases) {
        // The directive line sets LF as the file's style, so the output ends with one LF added
        // after the last line.
        TMemoryRun run = FormatText("//tyk:format=off\n" + c.in, *s);
        EXPECT_EQ(run.out, "//tyk:format=off\n" + c.out + "\n") << Escaped(c.in);
    }
}

// Output lines end without blanks, and every line break the engine adds takes the file's own
// style; asm blocks and switched-off regions keep their bytes.
TEST(Converter, CleanLineEnds) {
    // Inputs use LF, CR only, and no break at all; the last gets CRLF. In the asm case the blanks
    // after "asm" and "nop" are kept, and in the braces case "x := 1;  " keeps its blanks and
    // "{*)}" stays unindented.
    auto s = Settings();
    const struct {
        std::string in, out;
    } cases[] = {
        {"program P;  \nbegin x := 1;\t\nend. \n", "program P;\n\nbegin\n  x := 1;\nend.\n"},
        {"program P;\rbegin x := 1; end.", "program P;\r\rbegin\r  x := 1;\rend.\r"},
        {"program P; begin x := 1; end.", "program P;\r\n\r\nbegin\r\n  x := 1;\r\nend.\r\n"},
        {"program P;\nbegin\n  asm \n    nop \n  end;\nend.\n",
         "program P;\n\nbegin\n  asm \n    nop \n  end;\nend.\n"},
        {"program P;\nbegin\n{(*}\n  x := 1;  \n{*)}\nend.\n",
         "program P;\n\nbegin\n  {(*}\n  x := 1;  \n{*)}\nend.\n"},
    };
    for (const auto& c : cases) {
        TMemoryRun run = FormatText(c.in, *s);
        EXPECT_EQ(Escaped(run.out), Escaped(c.out)) << Escaped(c.in);
    }
}

TEST(Converter, FinishRunCountsFiles) {
    TTempDir dir;
    dir.Write("A.pas", "begin end.");
    dir.Write("B.pas", "begin end.");
    auto s = Settings();
    // smDirectory over a folder with two sources; the last status line reports the count.
    s->File().SourceMode = smDirectory;
    s->File().Input = dir.Path();
    TFileConverter c;
    std::vector<std::string> status;
    c.OnStatusMessage = [&](const std::string& m) { status.push_back(m); };
    c.SetSettings(s.get());
    c.Convert();
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), "Finished processing 2 files");
}

TEST(Converter, AbstractOperationsNameTheClass) {
    // TBare overrides nothing, so Convert reaches the base version, which throws EAssertionFailed
    // naming the derived class first. FAIL is reached only if Convert returns.
    struct TBare : TConverter {};
    TBare bare;
    try {
        bare.Convert();
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("TBare Must override TCOnverter.Convert"));
    }
}

// SetUp gives each test fresh defaults. Run may be called several times: status and errors keep
// growing, while aborted and converted hold only the last run's values.
class FileConverterTest : public ::testing::Test {
  protected:
    void SetUp() override { settings = Settings(); }

    // Runs the file converter over Input with the current settings.
    void Run(const std::string& input, TSourceMode mode = smFile) {
        settings->File().Input = input;
        settings->File().SourceMode = mode;
        // The scope routes questions and messages to notifier for this run only.
        TNotifierScope scope(notifier);
        TFileConverter c;
        c.OnStatusMessage = [&](const std::string& m) { status.push_back(m); };
        c.OnError = [&](const std::string& m) { errors.push_back(m); };
        c.SetSettings(settings.get());
        c.Convert();
        aborted = c.Aborted;
        converted = c.ConvertedCount;
    }

    TTempDir dir;
    std::unique_ptr<TSettings> settings;
    RecordingNotifier notifier;
    std::vector<std::string> status, errors;
    bool aborted = false;
    int converted = 0;
};

const std::string kSource = "program P;\nbegin\nend.\n";

// Under the default backup mode the result is written to Unit1.out and the source is only read.
TEST_F(FileConverterTest, SeparateModeWritesBesideTheSource) {
    std::string src = dir.Write("Unit1.pas", kSource);
    chmod(src.c_str(), 0444);  // read-only sources are fine when they are not replaced
    Run(src);
    EXPECT_EQ(dir.Read("Unit1.pas"), kSource);
    EXPECT_TRUE(dir.Exists("Unit1.out"));
    EXPECT_EQ(converted, 1);
}

TEST_F(FileConverterTest, InPlaceModesReplaceTheSource) {
    // bmNone replaces the source in place. The trailing blank and the extra empty line go, and the
    // file keeps its 0640 mode.
    settings->File().BackupMode = bmNone;
    std::string src = dir.Write("Unit1.pas", "//tyk:format=off\nbegin  end. \n\n");
    chmod(src.c_str(), 0640);
    Run(src);
    EXPECT_EQ(dir.Read("Unit1.pas"), "//tyk:format=off\nbegin  end.\n");
    struct stat st {};
    stat(src.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // bmBackup keeps the original bytes in Unit2.bak and writes the result under the source's
    // name.
    settings->File().BackupMode = bmBackup;
    dir.Write("Unit2.pas", kSource);
    Run(dir / "Unit2.pas");
    EXPECT_EQ(dir.Read("Unit2.bak"), kSource);
    EXPECT_TRUE(dir.Exists("Unit2.pas"));
}

TEST_F(FileConverterTest, ReadOnlySourceIsNotReplaced) {
    settings->File().BackupMode = bmNone;
    std::string src = dir.Write("Unit1.pas", kSource);
    // With bmNone a 0444 source would have to be replaced, so it is refused with one error and
    // left as it was.
    chmod(src.c_str(), 0444);
    Run(src);
    EXPECT_EQ(dir.Read("Unit1.pas"), kSource);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "File: " + src + " cannot be processed as it is read only");
}

TEST_F(FileConverterTest, InPlaceFailureRestoresTheSource) {
    settings->File().BackupMode = bmNone;
    // Big.pas is over the token limit. Empty.pas fails too, since four errors means two for each
    // file.
    const std::string tooBig = UntouchedTokens(100001);
    dir.Write("Big.pas", tooBig);
    dir.Write("Empty.pas", "");
    Run(dir.Path(), smDirectory);
    EXPECT_EQ(dir.Read("Big.pas"), tooBig);
    EXPECT_TRUE(dir.Exists("Empty.pas"));
    EXPECT_EQ(errors.size(), 4u);  // the reason and the restore, for each file
    // Index 1 relies on Big.pas's two reports coming before Empty.pas's.
    EXPECT_EQ(errors[1], "File " + (dir / "Big.pas") + " was left unchanged");
}

TEST_F(FileConverterTest, OverwriteQuestionAnswers) {
    // Every .bak already exists, so each backup raises the overwrite question; the notifier gives
    // its answers in order.
    settings->File().BackupMode = bmBackup;
    for (const char* name : {"A", "B", "C"}) {
        dir.Write(std::string(name) + ".pas", kSource);
        dir.Write(std::string(name) + ".bak", "old");
    }
    // No skips the file.
    notifier.answers = {TAnswer::No};
    Run(dir / "A.pas");
    EXPECT_EQ(notifier.questions, std::vector<std::string>{"Output/backup file " + (dir / "A.bak") +
                                                           " exists already. Remove it?"});
    EXPECT_EQ(dir.Read("A.bak"), "old");
    // All answers every later question of the run too.
    notifier.questions.clear();
    notifier.answers = {TAnswer::All};
    // A.bak is still "old", so the first file asks. All then covers B and C without another
    // question.
    Run(dir.Path(), smDirectory);
    EXPECT_EQ(notifier.questions.size(), 1u);
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(dir.Read(std::string(name) + ".bak"), kSource);
    // Abort ends the run before the next file.
    for (const char* name : {"A", "B"})
        dir.Write(std::string(name) + ".bak", "old");
    // A.bak and B.bak exist again. The first question gets Abort, so no file is converted, B.bak
    // stays "old" and the status counts 0 files.
    notifier.answers = {TAnswer::Abort};
    Run(dir.Path(), smDirectory);
    EXPECT_TRUE(aborted);
    EXPECT_EQ(dir.Read("B.bak"), "old");
    EXPECT_EQ(status.back(), "Aborted after 0 files");
}

TEST_F(FileConverterTest, DirectoryModesPickSourceFilesAndHonourExclusions) {
    settings->File().BackupMode = bmSeparate;
    dir.Write("Unit1.pas", kSource);
    dir.Write("Main.DPR", kSource);
    dir.Write("Readme.txt", "x");
    dir.Write(".Hidden.pas", kSource);
    dir.Write("Skip.pas", kSource);
    dir.Write("sub/Deep.pas", kSource);
    dir.Write("gen/Gen.pas", kSource);
    // Exclusions match regardless of case: "skip" drops Skip.pas and "GEN" drops the gen folder.
    settings->File().ExclusionsFiles = {"skip"};
    settings->File().ExclusionsDirs = {"GEN"};
    // smDirectory takes .pas and .DPR of any case, skips .txt and dot-files, and does not descend
    // into sub, hence 2.
    Run(dir.Path(), smDirectory);
    EXPECT_TRUE(dir.Exists("Unit1.out"));
    EXPECT_TRUE(dir.Exists("Main.out"));
    EXPECT_FALSE(dir.Exists("Readme.out"));
    EXPECT_FALSE(dir.Exists(".Hidden.out"));
    EXPECT_FALSE(dir.Exists("Skip.out"));
    EXPECT_FALSE(dir.Exists("sub/Deep.out"));
    EXPECT_EQ(converted, 2);
    // Removed so the tree run starts with no output files beside the sources; it finds Unit1, Main
    // and sub/Deep, while gen is excluded.
    for (const char* f : {"Unit1.out", "Main.out"})
        std::filesystem::remove(dir / f);
    Run(dir.Path(), smDirectoryTree);
    EXPECT_TRUE(dir.Exists("sub/Deep.out"));
    EXPECT_FALSE(dir.Exists("gen/Gen.out"));
    EXPECT_EQ(converted, 3);
    // In single-file mode exclusions do not apply.
    Run(dir / "Skip.pas");
    EXPECT_TRUE(dir.Exists("Skip.out"));
}

TEST_F(FileConverterTest, MissingInputAndBadModes) {
    // A missing input is a notifier message, not an error callback, and the run still finishes
    // with a count of 0.
    Run(dir / "Nope.pas");
    EXPECT_EQ(notifier.messages,
              std::vector<std::string>{"The file \"" + (dir / "Nope.pas") + "\" does not exist"});
    EXPECT_EQ(converted, 0);
    EXPECT_EQ(status.back(), "Finished processing 0 files");
    dir.Write("A.pas", kSource);
    try {
        // Mode 3 matches no source mode; Convert throws before anything is written, so no A.out
        // appears.
        Run(dir / "A.pas", static_cast<TSourceMode>(3));
        FAIL();
    } catch (const EQuillmarkError& e) {
        EXPECT_STREQ(e.what(), "TConverter.Convert: Bad file recurse type");
    }
    EXPECT_FALSE(dir.Exists("A.out"));
}

TEST(FormatEntry, ReturnsFalseOnlyWhenTheRunFails) {
    TTempDir dir;
    RecordingNotifier notifier;
    TNotifierScope scope(notifier);
    std::string store = dir.Write("store.reg", "");
    // FormatFile reads its settings from the store named here, which starts empty. A missing file
    // still returns true after one message.
    setenv("QUILLMARK_SETTINGS", store.c_str(), 1);
    EXPECT_TRUE(FormatFile(dir / "Missing.pas", WindowStartOptions()));
    EXPECT_EQ(notifier.messages.size(), 1u);

    std::string src = dir.Write("Unit1.pas", kSource);
    // The window's start options format in place with no backup; keepBackup adds Unit1.bak.
    EXPECT_TRUE(FormatFile(src, WindowStartOptions()));
    EXPECT_FALSE(dir.Exists("Unit1.bak"));  // in place, no backup
    TFormatOptions keep = WindowStartOptions();
    keep.keepBackup = true;
    EXPECT_TRUE(FormatFile(src, keep));
    EXPECT_TRUE(dir.Exists("Unit1.bak"));

    // With this store the run fails: FormatFile returns false and the source keeps its bytes.
    dir.Write("store.reg",
              "[HKEY_CURRENT_USER\\Software\\Returns]\n\"MaxLineLength\"=dword:00000050\n");
    const std::string before = dir.Read("Unit1.pas");
    EXPECT_FALSE(FormatFile(src, WindowStartOptions()));
    EXPECT_EQ(dir.Read("Unit1.pas"), before);
    unsetenv("QUILLMARK_SETTINGS");
}

// The window formats a file with its project's store when it has one, its own choices on top;
// a malformed project store is an error and leaves the file alone.
TEST(FormatEntry, UsesTheFilesProjectStore) {
    TTempDir dir;
    RecordingNotifier notifier;
    TNotifierScope scope(notifier);
    // none.reg is never written, so only the project store next to proj matters. Its colon spacing
    // shows as "x : Integer;".
    setenv("QUILLMARK_SETTINGS", (dir / "none.reg").c_str(), 1);
    dir.Write("proj/quillmark.reg",
              "[HKEY_CURRENT_USER\\Software\\Spaces]\n\"SpacesBeforeColonVar\"=\"1\"\n");
    const std::string src = dir.Write("proj/src/Unit1.pas", "unit Unit1;\ninterface\nvar x: Integer;\nimplementation\nend.\n");
    EXPECT_TRUE(FormatFile(src, WindowStartOptions()));
    EXPECT_NE(dir.Read("proj/src/Unit1.pas").find("x : Integer;"), std::string::npos)
        << dir.Read("proj/src/Unit1.pas");
    // An unparsable project store makes FormatFile fail and leave the source alone.
    dir.Write("proj/quillmark.reg", "bogus\n");
    const std::string before = dir.Read("proj/src/Unit1.pas");
    EXPECT_FALSE(FormatFile(src, WindowStartOptions()));
    EXPECT_EQ(dir.Read("proj/src/Unit1.pas"), before);
    unsetenv("QUILLMARK_SETTINGS");
}

TEST(FormatEntry, ForcesTheFixedFields) {
    auto s = Settings(
        "[HKEY_CURRENT_USER\\Software\\Obfuscate]\n\"Enabled\"=\"1\"\n"
        "[HKEY_CURRENT_USER\\Software\\Returns]\n\"RemoveReturns\"=\"1\"\n");
    TFormatOptions o = WindowStartOptions();
    o.indentSpaces = 4;
    ApplyFormatOptions(*s, o);
    EXPECT_FALSE(s->Obfuscate().Enabled);
    EXPECT_TRUE(s->Returns().RemoveReturns);  // not the window's business: kept
    EXPECT_EQ(s->Indent().IndentationSpaces, 4);
    EXPECT_FALSE(s->Indent().HasFirstLevelIndent);
    EXPECT_EQ(s->Caps().Types, wcCapitalFirst);
    EXPECT_EQ(s->Spaces().SpacesPerTab, 2);
    EXPECT_TRUE(s->Align().AlignVars);
}

}  // namespace
}  // namespace qm::test
