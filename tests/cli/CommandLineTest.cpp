// Runs the built quillmark program on temporary folders and checks what it prints, what it
// writes and how it exits.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace qm::test {
namespace {

struct TRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the program with an argument vector (no shell) in `dir`, feeding `input` on standard
// input; `jobs`, when given, becomes $QUILLMARK_JOBS; `extraEnv` adds "NAME=value" entries.
TRun Quillmark(const std::vector<std::string>& args, const std::string& input = "",
               const std::string& dir = "", const std::string& jobs = "",
               const std::vector<std::string>& extraEnv = {}) {
#ifndef QUILLMARK_CLI
    (void)args, (void)input, (void)dir, (void)jobs, (void)extraEnv;
    ADD_FAILURE() << "the quillmark program was not built";
    return {};
#else
    signal(SIGPIPE, SIG_IGN);  // the program may exit before reading all its input
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    std::vector<std::string> argv_ = {QUILLMARK_CLI};
    argv_.insert(argv_.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_;
    for (char** e = environ; *e; ++e)
        if (!std::string(*e).starts_with("QUILLMARK_JOBS=")) env_.push_back(*e);
    if (!jobs.empty()) env_.push_back("QUILLMARK_JOBS=" + jobs);
    for (const std::string& e : extraEnv) {
        std::erase_if(env_, [&](const std::string& have) {
            return have.starts_with(e.substr(0, e.find('=') + 1));
        });
        env_.push_back(e);
    }
    std::vector<char*> env;
    for (std::string& e : env_)
        env.push_back(e.data());
    env.push_back(nullptr);

    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
        execve(argv[0], argv.data(), env.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    TRun run;
    std::size_t written = 0;
    int inFd = in[1];
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {inFd, POLLOUT, 0}};
        poll(fds, inFd >= 0 ? 3 : 2, -1);
        char buf[65536];
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                (i == 0 ? run.out : run.err).append(buf, static_cast<std::size_t>(n));
            } else {
                (i == 0 ? outOpen : errOpen) = false;
            }
        }
        if (inFd >= 0 && fds[2].revents) {
            ssize_t n = write(inFd, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n <= 0 || written == input.size()) {
                close(inFd);
                inFd = -1;
            }
        }
    }
    if (inFd >= 0) close(inFd);
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
#endif
}

// Every file under a folder with its bytes: equal snapshots mean nothing was written.
std::map<std::string, std::string> Snapshot(const TTempDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        if (!entry.is_regular_file()) continue;
        std::string name = std::filesystem::relative(entry.path(), dir.Path()).string();
        files[name] = dir.Read(name);
    }
    return files;
}

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

const std::vector<std::string> kDefaults = {"--settings", "/dev/null"};

// Switched-off text, so that only the end of the file changes whatever rules there are: the
// trailing blanks and line breaks become one line break, in the file's style (LF here).
const std::string kUnformatted = "//tyk:format=off\nbegin  end.  \n\n\n";
const std::string kFormattedFromUnformatted = "//tyk:format=off\nbegin  end.\n";
const std::string kFormatted = "//tyk:format=off\r\nbegin  end.\r\n";

// More tokens than a file may have: "//tyk:format=off", its line break, then words and breaks.
std::string TooManyTokens() {
    std::string text = "//tyk:format=off\n";
    for (int tokens = 2; tokens < 100001; tokens += 2)
        text += "a\n";
    return text;
}

bool OneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

TEST(CommandLine, StandardInputGoesToStandardOutput) {
    struct {
        std::vector<std::string> args;
        std::string input;
        std::string output;
    } cases[] = {
        {{}, kUnformatted, kFormattedFromUnformatted},
        {{"-"}, kUnformatted, kFormattedFromUnformatted},
        {{"--stdout"}, kUnformatted, kFormattedFromUnformatted},
        {{"--set", "Returns.NumReturnsAfterFinalEnd=3"},
         kUnformatted,
         "//tyk:format=off\nbegin  end.\n\n\n"},
        {{}, "", ""},
    };
    for (const auto& c : cases) {
        TTempDir dir;
        TRun run = Quillmark(With(kDefaults, c.args), c.input, dir.Path());
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(Snapshot(dir).empty());
    }

    TRun plain = Quillmark(kDefaults, "begin end.\n");
    EXPECT_EQ(plain.code, 0) << plain.err;
    EXPECT_NE(plain.out.find("begin"), std::string::npos);
    EXPECT_TRUE(plain.out.ends_with("end.\n")) << plain.out;
}

TEST(CommandLine, StdoutPrintsEachFileInOrderAndWritesNothing) {
    TTempDir dir;
    dir.Write("one.pas", kUnformatted);
    dir.Write("sub/two.pas", kFormatted);
    dir.Write("sub/notes.txt", "not Pascal");
    const auto before = Snapshot(dir);

    TRun run = Quillmark(With(kDefaults, {"--stdout", "one.pas", "sub"}), "", dir.Path());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, kFormattedFromUnformatted + kFormatted);
    EXPECT_EQ(Snapshot(dir), before);
}

TEST(CommandLine, CheckListsTheFilesThatWouldChange) {
    TTempDir dir;
    dir.Write("clean.pas", kFormatted);
    dir.Write("dirty.pas", kUnformatted);
    dir.Write("sub/deep.dpr", kUnformatted);
    const auto before = Snapshot(dir);
    struct {
        std::vector<std::string> args;
        int code;
        std::string listing;
    } cases[] = {
        {{"clean.pas"}, 0, ""},         {{"dirty.pas", "clean.pas"}, 1, "dirty.pas\n"},
        {{"."}, 1, "./dirty.pas\n"},    {{"-r", "."}, 1, "./dirty.pas\n./sub/deep.dpr\n"},
        {{"sub"}, 1, "sub/deep.dpr\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        TRun run = Quillmark(With(kDefaults, With({"--check"}, c.args)), "", dir.Path());
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_EQ(run.out, c.listing);
        EXPECT_EQ(Snapshot(dir), before);
    }

    TRun fromInput = Quillmark(With(kDefaults, {"--check"}), kUnformatted);
    EXPECT_EQ(fromInput.code, 1);
    EXPECT_EQ(fromInput.out, "<stdin>\n");
}

// A team formats its tree in place and lets CI check it: the check right after must pass,
// with the defaults and with the window's options. A real package of the corpus, copied; its
// units are .pp files, which a tree run takes.
TEST(CommandLine, ATreeFormattedInPlacePassesTheCheck) {
    const std::filesystem::path package =
        std::filesystem::path(QUILLMARK_CORPUS_DIR) / "packages" / "fcl-base";
    if (!std::filesystem::exists(package)) GTEST_SKIP() << "corpus not installed";
    for (const std::vector<std::string>& settings :
         {kDefaults, With(kDefaults, {"--gui-options"})}) {
        SCOPED_TRACE(::testing::PrintToString(settings));
        TTempDir dir;
        std::filesystem::copy(package, dir.Path() + "/fcl-base",
                              std::filesystem::copy_options::recursive);
        TRun before = Quillmark(With(settings, {"--check", "-r", "fcl-base"}), "", dir.Path());
        EXPECT_EQ(before.code, 1);
        EXPECT_NE(before.out.find("fcl-base/src/inifiles.pp\n"), std::string::npos) << before.out;
        TRun format =
            Quillmark(With(settings, {"-q", "--in-place", "-r", "fcl-base"}), "", dir.Path());
        ASSERT_EQ(format.code, 0) << format.err;
        TRun check = Quillmark(With(settings, {"--check", "-r", "fcl-base"}), "", dir.Path());
        EXPECT_EQ(check.code, 0) << check.out;
        EXPECT_EQ(check.out, "");
    }
}

TEST(CommandLine, SetErrorsNameTheSettingAndTouchNothing) {
    struct {
        std::string assignment;
        std::string named;
    } cases[] = {
        {"Nosuch.Key=1", "Nosuch"},
        {"Returns.NoSuchKey=1", "Returns.NoSuchKey"},
        {"Returns.MaxLineLength=wide", "Returns.MaxLineLength"},
        {"Indent.IndentGlobals=maybe", "Indent.IndentGlobals"},
        {"File.BackupMode=7", "File.BackupMode"},
        {"MaxLineLength", "MaxLineLength"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assignment);
        TTempDir dir;
        dir.Write("a.pas", kUnformatted);
        const auto before = Snapshot(dir);
        TRun run = Quillmark(With(kDefaults, {"--in-place", "--set", c.assignment, "a.pas"}), "",
                             dir.Path());
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_TRUE(OneLine(run.err)) << run.err;
        EXPECT_EQ(Snapshot(dir), before);
    }
}

TEST(CommandLine, DumpedSettingsReadBackUnchanged) {
    TTempDir dir;
    TRun dump =
        Quillmark(With(kDefaults, {"--gui-options", "--set", "Returns.MaxLineLength=100", "--set",
                                   "File.ExclusionsDirs=gen, old", "--set", "File.BackupExt=orig",
                                   "--set", "Capitalisation.Enabled=false", "--dump-settings"}));
    ASSERT_EQ(dump.code, 0) << dump.err;
    for (const char* line : {"\"MaxLineLength\"=\"100\"", "\"ExclusionsDirs_002\"=\"old\"",
                             "\"BackupExt\"=\"orig\"", "\"BackupMode\"=\"0\""})
        EXPECT_NE(dump.out.find(line), std::string::npos) << line;

    const std::string store = dir.Write("store.reg", dump.out);
    TRun again = Quillmark({"--settings", store, "--dump-settings"});
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, dump.out);

    // --set comes after --gui-options, which forces Capitalisation.Enabled on.
    TRun gui = Quillmark(With(kDefaults, {"--gui-options", "--dump-settings"}));
    TRun defaults = Quillmark(With(kDefaults, {"--dump-settings"}));
    EXPECT_NE(gui.out, defaults.out);
    const std::string capsSection = "[HKEY_CURRENT_USER\\Software\\Capitalisation]\n\"Enabled\"=";
    EXPECT_NE(gui.out.find(capsSection + "\"1\""), std::string::npos);
    EXPECT_NE(dump.out.find(capsSection + "\"0\""), std::string::npos);
}

TEST(CommandLine, ConvertsDirectoriesOnDisk) {
    TTempDir dir;
    dir.Write("src/a.pas", kUnformatted);
    dir.Write("src/a.bak", "stale backup");
    dir.Write("src/B.DPR", kUnformatted);
    dir.Write("src/notes.txt", kUnformatted);
    dir.Write("src/sub/c.pas", kUnformatted);

    TRun run = Quillmark(With(kDefaults, {"--backup", "--yes", "src"}), "", dir.Path());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(dir.Read("src/a.pas"), kFormattedFromUnformatted);
    EXPECT_EQ(dir.Read("src/a.bak"), kUnformatted);
    EXPECT_EQ(dir.Read("src/B.DPR"), kFormattedFromUnformatted);
    EXPECT_EQ(dir.Read("src/B.bak"), kUnformatted);
    EXPECT_EQ(dir.Read("src/notes.txt"), kUnformatted);
    EXPECT_EQ(dir.Read("src/sub/c.pas"), kUnformatted);
    EXPECT_NE(run.err.find("Formatting file src/a.pas\n"), std::string::npos) << run.err;

    // A tree in place: no backups, and with --quiet no status lines.
    TRun tree = Quillmark(With(kDefaults, {"-r", "-q", "--in-place", "src"}), "", dir.Path());
    EXPECT_EQ(tree.code, 0) << tree.err;
    EXPECT_EQ(tree.err, "");
    EXPECT_EQ(dir.Read("src/sub/c.pas"), kFormattedFromUnformatted);
    EXPECT_FALSE(dir.Exists("src/sub/c.bak"));
    EXPECT_EQ(dir.Read("src/a.bak"), kUnformatted);
}

TEST(CommandLine, ExistingBackupIsReplacedOnlyWhenAllowed) {
    struct {
        std::vector<std::string> answer;
        int code;
        bool converted;
    } cases[] = {
        {{}, 3, false},  // standard input is no terminal: No, and a failure nobody chose
        {{"--no"}, 0, false},
        {{"--yes"}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.answer));
        TTempDir dir;
        dir.Write("a.pas", kUnformatted);
        dir.Write("a.bak", "stale backup");
        TRun run =
            Quillmark(With(kDefaults, With({"--backup", "a.pas"}, c.answer)), "", dir.Path());
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_EQ(dir.Read("a.pas"), c.converted ? kFormattedFromUnformatted : kUnformatted);
        EXPECT_EQ(dir.Read("a.bak"), c.converted ? kUnformatted : "stale backup");
        if (c.code == 3) {
            EXPECT_NE(run.err.find("a.pas not converted"), std::string::npos) << run.err;
        }
    }
}

TEST(CommandLine, FileThatCannotBeConvertedIsReportedWithItsReason) {
    const std::string big = TooManyTokens();
    for (const char* mode : {"--stdout", "--check", "--in-place", "--backup", "--separate"}) {
        SCOPED_TRACE(mode);
        TTempDir dir;
        dir.Write("big.pas", big);
        dir.Write("fine.pas", kUnformatted);
        TRun run = Quillmark(With(kDefaults, {"-q", mode, "big.pas", "fine.pas"}), "", dir.Path());
        EXPECT_EQ(run.code, 3);
        EXPECT_NE(run.err.find("big.pas"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Too many tokens"), std::string::npos) << run.err;
        // Whatever the mode, the file stays as it was under its own name, with no backup.
        EXPECT_EQ(dir.Read("big.pas"), big);
        EXPECT_FALSE(dir.Exists("big.out"));
        EXPECT_FALSE(dir.Exists("big.bak"));
        // The other file is still done.
        const bool inPlace = std::string(mode) == "--in-place" || std::string(mode) == "--backup";
        if (inPlace) {
            EXPECT_EQ(dir.Read("fine.pas"), kFormattedFromUnformatted);
        }
        if (std::string(mode) == "--check") {
            EXPECT_EQ(run.out, "fine.pas\n");
        }
    }
}

// A directory stands for the files with the listed extensions: Free Pascal and Lazarus
// sources by default, include files only when listed; a file named is taken whatever it is.
TEST(CommandLine, DirectoriesTakeTheListedExtensions) {
    TTempDir dir;
    for (const char* name : {"a.pas", "b.pp", "c.lpr", "d.dpk", "e.dpr", "f.inc", "g.txt", "H.PP"})
        dir.Write(std::string("src/") + name, kUnformatted);
    TRun run = Quillmark(With(kDefaults, {"--check", "src"}), "", dir.Path());
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "src/H.PP\nsrc/a.pas\nsrc/b.pp\nsrc/c.lpr\nsrc/d.dpk\nsrc/e.dpr\n");
    run = Quillmark(With(kDefaults, {"--check", "--set", "File.Extensions=inc, .txt", "src"}), "",
                    dir.Path());
    EXPECT_EQ(run.out, "src/f.inc\nsrc/g.txt\n");
    run = Quillmark(With(kDefaults, {"--check", "src/f.inc"}), "", dir.Path());
    EXPECT_EQ(run.out, "src/f.inc\n");
    // Converting on disk goes by the same list.
    run = Quillmark(With(kDefaults, {"--in-place", "src"}), "", dir.Path());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(dir.Read("src/b.pp"), kFormattedFromUnformatted);
    EXPECT_EQ(dir.Read("src/f.inc"), kUnformatted);
    EXPECT_NE(run.err.find("Finished processing 6 files"), std::string::npos) << run.err;
    run = Quillmark(With(kDefaults, {"--in-place", "src/f.inc"}), "", dir.Path());
    EXPECT_EQ(dir.Read("src/f.inc"), kFormattedFromUnformatted);
    EXPECT_NE(run.err.find("Finished processing 1 file\n"), std::string::npos) << run.err;
}

// In place through a symbolic link: the file it leads to is formatted, the link stays a link,
// and the mode bits stay as they were.
TEST(CommandLine, InPlaceThroughASymbolicLink) {
    TTempDir dir;
    dir.Write("real/unit1.pas", kUnformatted);
    std::filesystem::permissions(dir / "real/unit1.pas", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write |
                                                             std::filesystem::perms::group_read);
    std::filesystem::create_directories(dir / "links");
    std::filesystem::create_symlink("../real/unit1.pas", dir / "links/link.pas");
    for (const char* mode : {"--in-place", "--backup"}) {
        SCOPED_TRACE(mode);
        dir.Write("real/unit1.pas", kUnformatted);
        TRun run = Quillmark(With(kDefaults, {"--yes", mode, "links/link.pas"}), "", dir.Path());
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_TRUE(std::filesystem::is_symlink(dir / "links/link.pas"));
        EXPECT_EQ(dir.Read("real/unit1.pas"), kFormattedFromUnformatted);
        EXPECT_EQ(std::filesystem::status(dir / "real/unit1.pas").permissions() &
                      std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read);
        EXPECT_NE(run.err.find("Formatting file links/link.pas"), std::string::npos) << run.err;
    }
    EXPECT_EQ(dir.Read("real/unit1.bak"), kUnformatted);
}

// The token limit is a setting: a file over it is refused with the reason in plain words, and
// formatted once the limit is raised.
TEST(CommandLine, TheTokenLimitIsASetting) {
    TTempDir dir;
    dir.Write("big.pas", TooManyTokens());
    TRun run = Quillmark(With(kDefaults, {"--check", "big.pas"}), "", dir.Path());
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("big.pas has more than 100000 (the setting File.MaxTokens raises the "
                           "limit)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find(", line "), std::string::npos) << run.err;
    run = Quillmark(With(kDefaults, {"--check", "--set", "File.MaxTokens=200000", "big.pas"}), "",
                    dir.Path());
    EXPECT_EQ(run.code, 0) << run.err;
}

// A project's quillmark.reg serves the files below it: the nearest one wins, --settings wins
// over both, and without one the per-user store serves.
TEST(CommandLine, ProjectSettingsServeTheFilesBelowThem) {
    TTempDir dir;
    const std::string upper = "[HKEY_CURRENT_USER\\Software\\Capitalisation]\n\"ReservedWords\"=\"0\"\n";
    const std::string lower = "[HKEY_CURRENT_USER\\Software\\Capitalisation]\n\"ReservedWords\"=\"1\"\n";
    dir.Write("user.reg", upper);
    dir.Write("proj/quillmark.reg", lower);
    dir.Write("proj/sub/quillmark.reg", upper);
    const std::string source = "PROGRAM P; BEGIN END.\n";
    for (const char* name : {"proj/a.pas", "proj/sub/b.pas", "proj/sub/deep/c.pas", "other/d.pas"})
        dir.Write(name, source);
    const std::vector<std::string> userStore = {"QUILLMARK_SETTINGS=" + (dir / "user.reg")};
    const std::string lowered = "program P;\n\nbegin\nend.\n";
    const std::string raised = "PROGRAM P;\n\nBEGIN\nEND.\n";
    struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--stdout", "proj/a.pas"}, lowered},
        {{"--stdout", "proj/sub/deep/c.pas"}, raised},
        {{"--stdout", "other/d.pas"}, raised},
        {{"--stdout", "proj/a.pas", "proj/sub/b.pas"}, lowered + raised},
        {{"--stdout", "--settings", "/dev/null", "proj/sub/b.pas"}, lowered},
        {{"--stdout", "--set", "Capitalisation.ReservedWords=0", "proj/a.pas"}, raised},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        TRun run = Quillmark(c.args, "", dir.Path(), "", userStore);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
    // Standard input: from the current folder, or from --stdin-filepath.
    TRun run = Quillmark({"--stdout"}, source, dir.Path() + "/proj", "", userStore);
    EXPECT_EQ(run.out, lowered);
    run = Quillmark({"--stdout", "--stdin-filepath", "proj/sub/x.pas"}, source, dir.Path(), "",
                    userStore);
    EXPECT_EQ(run.out, raised);
    // A tree run on disk: each file with its own.
    run = Quillmark({"-q", "--in-place", "-r", "proj"}, "", dir.Path(), "", userStore);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(dir.Read("proj/a.pas"), lowered);
    EXPECT_EQ(dir.Read("proj/sub/deep/c.pas"), raised);
    // --dump-settings says which store it read.
    run = Quillmark({"--dump-settings"}, "", dir.Path() + "/proj/sub/deep", "", userStore);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "quillmark: settings read from " + (dir / "proj/sub/quillmark.reg") + "\n");
    EXPECT_NE(run.out.find("\"ReservedWords\"=\"0\""), std::string::npos);
}

// A malformed project store stops the run before anything is touched, naming the file and
// the line.
TEST(CommandLine, AMalformedProjectStoreStopsTheRun) {
    TTempDir dir;
    dir.Write("good/a.pas", kUnformatted);
    dir.Write("bad/quillmark.reg", "[HKEY_CURRENT_USER\\Software\\Returns]\n\"MaxLineLength\"=dword:zz\n");
    dir.Write("bad/b.pas", kUnformatted);
    const auto before = Snapshot(dir);
    for (const char* mode : {"--in-place", "--check", "--diff"}) {
        TRun run = Quillmark({mode, "good/a.pas", "bad"}, "", dir.Path(), "",
                             {"QUILLMARK_SETTINGS=/dev/null"});
        EXPECT_EQ(run.code, 2) << mode;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("bad/quillmark.reg, line 2)"), std::string::npos) << run.err;
        EXPECT_EQ(Snapshot(dir), before);
    }
}

// --diff prints what formatting would change as a unified diff and writes nothing; its exit
// status is that of --check.
TEST(CommandLine, DiffShowsTheChangeAndWritesNothing) {
    TTempDir dir;
    dir.Write("dirty.pas", "program P;\nbegin\nWriteLn;\nend.\n");
    dir.Write("clean.pas", kFormatted);
    const auto before = Snapshot(dir);
    const std::string diff =
        "--- dirty.pas\n+++ dirty.pas\n@@ -1,4 +1,5 @@\n program P;\n+\n begin\n-WriteLn;\n"
        "+  WriteLn;\n end.\n";
    TRun run = Quillmark(With(kDefaults, {"--diff", "clean.pas", "dirty.pas"}), "", dir.Path());
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, diff);
    run = Quillmark(With(kDefaults, {"--diff", "clean.pas"}), "", dir.Path());
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");
    run = Quillmark(With(kDefaults, {"--diff", "--stdin-filepath", "dirty.pas"}),
                    dir.Read("dirty.pas"), dir.Path());
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, diff);
    EXPECT_EQ(Snapshot(dir), before);
}

// --lines formats only the lines asked for: every other line comes out byte for byte, also
// where a range cuts a statement or a comment in two.
TEST(CommandLine, LinesFormatOnlyTheRangesAskedFor) {
    TTempDir dir;
    const std::string source = "program P;\r\nbegin\r\nif a then\r\nb;\r\n{ a comment\r\n"
                               "  over lines }\r\nx:=1;\r\n  y :=2;\r\nend.";
    dir.Write("m.pas", source);
    struct {
        std::vector<std::string> ranges;
        std::string out;
    } cases[] = {
        // The middle of an if statement: its first line only.
        {{"3:3"}, "program P;\r\nbegin\r\n  if a then\r\nb;\r\n{ a comment\r\n  over lines }\r\n"
                  "x:=1;\r\n  y :=2;\r\nend."},
        // A range that ends inside a comment leaves the comment as it is.
        {{"4:5"}, "program P;\r\nbegin\r\nif a then\r\n    b;\r\n{ a comment\r\n  over lines }\r\n"
                  "x:=1;\r\n  y :=2;\r\nend."},
        // Two ranges, the second reaching the end without its line break.
        {{"9:9", "7:7"}, "program P;\r\nbegin\r\nif a then\r\nb;\r\n{ a comment\r\n"
                         "  over lines }\r\n  x := 1;\r\n  y :=2;\r\nend.\r\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--stdout"};
        for (const std::string& range : c.ranges)
            args.insert(args.end(), {"--lines", range});
        SCOPED_TRACE(::testing::PrintToString(args));
        TRun run = Quillmark(With(kDefaults, With(args, {"m.pas"})), "", dir.Path());
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        // The same from standard input.
        run = Quillmark(With(kDefaults, args), source, dir.Path());
        EXPECT_EQ(run.out, c.out);
    }
    // On disk, and in the usage errors.
    TRun run = Quillmark(With(kDefaults, {"--in-place", "--lines", "7:7", "m.pas"}), "", dir.Path());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(dir.Read("m.pas"), "program P;\r\nbegin\r\nif a then\r\nb;\r\n{ a comment\r\n"
                                 "  over lines }\r\n  x := 1;\r\n  y :=2;\r\nend.");
    for (const char* bad : {"0:3", "5:4", "3", "a:b", "3:"}) {
        run = Quillmark(With(kDefaults, {"--lines", bad, "m.pas"}), "", dir.Path());
        EXPECT_EQ(run.code, 2) << bad;
        EXPECT_NE(run.err.find("option --lines needs FIRST:LAST"), std::string::npos) << run.err;
    }
}

// Messages about a file skipped or refused name that file, not the one before it nor the
// temporary copy an in-place conversion reads.
TEST(CommandLine, MessagesNameTheFileTheyAreAbout) {
    TTempDir dir;
    dir.Write("a.pas", kUnformatted);
    dir.Write("ro.pas", kUnformatted);
    std::filesystem::permissions(dir / "ro.pas", std::filesystem::perms::owner_read);
    dir.Write("empty.pas", "");
    TRun run =
        Quillmark(With(kDefaults, {"-q", "--in-place", "--yes", "a.pas", "ro.pas", "empty.pas"}),
                  "", dir.Path(), "1");
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("ro.pas cannot be processed as it is read only"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("a.pas: File: ro.pas"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("empty.pas is empty"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Con"), std::string::npos) << run.err;
    EXPECT_EQ(dir.Read("ro.pas"), kUnformatted);
    EXPECT_EQ(dir.Read("empty.pas"), "");
}

// A tree of 40 small files, formatted or not, some with warnings, and around them the cases a
// run must keep in its order: a unit that fails, a read-only file, a name that cannot be read,
// stale backup and output files, a non-Pascal file.
void WriteTree(const TTempDir& dir) {
    const std::string kinds[] = {
        "program P;\nbegin\nend.\n",
        "unit U;interface\nprocedure P;implementation\nprocedure P;begin P end;end.",
        kFormatted,
        "program C;\nvar x:integer;\nbegin\ncase x of 1:x:=2 end\nend.\n",
    };
    const char* folders[] = {"tree/", "tree/sub/", "tree/sub/deep/", "tree/other/"};
    for (int i = 0; i < 40; ++i) {
        std::string name = std::string(folders[i / 10]) + "u" + std::to_string(i);
        dir.Write(name + (i % 7 == 3 ? ".dpr" : ".pas"), kinds[i % 4]);
    }
    dir.Write("tree/sub/big.pas", TooManyTokens());
    dir.Write("tree/ro.pas", kUnformatted);
    std::filesystem::permissions(dir / "tree/ro.pas", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::group_read |
                                                          std::filesystem::perms::others_read);
    std::filesystem::create_symlink("nowhere.pas", dir / "tree/other/gone.pas");
    dir.Write("tree/sub/u11.bak", "stale backup");
    dir.Write("tree/u2.out", "stale output");
    dir.Write("tree/notes.txt", "not Pascal");
}

TEST(CommandLine, WorkersChangeNothingButTheTime) {
    struct {
        std::vector<std::string> args;
        bool writes;
    } cases[] = {
        {{"--check", "-r", "tree"}, false},
        {{"--stdout", "-r", "tree", "tree/u1.pas", "tree/sub"}, false},
        {{"--in-place", "--yes", "-r", "tree", "tree/sub/u12.pas"}, true},
        // u12 comes twice: its second backup finds the first; u11 finds a stale one.
        {{"--backup", "--no", "-r", "tree", "tree/sub/u12.pas"}, true},
        // Without a terminal nobody can allow replacing u2.out: answered No, a failure.
        {{"--separate", "tree", "tree/other", "tree/u5.pas"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        TTempDir serialDir, parallelDir;
        WriteTree(serialDir);
        WriteTree(parallelDir);
        const auto before = Snapshot(serialDir);
        // More workers than files in some folders, whatever the machine.
        TRun serial = Quillmark(With(kDefaults, c.args), "", serialDir.Path(), "1");
        TRun parallel = Quillmark(With(kDefaults, c.args), "", parallelDir.Path(), "8");
        EXPECT_EQ(serial.code, 3) << serial.err;  // the unit that fails, at least
        EXPECT_EQ(parallel.code, serial.code);
        EXPECT_EQ(parallel.out, serial.out);
        EXPECT_EQ(parallel.err, serial.err);
        EXPECT_NE(serial.err.find("Case statement has no else case"), std::string::npos)
            << serial.err;
        EXPECT_EQ(Snapshot(parallelDir), Snapshot(serialDir));
        EXPECT_EQ(Snapshot(serialDir) != before, c.writes);
    }

    for (const char* jobs : {"0", "many", "257", " 2"}) {
        SCOPED_TRACE(jobs);
        TTempDir dir;
        dir.Write("a.pas", kUnformatted);
        TRun run = Quillmark(With(kDefaults, {"--in-place", "a.pas"}), "", dir.Path(), jobs);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(OneLine(run.err)) << run.err;
        EXPECT_NE(run.err.find("QUILLMARK_JOBS"), std::string::npos) << run.err;
        EXPECT_EQ(dir.Read("a.pas"), kUnformatted);
    }
}

TEST(CommandLine, MissingPathFailsBeforeAnythingIsTouched) {
    TTempDir dir;
    dir.Write("present.pas", kUnformatted);
    for (const char* mode : {"--in-place", "--stdout", "--check"}) {
        SCOPED_TRACE(mode);
        TRun run =
            Quillmark(With(kDefaults, {"-q", mode, "present.pas", "missing.pas"}), "", dir.Path());
        EXPECT_EQ(run.code, 3);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(OneLine(run.err)) << run.err;
        EXPECT_NE(run.err.find("missing.pas"), std::string::npos) << run.err;
        EXPECT_EQ(dir.Read("present.pas"), kUnformatted);
    }
}

TEST(CommandLine, BadSettingsStoreStopsTheRun) {
    TTempDir dir;
    const std::string store =
        dir.Write("user.reg",
                  "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Returns]\n"
                  "\"MaxLineLength\"=dword:00000050\n");
    dir.Write("a.pas", kUnformatted);
    struct {
        std::string store;
        std::string message;
    } cases[] = {
        {store, "Invalid data type for 'MaxLineLength' (" + store + ", line 4)"},
        {dir / "absent.reg", dir / "absent.reg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        TRun run = Quillmark({"--settings", c.store, "--in-place", "a.pas"}, "", dir.Path());
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(OneLine(run.err)) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(dir.Read("a.pas"), kUnformatted);
    }
}

TEST(CommandLine, UsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"-x", "a.pas"},
        {"--stdout", "--check", "a.pas"},
        {"--in-place", "--separate", "a.pas"},
        {"--yes", "--no", "a.pas"},
        {"--backup"},             // no file to back up: standard input
        {"--check", "--backup"},  // nothing is written in --check
        {"--dump-settings", "a.pas"},
        {"-", "-"},
        {"--set"},
        {"--quiet=1"},
        {"--diff", "--check", "a.pas"},
        {"--stdin-filepath", "x.pas", "a.pas"},  // standard input is not read
        {"--stdin-filepath="},
        {"--lines", "2:1"},
        {"--dump-settings", "--lines", "1:2"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        TRun run = Quillmark(With(kDefaults, args), kUnformatted);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("quillmark: ")) << run.err;
    }
    TRun help = Quillmark({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: quillmark")) << help.out;
}

}  // namespace
}  // namespace qm::test
