#include "cli/Run.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>

#include "cli/FormatAhead.h"
#include "cli/SettingsChooser.h"
#include "cli/UnifiedDiff.h"
#include "convert/FileConverter.h"
#include "convert/FormatEntry.h"
#include "convert/MemoryConverter.h"
#include "platform/CharClass.h"
#include "platform/FileSystem.h"
#include "platform/UserNotifier.h"
#include "settings/SettingsWriter.h"
#include "settings/Settings.h"
#include "tokens/FileReader.h"
#include "tokens/StringHelpers.h"

#ifndef QUILLMARK_VERSION
#define QUILLMARK_VERSION "unknown"
#endif

namespace qm::cli {

namespace {

constexpr const char* kStdinName = "<stdin>";

// Messages may carry line breaks from file names or source text; each must stay one line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Answers the overwrite question for the command line and prints the engine's messages.
class TCliNotifier : public TUserNotifier {
  public:
    TCliNotifier(std::ostream& err, TOverwrite policy, bool quiet)
        : err_(err), policy_(policy), quiet_(quiet) {}

    void ShowMessage(const std::string& text) override {
        err_ << "quillmark: " << OneLine(text) << '\n';
        ++Shown;
    }

    TAnswer Ask(const std::string& question) override {
        TAnswer answer = TAnswer::No;
        if (policy_ == TOverwrite::All) return TAnswer::All;
        if (policy_ == TOverwrite::Ask && isatty(STDIN_FILENO)) {
            answer = AskTerminal(question);
        } else if (policy_ == TOverwrite::Ask) {
            // Nobody was asked, so the file was not converted against nobody's wish: a failure.
            err_ << "quillmark: " << OneLine(CurrentFile()) << " not converted: \""
                 << OneLine(question) << "\" answered No, as standard input is not a "
                 << "terminal (--yes answers All, --no skips)\n";
            ++Unanswered;
            return TAnswer::No;
        }
        if (answer == TAnswer::No && !quiet_)
            err_ << "Skipped file " << OneLine(CurrentFile()) << '\n';
        if (answer == TAnswer::No) ++Skipped;
        return answer;
    }

    // Names the file a question is about.
    const TFileConverter* Converter = nullptr;
    int Shown = 0;       // messages printed
    int Skipped = 0;     // files left alone by a No that the user gave
    int Unanswered = 0;  // files left alone because nobody could be asked

  private:
    std::string CurrentFile() const { return Converter ? Converter->CurrentFileName : ""; }

    // Asks on the controlling terminal, so that a source read from standard input does not
    // swallow the answer.
    static TAnswer AskTerminal(const std::string& question) {
        FILE* tty = std::fopen("/dev/tty", "r+");
        FILE* in = tty ? tty : stdin;
        FILE* out = tty ? tty : stderr;
        TAnswer answer = TAnswer::Abort;
        for (;;) {
            std::fprintf(out, "%s [y]es, [n]o, [a]bort, [A]ll? ", OneLine(question).c_str());
            std::fflush(out);
            char line[256];
            if (!std::fgets(line, sizeof line, in)) {
                std::fputc('\n', out);
                break;  // end of input stops the run rather than guessing
            }
            const std::string a = Trimmed(line);
            if (a == "A" || SameText(a, "all")) {
                answer = TAnswer::All;
            } else if (SameText(a, "y") || SameText(a, "yes")) {
                answer = TAnswer::Yes;
            } else if (SameText(a, "n") || SameText(a, "no")) {
                answer = TAnswer::No;
            } else if (a == "a" || SameText(a, "abort")) {
                answer = TAnswer::Abort;
            } else {
                std::fprintf(out, "Please answer y, n, a or A.\n");
                continue;
            }
            break;
        }
        if (tty) std::fclose(tty);
        return answer;
    }

    std::ostream& err_;
    TOverwrite policy_;
    bool quiet_;
};

class TRunner {
  public:
    TRunner(const TOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
        : o_(options),
          in_(in),
          out_(out),
          err_(err),
          notifier_(err, options.Overwrite, options.Quiet),
          scope_(notifier_),
          chooser_(options) {}

    int Run() {
        unsigned jobs = 1;
        if (std::string error; !JobCount(jobs, error)) {
            err_ << "quillmark: " << OneLine(error) << '\n';
            return kExitUsage;
        }
        if (!CheckAssignments()) return kExitUsage;
        if (o_.Mode == TMode::DumpSettings) return DumpSettings();
        if (!CheckPathsExist()) return kExitFailed;

        std::vector<std::string> paths = o_.Paths;
        if (paths.empty()) paths.push_back("-");
        // Every store the run needs is read before a file is touched: a malformed one stops it.
        std::vector<TVisit> visits;
        for (const std::string& path : paths)
            if (!Plan(path, visits)) return kExitUsage;
        if (jobs > 1 && !CanAsk()) FormatAheadOnWorkers(std::move(visits), jobs);
        for (const std::string& path : paths) {
            if (path == "-") {
                FormatStandardInput();
            } else if (o_.Mode == TMode::Convert) {
                if (!ConvertOnDisk(path)) break;
            } else {
                std::vector<TVisit> files;
                if (fs::DirectoryExists(path))
                    ListDirectory(path, files);
                else
                    files.push_back({path, SettingsOf(path)});
                for (const TVisit& file : files)
                    FormatFileInMemory(file.Name);
            }
        }
        return Finish();
    }

  private:
    // The name and settings of a file the run visits.
    struct TVisit {
        std::string Name;
        const TSettings* Settings;
    };

    // The --set assignments are checked once, before any store is read, so that a mistyped
    // one is reported the same whichever store a file has.
    bool CheckAssignments() {
        // Editors and scripts start the program once per file: no probe without assignments.
        if (o_.Sets.empty()) return true;
        auto probe = TSettings::Defaults();
        for (const std::string& assignment : o_.Sets) {
            std::string error;
            if (!probe->SetValue(assignment, error)) {
                err_ << "quillmark: --set " << OneLine(assignment) << ": " << OneLine(error)
                     << '\n';
                return false;
            }
        }
        return true;
    }

    // Where standard input's project store is looked for, and its name in messages.
    std::string StdinPath() const { return o_.StdinFilePath.value_or("."); }
    std::string StdinName() const { return o_.StdinFilePath.value_or(kStdinName); }

    // The settings of a path whose store was read while planning.
    TSettings* SettingsOf(const std::string& path) {
        std::string error;
        return chooser_.For(path, error);
    }

    bool Load(const std::string& path, TSettings*& settings) {
        std::string error;
        settings = chooser_.For(path, error);
        if (!settings) err_ << "quillmark: " << OneLine(error) << '\n';
        return settings != nullptr;
    }

    // Reads the stores of a path's files and lists the files.
    bool Plan(const std::string& path, std::vector<TVisit>& visits) {
        TSettings* settings = nullptr;
        if (path == "-") return Load(StdinPath(), settings);
        if (!Load(path, settings)) return false;
        if (!fs::DirectoryExists(path)) {
            visits.push_back({path, settings});
            return true;
        }
        return ListDirectory(path, visits);
    }

    int DumpSettings() {
        const std::string path = StdinPath();
        TSettings* settings = nullptr;
        if (!Load(path, settings)) return kExitUsage;
        const std::string store = chooser_.StoreFor(path);
        std::error_code ec;
        if (store.empty() || !std::filesystem::exists(store, ec))
            err_ << "quillmark: no settings store"
                 << (store.empty() ? std::string() : " at " + OneLine(store)) << ": the defaults\n";
        else
            err_ << "quillmark: settings read from " << OneLine(store) << '\n';
        WriteSettingsStore(*settings, out_);
        return Finish();
    }

    // Nothing is touched when any path is missing: a mistyped name should not leave half a
    // run behind.
    bool CheckPathsExist() {
        bool ok = true;
        for (const std::string& path : o_.Paths) {
            if (path == "-" || fs::FileExists(path) || fs::DirectoryExists(path)) continue;
            err_ << "quillmark: " << OneLine(path) << ": no such file or directory\n";
            ok = false;
        }
        return ok;
    }

    // A question on the terminal must come when the run reaches its file, so such a run
    // formats nothing ahead.
    bool CanAsk() const {
        return o_.Mode == TMode::Convert && o_.Overwrite == TOverwrite::Ask && isatty(STDIN_FILENO);
    }

    // The files the run will visit, in its order, for the workers to format meanwhile. The
    // list only guides them: the run takes a unit only when it meets the same name and bytes,
    // so a file the run reaches twice, or sees changed, it formats itself.
    void FormatAheadOnWorkers(std::vector<TVisit> visits, unsigned jobs) {
        if (visits.size() < 2) return;
        std::vector<TFormatAhead::TFile> files;
        files.reserve(visits.size());
        for (TVisit& visit : visits)
            files.push_back({std::move(visit.Name), visit.Settings});
        ahead_ = std::make_unique<TFormatAhead>(std::move(files), jobs);
    }

    std::shared_ptr<const TFormattedUnit> TakeFormattedAhead(const std::string& name) {
        return ahead_ ? ahead_->Take(name) : nullptr;
    }

    int Finish() {
        out_.flush();
        if (!out_) {
            err_ << "quillmark: cannot write to standard output\n";
            return kExitFailed;
        }
        if (failed_) return kExitFailed;
        if (changed_) return kExitWouldChange;
        return kExitOk;
    }

    void Error(const std::string& file, const std::string& text) {
        // Most engine messages name the file already.
        if (file.empty() || text.find(file) != std::string::npos)
            err_ << "quillmark: " << OneLine(text) << '\n';
        else
            err_ << "quillmark: " << OneLine(file) << ": " << OneLine(text) << '\n';
    }

    void Warning(const std::string& text) { err_ << OneLine(text) << '\n'; }

    void Status(const std::string& text) {
        if (!o_.Quiet) err_ << OneLine(text) << '\n';
    }

    // The source files a directory stands for, chosen as the file converter chooses them: by
    // the directory's settings, each file then with its own. False when a store cannot be read.
    bool ListDirectory(const std::string& dirName, std::vector<TVisit>& files) {
        TSettings* settings = nullptr;
        if (!Load(dirName, settings)) return false;
        const TSetFile& file = settings->File();
        if (file.IsExcludedDir(LastFolderName(dirName))) return true;
        const std::string dir = dirName.ends_with('/') ? dirName : dirName + "/";
        for (const std::string& name : TFileConverter::ListSourceFiles(dir, file)) {
            const auto dot = name.rfind('.');
            if (file.IsExcludedFile(name.substr(0, dot))) continue;
            TSettings* own = nullptr;
            if (!Load(dir + name, own)) return false;
            files.push_back({dir + name, own});
        }
        if (!o_.Recursive) return true;
        for (const std::string& name : TFileConverter::ListSubdirectories(dir))
            if (!ListDirectory(dir + name, files)) return false;
        return true;
    }

    TMemoryConverter& Memory() {
        if (!memory_) {
            memory_ = std::make_unique<TMemoryConverter>();
            memory_->OnMessage = [this](const std::string& text) { Warning(text); };
            memory_->OnError = [this](const std::string& text) { Error(memory_->Name, text); };
            memory_->FormattedAhead = [this](const std::string& name) {
                return TakeFormattedAhead(name);
            };
        }
        return *memory_;
    }

    void FormatStandardInput() {
        std::ostringstream source;
        source << in_.rdbuf();
        if (in_.bad()) {
            Error(StdinName(), "cannot read standard input");
            failed_ = true;
            return;
        }
        FormatText(StdinName(), source.str(), SettingsOf(StdinPath()));
    }

    void FormatFileInMemory(const std::string& fileName) {
        std::string source;
        try {
            source = ReadWholeFile(fileName);
        } catch (const std::exception& e) {
            Error(fileName, e.what());
            failed_ = true;
            return;
        }
        FormatText(fileName, std::move(source), SettingsOf(fileName));
    }

    void FormatText(const std::string& name, std::string source, const TSettings* settings) {
        std::string result;
        TMemoryConverter& memory = Memory();
        if (memory.Settings != settings) memory.SetSettings(settings);
        if (!memory.ConvertText(name, source, result)) {
            failed_ = true;
            return;
        }
        if (o_.Mode == TMode::Check) {
            if (result != source) {
                out_ << name << '\n';
                changed_ = true;
            }
        } else if (o_.Mode == TMode::Diff) {
            const std::string diff = UnifiedDiff(name, source, result);
            out_ << diff;
            if (!diff.empty()) changed_ = true;
        } else {
            out_.write(result.data(), static_cast<std::streamsize>(result.size()));
        }
    }

    TFileConverter& Files() {
        if (!files_) {
            files_ = std::make_unique<TFileConverter>();
            files_->OnStatusMessage = [this](const std::string& text) { Status(text); };
            files_->OnMessage = [this](const std::string& text) { Warning(text); };
            files_->OnError = [this](const std::string& text) {
                Error(files_->CurrentFileName, text);
            };
            files_->SettingsFor = [this](const std::string& path) { return SettingsOf(path); };
            files_->FormattedAhead = [this](const std::string& name) {
                return TakeFormattedAhead(name);
            };
            notifier_.Converter = files_.get();
        }
        return *files_;
    }

    // Runs the file converter on one path; false when the run must not go on.
    bool ConvertOnDisk(const std::string& path) {
        TFileConverter& converter = Files();
        const bool directory = fs::DirectoryExists(path);
        // The run's own settings are those of its path; each file it reaches may have others.
        TSettings* settings = SettingsOf(path);
        settings->File().SourceMode =
            !directory ? smFile : (o_.Recursive ? smDirectoryTree : smDirectory);
        settings->File().Input = path;
        converter.SetSettings(settings);

        const int shownBefore = notifier_.Shown;
        const int skippedBefore = notifier_.Skipped + notifier_.Unanswered;
        try {
            converter.Convert();
        } catch (const std::exception& e) {
            // Setting up a file failed (a rename, a delete, an existing destination): the
            // engine ends the run there.
            Error(converter.CurrentFileName, e.what());
            failed_ = true;
            return false;
        }
        if (converter.FailedCount != 0 || notifier_.Unanswered != 0) failed_ = true;
        if (converter.Aborted) {
            err_ << "quillmark: aborted; the remaining files were not converted\n";
            failed_ = true;
            return false;
        }
        // A single file that was neither converted, skipped nor reported as failed was refused
        // with a message (such as a missing backup name).
        const bool skipped = notifier_.Skipped + notifier_.Unanswered != skippedBefore;
        if (!directory && converter.ConvertedCount == 0 && !skipped &&
            converter.FailedCount == 0) {
            if (notifier_.Shown == shownBefore) Error(path, "not converted");
            failed_ = true;
        }
        return true;
    }

    const TOptions& o_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    TCliNotifier notifier_;
    TNotifierScope scope_;
    // Before the converters and the workers that use the settings it holds.
    TSettingsChooser chooser_;
    std::unique_ptr<TMemoryConverter> memory_;
    std::unique_ptr<TFileConverter> files_;
    // After the settings it reads, so that its workers stop first.
    std::unique_ptr<TFormatAhead> ahead_;
    bool failed_ = false;
    bool changed_ = false;
};

}  // namespace

int Run(const TOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    if (options.Mode == TMode::Help) {
        out << UsageText();
        return out.flush() ? kExitOk : kExitFailed;
    }
    if (options.Mode == TMode::Version) {
        out << "quillmark " << QUILLMARK_VERSION << '\n';
        return out.flush() ? kExitOk : kExitFailed;
    }
    return TRunner(options, in, out, err).Run();
}

}  // namespace qm::cli
