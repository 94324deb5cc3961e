#pragma once
// Runs work in a child process with a time limit, so that a test can name a crash, a hang or
// a memory blow-up of one case and go on with the next, instead of dying with it.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace qm::test {

struct TChildOutcome {
    bool timedOut = false;  // killed at the time limit
    int signal = 0;         // the signal that ended it; 0 when it exited
    int exitCode = -1;
    std::string out;  // standard output of a program; what a forked function returned
    std::string err;  // standard error of a program (a forked function shares the test's)
    long maxRssKb = 0;
    double seconds = 0;

    bool Exited(int code) const { return !timedOut && signal == 0 && exitCode == code; }
    // "exited with 3", "killed by signal 11 (Segmentation fault)", "still running after 5 s".
    std::string Describe() const;
};

// Built with AddressSanitizer: several times slower, and resident memory says little.
bool SanitizerBuild();
// Time limits are multiplied by this: 1, or more in sanitizer builds.
double SlowdownFactor();

// Runs a program (no shell) in `dir` (empty: the current one), feeding `input` on standard
// input, which is a pipe and never a terminal. Killed when it outlives the time limit.
TChildOutcome RunProgram(const std::vector<std::string>& argv, const std::string& input,
                         const std::string& dir, std::chrono::milliseconds timeLimit);

// Runs fn in a forked copy of this process; its result comes back as `out`. A crash, a hang
// past the time limit or a leak (in sanitizer builds) shows in the outcome.
TChildOutcome RunForked(const std::function<std::string()>& fn,
                        std::chrono::milliseconds timeLimit);

}  // namespace qm::test
