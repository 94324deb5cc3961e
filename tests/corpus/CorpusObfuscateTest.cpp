// Obfuscation over every Pascal file of the corpus: comments, layout and letter case may change,
// the code and the compiler directives may not; nothing may crash or hang.

#include <gtest/gtest.h>

#include <memory>

#include "convert/MemoryConverter.h"
#include "settings/Settings.h"
#include "support/CleanOutput.h"
#include "support/CodeCompare.h"
#include "support/Corpus.h"
#include "support/Fingerprints.h"
#include "support/PascalLexer.h"
#include "support/RecordingNotifier.h"
#include "support/TokenStream.h"
#include "tokens/FileReader.h"

namespace qm::test {
namespace {

// The compiler directives of a text, without their white space.
std::vector<std::string> Directives(const std::string& text) {
    std::vector<std::string> directives;
    if (text.empty()) return directives;
    for (const TTokenValue& t : Tokenise(text)) {
        if (t.Type != ttComment || !t.Text.starts_with("{$")) continue;
        std::string& d = directives.emplace_back();
        for (char c : t.Text)
            if (static_cast<unsigned char>(c) > ' ') d += c;
    }
    return directives;
}

// Empty when both texts hold the same code and the same directives; other comments may go
// unless they are to be kept.
std::string FirstDifference(const std::string& before, const std::string& after,
                            bool commentsKept) {
    if (commentsKept) return FirstCodeDifference(before, after);
    TCodeView a = ReadCode(before), b = ReadCode(after);
    a.Comments = b.Comments = TItemList();
    if (std::string difference = FirstCodeDifference(a, b); !difference.empty()) return difference;
    const auto da = Directives(before), db = Directives(after);
    if (da == db) return "";
    std::size_t i = 0;
    while (i < da.size() && i < db.size() && da[i] == db[i])
        ++i;
    return "directive " + std::to_string(i + 1) +
           " differs: " + (i < da.size() ? da[i] : "(none)") + " became " +
           (i < db.size() ? db[i] : "(none)");
}

// Also checks that the output is clean (one line-ending style, no trailing blanks). With a
// fingerprint name, also checks each output against the recorded fingerprint.
void ExpectObfuscationKeepsTheCode(const TSettings& settings,
                                   const std::string& fingerprintName = "") {
    const auto files = CorpusFiles({".pas", ".pp", ".dpr"});
    if (files.empty()) GTEST_SKIP() << "corpus not installed";
    std::unique_ptr<TFingerprints> fingerprints;
    if (!fingerprintName.empty()) fingerprints = std::make_unique<TFingerprints>(fingerprintName);
    auto failures = ForEachFileInParallel(files, [&](const std::string& file) -> std::string {
        thread_local std::unique_ptr<TMemoryConverter> converter;
        thread_local std::string error;
        if (!converter || converter->Settings != &settings) {
            converter = std::make_unique<TMemoryConverter>();
            converter->SetSettings(&settings);
            converter->OnError = [](const std::string& text) { error = text; };
        }
        RecordingNotifier notifier;  // messages for the user are no failure here
        TNotifierScope quiet(notifier);
        const std::string input = ReadWholeFile(file);
        std::string output;
        error.clear();
        if (!converter->ConvertText(file, input, output))
            return error.find("Too many tokens") != std::string::npos ? "" : file + ": " + error;
        const std::string difference =
            FirstDifference(input, output, !settings.Obfuscate().RemoveComments);
        if (!difference.empty()) return file + ": " + difference;
        // Read again as the compiler reads it, apart from the engine's own token rules.
        if (std::string again =
                FirstLexemeDifference(input, output, settings.Obfuscate().RemoveComments, file);
            !again.empty())
            return again;
        if (std::string unclean = FirstUncleanLine(input, output); !unclean.empty())
            return file + ": " + unclean;
        return fingerprints ? fingerprints->Check(file, output) : "";
    });
    if (fingerprints)
        for (const std::string& problem : fingerprints->Finish())
            failures.push_back(problem);
    std::string shown;
    for (std::size_t i = 0; i < failures.size() && i < 10; ++i)
        shown += "\n" + failures[i];
    EXPECT_TRUE(failures.empty()) << failures.size() << " files changed; the first:" << shown;
}

TEST(CorpusObfuscate, EveryFileKeepsItsCode) {
    auto settings = TSettings::Defaults();
    settings->Obfuscate().Enabled = true;
    settings->Obfuscate().Caps = wcUpper;
    settings->Returns().MaxLineLength = 40;
    ExpectObfuscationKeepsTheCode(*settings, "obfuscate");
}

// Comments stay (and are joined with the lines around them); every possible line break is used.
TEST(CorpusObfuscate, KeptCommentsAndShortestLines) {
    auto settings = TSettings::Defaults();
    settings->Obfuscate().Enabled = true;
    settings->Obfuscate().RemoveComments = false;
    settings->Obfuscate().Caps = wcCapitalFirst;
    settings->Returns().MaxLineLength = 1;
    ExpectObfuscationKeepsTheCode(*settings);
}

}  // namespace
}  // namespace qm::test
