// Formatting is a fixed point: the output of a run, formatted again with the same settings,
// comes back byte for byte. Checked over every Pascal file of the corpus; the files that are
// not stable are named with the first line that moves.
//
// The files still unstable are listed in known-unstable.txt, each with its reason. A file not
// listed fails, and so does a listed one that has become stable, so the list can only shrink;
// QM_RECORD_UNSTABLE=1 writes it anew, keeping the reasons of the files still there.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iostream>

#include "convert/FormatEntry.h"
#include "settings/Settings.h"
#include "support/Corpus.h"
#include "support/KnownList.h"
#include "support/WorkerConverter.h"
#include "tokens/FileReader.h"

namespace qm::test {
namespace {

std::string RelativeName(const std::string& file) {
    const std::string root = std::string(QUILLMARK_CORPUS_DIR) + "/";
    return file.rfind(root, 0) == 0 ? file.substr(root.size()) : file;
}

// Where two texts first differ: "line N: "first" became "second"".
std::string FirstDifference(std::string_view a, std::string_view b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t lineStart = a.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    const auto line = [&](std::string_view text) {
        std::string_view rest = from < text.size() ? text.substr(from) : std::string_view{};
        rest = rest.substr(0, std::min(rest.find('\n'), std::size_t{100}));
        return "\"" + std::string(rest) + "\"";
    };
    const auto number =
        1 + std::count(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(from), '\n');
    return "line " + std::to_string(number) + ": " + line(a) + " became " + line(b);
}

// Lines "settings file # reason" in known-unstable.txt.
class TKnownUnstable {
  public:
    explicit TKnownUnstable(std::string settingsName)
        : list_(std::string(QUILLMARK_SOURCE_DIR) + "/tests/corpus/known-unstable.txt",
                std::move(settingsName),
                "# Corpus files whose output changes when formatted again, one \"settings file "
                "# reason\" a line (CorpusStabilityTest.cpp); a fix removes its lines",
                "QM_RECORD_UNSTABLE") {}

    // "" when the file is stable, or listed as unstable (always, when recording).
    std::string Check(const std::string& file, const std::string& difference) {
        if (difference.empty()) return "";
        ++unstable_;
        return list_.Found(RelativeName(file)) ? "" : "not stable, " + difference;
    }

    std::vector<std::string> Finish() { return list_.Finish("it is stable now"); }
    int UnstableCount() const { return unstable_; }

  private:
    TKnownList list_;
    std::atomic<int> unstable_ = 0;
};

void ExpectStable(const TSettings& settings, const std::string& settingsName) {
    const auto files = CorpusFiles({".pas", ".pp", ".dpr"});
    if (files.empty()) GTEST_SKIP() << "corpus not installed";
    TKnownUnstable known(settingsName);
    auto failures = ForEachFileInParallel(files, [&](const std::string& file) -> std::string {
        std::string once, twice, error;
        if (!ConverterFor(settings).Convert(file, ReadWholeFile(file), once, error)) {
            if (error.rfind("Could not convert the unit: Too many tokens", 0) == 0) return "";
            return RelativeName(file) + ": not converted: " + error;
        }
        if (!ConverterFor(settings).Convert(file, once, twice, error))
            return RelativeName(file) + ": its output not converted: " + error;
        return known.Check(file, once == twice ? "" : FirstDifference(once, twice));
    });
    for (std::string& problem : known.Finish())
        failures.push_back(std::move(problem));
    std::sort(failures.begin(), failures.end());
    constexpr std::size_t kShown = 40;
    std::string shown;
    for (std::size_t i = 0; i < std::min(failures.size(), kShown); ++i)
        shown += "\n" + failures[i];
    EXPECT_TRUE(failures.empty()) << failures.size()
                                  << " failures against known-unstable.txt; the first " << kShown
                                  << ":" << shown;
    ::testing::Test::RecordProperty("unstable", known.UnstableCount());
    std::cout << "[          ] " << settingsName << ": " << known.UnstableCount() << " of "
              << files.size() << " files change when formatted again\n";
}

TEST(CorpusStability, DefaultSettingsReachAFixedPoint) {
    ExpectStable(*TSettings::Defaults(), "defaults");
}

TEST(CorpusStability, WindowOptionsReachAFixedPoint) {
    auto settings = TSettings::Defaults();
    ApplyFormatOptions(*settings, WindowStartOptions());
    ExpectStable(*settings, "window-options");
}

}  // namespace
}  // namespace qm::test
