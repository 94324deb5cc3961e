// The command line's workers hand over the files of a run in the run's order, each formatted
// from the bytes it had when read, however many workers there are and however the run moves on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/FormatAhead.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

using cli::TFormatAhead;

std::vector<TFormatAhead::TFile> Files(const TSettings& settings,
                                       const std::vector<std::string>& names) {
    std::vector<TFormatAhead::TFile> files;
    for (const std::string& name : names)
        files.push_back({name, &settings});
    return files;
}

TEST(FormatAheadWorkers, HandOverEachVisitInTurn) {
    TTempDir dir;
    const std::string a = dir.Write("a.pas", "program A;\nbegin\nend.\n");
    const std::string b = dir.Write("b.pas", "unit B;interface implementation end.");
    const std::string empty = dir.Write("empty.pas", "");
    const std::string missing = dir / "missing.pas";
    auto settings = TSettings::Defaults();
    for (unsigned workers : {1u, 3u}) {
        SCOPED_TRACE(workers);
        TFormatAhead ahead(Files(*settings, {a, missing, b, empty, a, b, b}), workers);
        for (const std::string& file : {a, missing, b, empty}) {
            auto unit = ahead.Take(file);
            const bool formatted = file == a || file == b;
            ASSERT_EQ(unit != nullptr, formatted) << file;
            if (!formatted) continue;
            EXPECT_EQ(unit->Name, file);
            EXPECT_EQ(unit->Source, dir.Read(file.substr(dir.Path().size() + 1)));
            EXPECT_TRUE(unit->Converted);
            EXPECT_FALSE(unit->Result.empty());
        }
        EXPECT_EQ(ahead.Take("unlisted.pas"), nullptr);
        // The run passes the second visit of a by: it is the past once b's is taken.
        EXPECT_NE(ahead.Take(b), nullptr);
        EXPECT_EQ(ahead.Take(a), nullptr);
        EXPECT_NE(ahead.Take(b), nullptr);
        EXPECT_EQ(ahead.Take(b), nullptr);
    }
}

TEST(FormatAheadWorkers, ManyFilesFewWorkersAndARunThatLeavesEarly) {
    TTempDir dir;
    std::vector<std::string> files;
    for (int i = 0; i < 200; ++i)
        files.push_back(dir.Write("u" + std::to_string(i) + ".pas",
                                  "unit U" + std::to_string(i) + ";interface implementation end."));
    auto settings = TSettings::Defaults();
    TFormatAhead ahead(Files(*settings, files), 2);
    // Every few files the run passes some by, as a run skips excluded or read-only files.
    for (std::size_t i = 0; i < 120; i += 1 + i % 3) {
        auto unit = ahead.Take(files[i]);
        ASSERT_NE(unit, nullptr) << files[i];
        EXPECT_NE(unit->Result.find("U" + std::to_string(i) + ";"), std::string::npos);
    }
    // Leaving with files not taken stops the workers; nothing waits for the rest.
}

// Files of different projects are formatted with their own settings.
TEST(FormatAheadWorkers, EachFileWithItsOwnSettings) {
    TTempDir dir;
    const std::string a = dir.Write("a/u.pas", "unit U;interface implementation end.");
    const std::string b = dir.Write("b/u.pas", "unit U;interface implementation end.");
    auto lower = TSettings::Defaults();
    auto upper = TSettings::Defaults();
    upper->Caps().ReservedWords = wcUpper;
    TFormatAhead ahead({{a, lower.get()}, {b, upper.get()}}, 2);
    const auto first = ahead.Take(a);
    const auto second = ahead.Take(b);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->Result.find("unit U;"), std::string::npos) << first->Result;
    EXPECT_NE(second->Result.find("UNIT U;"), std::string::npos) << second->Result;
}

}  // namespace
}  // namespace qm::test
