/*
 * Turns the program's argument list into TOptions in one pass, then checks how the choices
 * combine. Modes, backup modes and the --yes/--no answer each go through a small setter that
 * accepts the same choice twice but refuses a different second one. Options with a value take it
 * from "--name=VALUE" or from the next argument. After the pass, the mode falls back to converting
 * files on disk, and a series of checks refuses options that could not apply to the chosen mode or
 * paths. ModeOption and BackupOption turn choices back into their flags for these messages.
 */
#include "cli/Options.h"

#include <algorithm>
#include <string_view>

namespace qm::cli {

namespace {

// Used only in conflict messages; setMode is only given the five modes with a case, so the empty
// string is not printed from here.
const char* ModeOption(TMode mode) {
    switch (mode) {
        case TMode::Stdout:
            return "--stdout";
        case TMode::Check:
            return "--check";
        case TMode::Diff:
            return "--diff";
        case TMode::DumpSettings:
            return "--dump-settings";
        case TMode::Lsp:
            return "--lsp";
        default:
            return "";
    }
}

// Any value other than bmNone and bmBackup prints as --separate; setBackup is only given the three
// named modes.
const char* BackupOption(TBackupMode mode) {
    switch (mode) {
        case bmNone:
            return "--in-place";
        case bmBackup:
            return "--backup";
        default:
            return "--separate";
    }
}

// "FIRST:LAST" with 1 <= FIRST <= LAST.
bool ParseLineRange(const std::string& text, std::vector<std::pair<std::int32_t, std::int32_t>>& ranges,
                    std::string& error) {
    // At most nine digits, so the largest value, 999,999,999, fits an int32 without overflow; a
    // sign, a space or zero is refused.
    const auto number = [](std::string_view digits, std::int32_t& value) {
        if (digits.empty() || digits.size() > 9) return false;
        value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return value >= 1;
    };
    // The text is split at the first colon: "3:7" gives 3 and 7, "7:3" fails on last < first, "3:"
    // fails on an empty number, and "3:4:5" fails because "4:5" holds a colon.
    const std::size_t colon = text.find(':');
    std::int32_t first = 0, last = 0;
    if (colon == std::string::npos || !number(std::string_view(text).substr(0, colon), first) ||
        !number(std::string_view(text).substr(colon + 1), last) || last < first) {
        error = "option --lines needs FIRST:LAST, two line numbers from 1 with FIRST <= LAST, "
                "not '" + text + "'";
        return false;
    }
    // Each --lines adds one range; ranges are neither merged nor sorted here.
    ranges.emplace_back(first, last);
    return true;
}

}  // namespace

// The raw string keeps its line breaks and indentation exactly as they are printed.
std::string UsageText() {
    return R"(Usage: quillmark [OPTIONS] [PATH ...]
Formats Pascal source files. Without a PATH, or with the PATH "-", formats standard input to
standard output. A directory PATH stands for its files with the extensions File.Extensions
lists (.pas, .pp, .dpr, .lpr and .dpk unless set); a file PATH is formatted whatever its name.

Modes:
      --stdout             write the formatted files to standard output; change nothing
      --check              list the files that formatting would change; change nothing
      --diff               print what formatting would change as a unified diff; change
                           nothing (exits 1 when there is a change, as --check does)
      --dump-settings      print the effective settings in the store's format and stop
  (otherwise each PATH is formatted on disk as the File settings say)

Files on disk:
  -r, --recursive          take directories with all their subdirectories
      --in-place           replace each file, keeping no copy     (File.BackupMode=0)
      --backup             replace each file, keeping the original (File.BackupMode=1)
      --separate           write the result beside the file        (File.BackupMode=2)
      --yes                replace existing backup or output files without asking
      --no                 skip files whose backup or output file exists
  (without --yes or --no the question is asked when standard input is a terminal,
   and answered No otherwise)

Settings (the first found serves each file):
      --settings FILE      read this store for every file
                           (--settings /dev/null gives the defaults)
  (otherwise the project's quillmark.reg in the file's folder or the nearest folder above
   it; otherwise the per-user store, $QUILLMARK_SETTINGS or ~/.config/quillmark/settings.reg)
      --gui-options        the choices the desktop window starts with
      --set S.KEY=VALUE    override one setting; repeatable, applied last

Editors:
      --lsp                serve the Language Server Protocol on standard input and
                           output: formatting, range formatting and the code warnings
      --lines FIRST:LAST   format only these lines (counted from 1), leaving every other
                           line as it is; repeatable
      --stdin-filepath PATH  with standard input: the name in messages, and where the
                           project's quillmark.reg is looked for

  -q, --quiet              no status lines (warnings and errors still print)
  -h, --help               show this text
      --version            show the version

Several files are formatted on one thread per core ($QUILLMARK_JOBS=N sets the number),
except while questions go to the terminal; output, messages and files are the same either way.

Exit status: 0 success; 1 --check or --diff found files that would change; 2 a usage,
option or settings error; 3 a file could not be converted.
)";
}

// `o` is reset first, so nothing from an earlier call remains; on false, `o` may be partly filled
// and `error` holds one line.
bool ParseOptions(const std::vector<std::string>& args, TOptions& o, std::string& error) {
    o = TOptions{};
    std::optional<TMode> mode;
    // o.Overwrite always holds a value, so this flag is what tells whether --yes or --no was
    // actually given.
    bool overwriteGiven = false;
    bool optionsEnded = false;

    // "--check --check" passes; "--check --diff" fails with "--check and --diff cannot be used
    // together".
    auto setMode = [&](TMode m) {
        if (mode && *mode != m) {
            error = std::string(ModeOption(*mode)) + " and " + ModeOption(m) +
                    " cannot be used together";
            return false;
        }
        mode = m;
        return true;
    };
    auto setBackup = [&](TBackupMode m) {
        if (o.BackupMode && *o.BackupMode != m) {
            error = std::string(BackupOption(*o.BackupMode)) + " and " + BackupOption(m) +
                    " cannot be used together";
            return false;
        }
        o.BackupMode = m;
        return true;
    };
    auto setOverwrite = [&](TOverwrite answer) {
        if (overwriteGiven && o.Overwrite != answer) {
            error = "--yes and --no cannot be used together";
            return false;
        }
        overwriteGiven = true;
        o.Overwrite = answer;
        return true;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Paths are everything after "--", the lone "-" for standard input, and any argument not
        // starting with '-'. The emptiness test comes first so that arg[0] is never read on an
        // empty string.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            if (arg.empty()) {
                error = "empty PATH";
                return false;
            }
            o.Paths.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help and version return at once, so the arguments after them are neither parsed nor
        // checked, even invalid ones.
        if (arg == "--help" || arg == "-h") {
            o.Mode = TMode::Help;
            return true;
        }
        if (arg == "--version") {
            o.Mode = TMode::Version;
            return true;
        }

        // Options with a value take it from "--name=VALUE" or from the next argument.
        std::string name = arg;
        std::optional<std::string> value;
        // Only long options are split at '='. "-r=x" stays whole and ends in the bundled flags,
        // where 'r' is taken and '=' fails as unknown option '-='.
        if (arg.starts_with("--")) {
            if (auto eq = arg.find('='); eq != std::string::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
            }
        }
        if (name == "--settings" || name == "--set" || name == "--stdin-filepath" ||
            name == "--lines") {
            // A value from the next argument is taken as it is, even when it starts with '-':
            // "--settings --check" reads a store named "--check". "--settings=" gives an empty
            // value, which is refused below.
            if (!value) {
                if (i + 1 >= args.size()) {
                    error = "option " + name + " needs a value";
                    return false;
                }
                value = args[++i];
            }
            if (name == "--settings") {
                if (value->empty()) {
                    error = "option --settings needs a file name";
                    return false;
                }
                o.SettingsFile = *value;
            } else if (name == "--stdin-filepath") {
                if (value->empty()) {
                    error = "option --stdin-filepath needs a file name";
                    return false;
                }
                o.StdinFilePath = *value;
            } else if (name == "--lines") {
                if (!ParseLineRange(*value, o.Lines, error)) return false;
            } else {
                // Every --set value is kept in order without being checked here.
                o.Sets.push_back(*value);
            }
            continue;
        }
        // A flag given a value, such as "--quiet=1", is refused instead of having the value
        // ignored.
        if (value) {
            error = "option " + name + " takes no value";
            return false;
        }

        bool ok = true;
        if (name == "--stdout")
            ok = setMode(TMode::Stdout);
        else if (name == "--check")
            ok = setMode(TMode::Check);
        else if (name == "--diff")
            ok = setMode(TMode::Diff);
        else if (name == "--dump-settings")
            ok = setMode(TMode::DumpSettings);
        else if (name == "--lsp")
            ok = setMode(TMode::Lsp);
        else if (name == "--gui-options")
            o.GuiOptions = true;
        else if (name == "--in-place")
            ok = setBackup(bmNone);
        else if (name == "--backup")
            ok = setBackup(bmBackup);
        else if (name == "--separate")
            ok = setBackup(bmSeparate);
        else if (name == "--recursive")
            o.Recursive = true;
        else if (name == "--yes")
            ok = setOverwrite(TOverwrite::All);
        else if (name == "--no")
            ok = setOverwrite(TOverwrite::No);
        else if (name == "--quiet")
            o.Quiet = true;
        else if (!name.starts_with("--")) {
            // Bundled short flags, as in -rq.
            for (char c : name.substr(1)) {
                // "-rq" sets both flags; "-rx" sets Recursive, then fails on 'x'.
                if (c == 'r') {
                    o.Recursive = true;
                } else if (c == 'q') {
                    o.Quiet = true;
                } else {
                    error = "unknown option '-" + std::string(1, c) + "'";
                    return false;
                }
            }
        } else {
            error = "unknown option '" + name + "'";
            return false;
        }
        if (!ok) return false;
    }
    // Without a mode option, the run converts the files on disk.
    o.Mode = mode.value_or(TMode::Convert);

    // --lsp must be the only argument, so even "--lsp --lsp" is refused.
    if (o.Mode == TMode::Lsp && args.size() != 1) {
        error = "--lsp takes no PATH and no other option (each document is formatted with its "
                "project's or the per-user settings)";
        return false;
    }
    // "- -" fails here; a single "-" alongside file paths is allowed.
    if (std::count(o.Paths.begin(), o.Paths.end(), "-") > 1) {
        error = "standard input ('-') can be read only once";
        return false;
    }
    if (o.Mode == TMode::DumpSettings && !o.Paths.empty()) {
        error = "--dump-settings takes no PATH";
        return false;
    }
    // No PATH at all means standard input, the same as "-".
    const bool readsInput =
        o.Paths.empty() || std::find(o.Paths.begin(), o.Paths.end(), "-") != o.Paths.end();
    // --dump-settings is exempt and may carry --stdin-filepath without reading input.
    if (o.StdinFilePath && !readsInput && o.Mode != TMode::DumpSettings) {
        error = "--stdin-filepath applies only to standard input";
        return false;
    }
    if (!o.Lines.empty() && o.Mode == TMode::DumpSettings) {
        error = "--lines applies only to formatting";
        return false;
    }
    // Backup modes and overwrite answers only mean something for files converted on disk;
    // accepting them elsewhere would hide a mistaken command line.
    const bool filesOnDisk =
        o.Mode == TMode::Convert &&
        std::any_of(o.Paths.begin(), o.Paths.end(), [](const std::string& p) { return p != "-"; });
    // --dump-settings may carry a backup option, but --yes and --no get no such exception below.
    // "--check --backup a.pas" fails, because filesOnDisk requires the Convert mode.
    if (o.BackupMode && !filesOnDisk && o.Mode != TMode::DumpSettings) {
        error = std::string(BackupOption(*o.BackupMode)) +
                " applies only to files converted on disk (give a file or directory PATH)";
        return false;
    }
    // "--yes -" fails because the only path is standard input; "--yes a.pas" passes.
    if (overwriteGiven && !filesOnDisk) {
        error = std::string(o.Overwrite == TOverwrite::All ? "--yes" : "--no") +
                " applies only to files converted on disk (give a file or directory PATH)";
        return false;
    }
    return true;
}

}  // namespace qm::cli
