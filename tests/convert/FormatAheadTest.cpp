// A unit formatted ahead of time, on another converter, stands in for formatting only where it
// cannot be told apart from it: the same name and the same bytes give the same files, status
// lines, warnings and errors as formatting there and then.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "convert/FileConverter.h"
#include "convert/MemoryConverter.h"
#include "settings/Settings.h"
#include "support/RecordingNotifier.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

// More tokens than a unit may have: "//tyk:format=off", its line break, then words and breaks.
std::string TooManyTokens() {
    std::string text = "//tyk:format=off\n";
    for (int tokens = 2; tokens < 100001; tokens += 2)
        text += "a\n";
    return text;
}

const std::map<std::string, std::string> kSources = {
    {"a.pas", "program A;\nbegin\nend.\n"},  // an empty block: a warning
    {"b.pas", "unit B;interface\nprocedure P;implementation\nprocedure P;begin P end;end."},
    {"c.pas", TooManyTokens()},  // fails
    {"d.pas", "program D;\nvar x:integer;\nbegin\ncase x of 1:x:=2 end\nend.\n"},
};

struct TConversion {
    std::map<std::string, std::string> files;
    std::vector<std::string> said;  // status lines, warnings, errors and messages, in order
    int failed = 0;
};

// Converts a folder of kSources in place, taking units from `ahead` when set.
TConversion ConvertFolder(
    const std::function<std::shared_ptr<const TFormattedUnit>(const std::string&)>& ahead) {
    TTempDir dir;
    for (const auto& [name, text] : kSources)
        dir.Write(name, text);
    auto settings = TSettings::Defaults();
    settings->File().BackupMode = bmNone;
    settings->File().SourceMode = smDirectory;
    settings->File().Input = dir.Path();
    TConversion run;
    RecordingNotifier notifier;
    TNotifierScope scope(notifier);
    TFileConverter converter;
    converter.OnStatusMessage = [&](const std::string& t) { run.said.push_back("status " + t); };
    converter.OnMessage = [&](const std::string& t) { run.said.push_back("warning " + t); };
    converter.OnError = [&](const std::string& t) { run.said.push_back("error " + t); };
    converter.FormattedAhead = ahead;
    converter.SetSettings(settings.get());
    converter.Convert();
    run.failed = converter.FailedCount;
    for (const std::string& m : notifier.messages)
        run.said.push_back("message " + m);
    for (const auto& [name, text] : kSources)
        run.files[name] = dir.Read(name);
    // The folder's name differs from run to run.
    for (std::string& line : run.said)
        for (std::size_t at; (at = line.find(dir.Path())) != std::string::npos;)
            line.replace(at, dir.Path().size(), "<dir>");
    return run;
}

TEST(FormatAhead, UnitsFormattedOnAnotherThreadReplayAsFormattingInPlace) {
    const TConversion direct = ConvertFolder(nullptr);
    // The fixture has warnings and a failure to replay.
    ASSERT_EQ(direct.failed, 1);
    ASSERT_TRUE(std::any_of(direct.said.begin(), direct.said.end(),
                            [](const std::string& line) { return line.starts_with("warning "); }));

    // The units are formatted on another thread, as the command line's workers do, from the
    // file names the converter will use.
    auto settings = TSettings::Defaults();
    int offered = 0;
    const TConversion replayed = ConvertFolder([&](const std::string& name) {
        ++offered;
        std::shared_ptr<const TFormattedUnit> unit;
        std::thread worker([&] {
            TMemoryConverter converter;
            converter.SetSettings(settings.get());
            const std::string bare = name.substr(name.rfind('/') + 1);
            if (auto formatted = converter.FormatAhead(name, kSources.at(bare)))
                unit = std::make_shared<const TFormattedUnit>(std::move(*formatted));
        });
        worker.join();
        return unit;
    });
    EXPECT_EQ(offered, static_cast<int>(kSources.size()));
    EXPECT_EQ(replayed.files, direct.files);
    EXPECT_EQ(replayed.said, direct.said);
    EXPECT_EQ(replayed.failed, direct.failed);
}

TEST(FormatAhead, AUnitIsTakenOnlyForTheSameNameAndBytes) {
    TTempDir dir;
    const std::string source = "program A;\nbegin\nend.\n";
    struct {
        const char* what;
        std::string name;  // empty: the file's own
        std::string source;
        bool converted;
        bool taken;
    } cases[] = {
        {"same name and bytes", "", source, true, true},
        {"same, but the unit failed", "", source, false, true},
        {"other bytes", "", source + " ", true, false},
        {"other name", dir / "other.pas", source, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir.Write("a.pas", source);
        auto unit = std::make_shared<TFormattedUnit>();
        unit->Name = c.name.empty() ? file : c.name;
        unit->Source = c.source;
        unit->Converted = c.converted;
        unit->Written = c.converted;
        unit->Result = "formatted ahead";
        unit->Messages = {{TFormattedUnit::TKind::Warning, "said ahead"}};
        if (!c.converted) unit->Messages.push_back({TFormattedUnit::TKind::Error, "failed ahead"});

        TFileConverter converter;
        std::vector<std::string> said;
        converter.OnMessage = [&](const std::string& t) { said.push_back(t); };
        converter.OnError = [&](const std::string& t) { said.push_back(t); };
        converter.FormattedAhead = [&](const std::string&) { return unit; };
        auto fileSettings = TSettings::Defaults();
        fileSettings->File().BackupMode = bmNone;
        fileSettings->File().Input = file;
        converter.SetSettings(fileSettings.get());
        converter.Convert();

        const bool replayed = !said.empty() && said.front() == "said ahead";
        EXPECT_EQ(replayed, c.taken);
        if (!c.taken) {
            EXPECT_NE(dir.Read("a.pas"), source);  // formatted here
        } else if (c.converted) {
            EXPECT_EQ(dir.Read("a.pas"), "formatted ahead");  // finished there: taken as it is
            EXPECT_EQ(converter.FailedCount, 0);
        } else {
            EXPECT_EQ(dir.Read("a.pas"), source);  // left as it was
            EXPECT_EQ(converter.FailedCount, 1);
            EXPECT_NE(std::find(said.begin(), said.end(), "failed ahead"), said.end());
        }
    }
}

}  // namespace
}  // namespace qm::test
