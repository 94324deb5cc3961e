#pragma once
// The command line of quillmark, parsed into one value before anything runs.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/SetFile.h"

namespace qm::cli {

// What the program does with its paths.
enum class TMode {
    Convert,       // the file converter on each path; "-" and no path read standard input
    Stdout,        // formatted files to standard output, nothing written
    Check,         // list the files that formatting would change, nothing written
    Diff,          // print what formatting would change as a unified diff, nothing written
    DumpSettings,  // print the effective settings and stop
    Lsp,           // a language server on standard input and output
    Help,
    Version,
};

// How the question "Output/backup file ... exists already. Remove it?" is answered.
enum class TOverwrite { Ask, All, No };

struct TOptions {
    TMode Mode = TMode::Convert;
    // As given; "-" stands for standard input.
    std::vector<std::string> Paths;
    // The store to read instead of the per-user one.
    std::optional<std::string> SettingsFile;
    // "Section.Key=VALUE" assignments, applied in order after everything else.
    std::vector<std::string> Sets;
    bool GuiOptions = false;
    std::optional<TBackupMode> BackupMode;
    bool Recursive = false;
    TOverwrite Overwrite = TOverwrite::Ask;
    bool Quiet = false;
    // With standard input: the name in messages, and where the project's store is looked for.
    std::optional<std::string> StdinFilePath;
    // Only these lines, first and last counted from 1, are formatted; empty: all of them.
    std::vector<std::pair<std::int32_t, std::int32_t>> Lines;
};

// Parses the arguments after the program name. False with a one-line reason when they make
// no sense together or name an unknown option.
bool ParseOptions(const std::vector<std::string>& args, TOptions& options, std::string& error);

std::string UsageText();

}  // namespace qm::cli
