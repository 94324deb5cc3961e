// Whatever goes wrong around a conversion on disk (a source nobody may read, a folder nobody may
// write, a temporary folder that is unusable or on another file system, a disk that fills up
// while the result is written), the source text survives byte for byte and the failure is
// reported: through the converter's error callback, or as the error that ends the run.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "convert/FileConverter.h"
#include "platform/Assert.h"
#include "settings/Settings.h"
#include "support/OrdinaryUser.h"
#include "support/RecordingNotifier.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

// A disk that fills up: while this lives no file may grow past the size; the write that would
// fails with EFBIG instead of ending the process with SIGXFSZ.
class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

// Sets TMPDIR, where the converter keeps the source while it converts in place, for a scope.
class TTempFolderScope {
  public:
    explicit TTempFolderScope(const std::string& folder) {
        if (const char* tmp = ::getenv("TMPDIR")) saved_ = tmp;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TTempFolderScope() {
        if (saved_)
            ::setenv("TMPDIR", saved_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TTempFolderScope(const TTempFolderScope&) = delete;
    TTempFolderScope& operator=(const TTempFolderScope&) = delete;

  private:
    std::optional<std::string> saved_;
};

dev_t DeviceOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_dev : 0;
}

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A new folder on a file system other than the one `near` is on; empty when there is none.
std::string FolderOnAnotherFileSystem(const std::string& near) {
    for (const char* base : {"/dev/shm", "/run/shm", "/run/user"}) {
        if (DeviceOf(base) == 0 || DeviceOf(base) == DeviceOf(near)) continue;
        std::string tmpl = std::string(base) + "/qmsafeXXXXXX";
        if (::mkdtemp(tmpl.data())) return tmpl;
    }
    return {};
}

// Removes a folder at the end of the scope.
struct TFolderRemover {
    std::string path;
    ~TFolderRemover() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Formatting makes this text longer (blanks, line breaks, indentation), so a disk with room for
// the source and little more fills up while the result is written.
const std::string kSource =
    "program P;\nvar a,b:integer;\nbegin\na:=1;b:=2;if a<b then a:=b else b:=a\nend.\n";
constexpr unsigned kSourceMode = 0640;

// More tokens than a unit may have: the unit fails however the files around it behave.
std::string TooManyTokens() {
    std::string text;
    for (int i = 0; i < 50001; ++i)
        text += "//c\n";
    return text;
}

enum class TFault {
    NoPermissions,     // mode 000: counts as read-only, so it is not replaced
    UnreadableSource,  // mode 200: writable, but nobody may read it
    ReadOnlyFolder,
    ReadOnlyTempFolder,
    MissingTempFolder,
    DiskFull,              // room for the source, not for the result
    DiskFullForTheSource,  // not even room for a copy of the source
    UnitFails,             // nothing around the unit: the unit itself cannot be converted
};

struct TFaultCase {
    const char* name;
    TFault fault;
    TBackupMode mode;
    bool tempOnOtherFileSystem;
    // Where the text must be afterwards: under its own name, also when it had been renamed to
    // the backup's before anything was read.
    const char* keptAs;
    const char* reason;  // part of the report
};

const TFaultCase kFaults[] = {
    {"source without permissions", TFault::NoPermissions, bmNone, false, "Unit1.pas",
     "cannot be processed as it is read only"},
    {"unreadable source", TFault::UnreadableSource, bmNone, false, "Unit1.pas",
     "Permission denied"},
    {"unreadable source", TFault::UnreadableSource, bmNone, true, "Unit1.pas",
     "could not rename"},
    {"unreadable source", TFault::UnreadableSource, bmBackup, false, "Unit1.pas",
     "Permission denied"},
    {"unreadable source", TFault::UnreadableSource, bmSeparate, false, "Unit1.pas",
     "Permission denied"},
    {"read-only folder", TFault::ReadOnlyFolder, bmNone, false, "Unit1.pas",
     "could not rename"},
    {"read-only folder", TFault::ReadOnlyFolder, bmNone, true, "Unit1.pas",
     "could not rename"},
    {"read-only folder", TFault::ReadOnlyFolder, bmBackup, false, "Unit1.pas",
     "could not rename"},
    {"read-only folder", TFault::ReadOnlyFolder, bmSeparate, false, "Unit1.pas",
     "Permission denied"},
    {"read-only temporary folder", TFault::ReadOnlyTempFolder, bmNone, false, "Unit1.pas",
     "could not create a temporary file"},
    {"missing temporary folder", TFault::MissingTempFolder, bmNone, false, "Unit1.pas",
     "could not create a temporary file"},
    {"disk full", TFault::DiskFull, bmNone, false, "Unit1.pas", "File too large"},
    {"disk full", TFault::DiskFull, bmNone, true, "Unit1.pas", "File too large"},
    {"disk full", TFault::DiskFull, bmBackup, false, "Unit1.pas", "File too large"},
    {"disk full", TFault::DiskFull, bmSeparate, false, "Unit1.pas", "File too large"},
    {"disk full for a copy of the source", TFault::DiskFullForTheSource, bmNone, true, "Unit1.pas",
     "could not rename"},
    {"unit that cannot be converted", TFault::UnitFails, bmNone, true, "Unit1.pas",
     "Too many tokens"},
};

std::string Describe(const TFaultCase& c) {
    std::string text = c.name;
    text += c.mode == bmNone ? ", in place" : c.mode == bmBackup ? ", with backup" : ", separate";
    if (c.tempOnOtherFileSystem) text += ", temporary folder on another file system";
    return text;
}

struct TRun {
    std::vector<std::string> reports;  // error callback and messages to the user
    std::string ended;                 // the error that ended the run, if one did
};

TRun Convert(const std::string& file, TBackupMode mode) {
    TRun run;
    auto settings = TSettings::Defaults();
    settings->File().BackupMode = mode;
    settings->File().Input = file;
    RecordingNotifier notifier;
    TNotifierScope scope(notifier);
    TFileConverter converter;
    converter.OnError = [&](const std::string& e) { run.reports.push_back(e); };
    converter.SetSettings(settings.get());
    try {
        converter.Convert();
    } catch (const EQuillmarkError& e) {
        run.ended = e.what();
    }
    for (const std::string& m : notifier.messages)
        run.reports.push_back(m);
    return run;
}

TEST(FileSafety, SourceSurvivesEveryFaultAndTheFailureIsReported) {
    TTempDir scratch;
    const std::string otherFileSystem = FolderOnAnotherFileSystem(scratch.Path());
    TFolderRemover remover{otherFileSystem};
    for (const TFaultCase& c : kFaults) {
        SCOPED_TRACE(Describe(c));
        if (c.tempOnOtherFileSystem && otherFileSystem.empty()) {
            std::fprintf(stderr, "skipped %s: no second file system here (no tmpfs at /dev/shm)\n",
                         Describe(c).c_str());
            continue;
        }
        const bool permissions = c.fault == TFault::UnreadableSource ||
                                 c.fault == TFault::ReadOnlyFolder ||
                                 c.fault == TFault::ReadOnlyTempFolder;
        TTempDir dir;
        const std::string text = c.fault == TFault::UnitFails ? TooManyTokens() : kSource;
        const std::string source = dir.Write("src/Unit1.pas", text);
        ::chmod(source.c_str(), kSourceMode);
        std::string temp = otherFileSystem;
        if (!c.tempOnOtherFileSystem) {
            temp = dir / "tmp";
            std::filesystem::create_directory(temp);
        }
        unsigned expectedMode = kSourceMode;
        switch (c.fault) {
            case TFault::NoPermissions:
                expectedMode = 0;
                ::chmod(source.c_str(), expectedMode);
                break;
            case TFault::UnreadableSource:
                expectedMode = 0200;
                ::chmod(source.c_str(), expectedMode);
                break;
            case TFault::ReadOnlyFolder:
                ::chmod((dir / "src").c_str(), 0555);
                break;
            case TFault::ReadOnlyTempFolder:
                ::chmod(temp.c_str(), 0555);
                break;
            case TFault::MissingTempFolder:
                temp = dir / "no such folder";
                break;
            default:
                break;
        }
        const rlim_t sizeLimit = c.fault == TFault::DiskFull               ? text.size() + 8
                                 : c.fault == TFault::DiskFullForTheSource ? text.size() / 2
                                                                           : RLIM_INFINITY;
        TRun run;
        {
            TTempFolderScope tempScope(temp);
            TOrdinaryUser user;
            if (permissions && !user.Works()) {
                std::fprintf(stderr,
                             "skipped %s: running as root, which passes permission "
                             "checks, and unable to give that right up\n",
                             Describe(c).c_str());
                continue;
            }
            TFileSizeLimit disk(sizeLimit);
            run = Convert(source, c.mode);
        }
        ::chmod((dir / "src").c_str(), 0755);
        if (std::filesystem::exists(temp)) ::chmod(temp.c_str(), 0755);

        // The text is where it must be, with its permissions, and nothing is left beside it or
        // in the temporary folder.
        const std::string kept = c.keptAs;
        EXPECT_EQ(Entries(dir / "src"), std::vector<std::string>{kept});
        EXPECT_EQ(ModeOf(dir / ("src/" + kept)), expectedMode);
        ::chmod((dir / ("src/" + kept)).c_str(), 0600);
        EXPECT_EQ(dir.Read("src/" + kept), text);
        if (std::filesystem::exists(temp)) {
            EXPECT_EQ(Entries(temp), std::vector<std::string>{});
        }

        std::string all = run.ended;
        for (const std::string& r : run.reports)
            all += "\n" + r;
        EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), static_cast<long>(run.reports.size()))
            << "a report of more than one line: " << all;
        // Names the source, or the output file that could not be written beside it.
        EXPECT_NE(all.find(dir / "src/Unit1."), std::string::npos) << "names no file: " << all;
        EXPECT_NE(all.find(c.reason), std::string::npos) << all;
    }
}

// The way back from another file system is a copy too: the result replaces the source with the
// source's permissions, and no copy is left behind.
TEST(FileSafety, InPlaceWithTheTemporaryFolderOnAnotherFileSystem) {
    TTempDir dir;
    const std::string otherFileSystem = FolderOnAnotherFileSystem(dir.Path());
    if (otherFileSystem.empty())
        GTEST_SKIP() << "no second file system here (no tmpfs at /dev/shm)";
    TFolderRemover remover{otherFileSystem};
    const std::string source = dir.Write("Unit1.pas", kSource);
    ::chmod(source.c_str(), kSourceMode);
    TRun run;
    {
        TTempFolderScope tempScope(otherFileSystem);
        run = Convert(source, bmNone);
    }
    EXPECT_EQ(run.ended, "");
    EXPECT_EQ(run.reports, std::vector<std::string>{});
    const std::string result = dir.Read("Unit1.pas");
    EXPECT_NE(result, kSource);
    EXPECT_NE(result.find("a := 1;"), std::string::npos) << result;
    EXPECT_EQ(ModeOf(source), kSourceMode);
    EXPECT_EQ(Entries(otherFileSystem), std::vector<std::string>{});
}

}  // namespace
}  // namespace qm::test
