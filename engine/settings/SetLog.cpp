#include "settings/SetLog.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "platform/UserNotifier.h"

extern char** environ;

namespace qm {

TKeyTable TSetLog::KeyTable() {
    return {
        KeyByte("LogLevel", LogLevel, 1),
        KeyByte("LogPlace", LogPlace, 0),
        KeyString("SpecifiedDirectory", SpecifiedDirectory, "c:\\"),
        KeyBool("ViewLogAfterRun", ViewLogAfterRun, false),
        KeyBool("LogTime", LogTime, false),
    };
}

void TSetLog::ViewLog() const {
    std::string name = LogFileName();
    std::error_code ec;
    if (name.empty() || !std::filesystem::is_regular_file(name, ec)) {
        UserNotifier().ShowMessage("No log file found");
        return;
    }
    // The viewer gets the name as one argument of its own, never through a shell; an absolute
    // path cannot be taken for an option.
    std::string path = std::filesystem::absolute(name, ec).string();
    char program[] = "xdg-open";
    char* argv[] = {program, path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        UserNotifier().ShowMessage("Could not start a viewer for the log file " + path);
        return;
    }
    // xdg-open hands the file to the desktop's viewer and returns at once.
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace qm
