#pragma once
// Runs quillmark for parsed options: reads the settings, then formats standard input, files,
// directories or trees, and turns what happened into the exit status.

#include <iosfwd>

#include "cli/Options.h"

namespace qm::cli {

enum TExitCode : int {
    kExitOk = 0,
    kExitWouldChange = 1,  // --check found files that formatting would change
    kExitUsage = 2,        // usage, option or settings error
    kExitFailed = 3,       // a file could not be converted
};

// `in` is read only for the path "-" (or no path); formatted text and listings go to `out`;
// status lines, warnings and errors to `err`, one per line.
int Run(const TOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace qm::cli
