/*
 * Runs work in child processes and collects what they leave behind. RunProgram forks and execs a
 * program with its three standard streams on pipes. RunForked forks and runs a function whose
 * returned text comes back through one pipe. Both hand the parent's pipe ends to Collect, which
 * polls until the outputs close or the deadline (scaled by SlowdownFactor) passes, kills on
 * timeout, and reaps the child with wait4 for status, peak memory and elapsed time.
 */
#include "support/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#define QM_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_TEST_ASAN 1
#endif
#endif
#ifdef QM_TEST_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace qm::test {

namespace {

using TClock = std::chrono::steady_clock;

// Sets fd to -1 after closing, so calling it twice on the same variable does nothing and poll
// skips the closed slot.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Reads outFd and errFd to their end while writing input to inFd, then reaps the child; kills
// it at the deadline. Closes every descriptor it was given.
TChildOutcome Collect(pid_t pid, int outFd, int errFd, int inFd, const std::string& input,
                      TClock::time_point started, std::chrono::milliseconds timeLimit) {
    TChildOutcome outcome;
    // The limit is scaled here: 5000 ms in a sanitizer build gives a deadline 40 s after started.
    const TClock::time_point deadline =
        started + std::chrono::duration_cast<TClock::duration>(timeLimit * SlowdownFactor());
    std::size_t written = 0;
    // With nothing to feed, closing stdin at once lets the child see end of file instead of
    // waiting for input.
    if (inFd >= 0 && input.empty()) CloseFd(inFd);
    // The loop ends only when both output pipes reach end of file or fail, not when the child
    // itself exits.
    while (outFd >= 0 || errFd >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
        if (left.count() <= 0) {
            outcome.timedOut = true;
            break;
        }
        // poll ignores entries with a negative descriptor, so closed streams and RunForked's
        // absent stdin and stderr can stay in the array.
        pollfd fds[3] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}, {inFd, POLLOUT, 0}};
        if (::poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        char buf[65536];
        for (int i = 0; i < 2; ++i) {
            // POLLHUP and POLLERR also lead to a read, so a hung-up pipe returns 0 and is closed
            // rather than polled again forever.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0)
                (i == 0 ? outcome.out : outcome.err).append(buf, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                CloseFd(i == 0 ? outFd : errFd);
        }
        if (inFd >= 0 && fds[2].revents) {
            const ssize_t n = ::write(inFd, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // inFd is non-blocking, so EAGAIN just waits for the next poll; closing once all input
            // is written gives the child end of file.
            if ((n < 0 && errno != EINTR && errno != EAGAIN) || written == input.size())
                CloseFd(inFd);
        }
    }
    if (outcome.timedOut) ::kill(pid, SIGKILL);
    CloseFd(outFd);
    CloseFd(errFd);
    CloseFd(inFd);
    int status = 0;
    rusage usage{};
    // Blocks until the child ends, retrying on EINTR; the rusage it fills gives peak resident
    // size, in kilobytes on Linux.
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    outcome.seconds = std::chrono::duration<double>(TClock::now() - started).count();
    outcome.maxRssKb = usage.ru_maxrss;
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    // A SIGKILL sent at the deadline shows as timedOut, not as a signal; exitCode stays -1
    // whenever the child did not exit normally.
    if (WIFSIGNALED(status) && !outcome.timedOut) outcome.signal = WTERMSIG(status);
    return outcome;
}

}  // namespace

std::string TChildOutcome::Describe() const {
    if (timedOut) {
        char limit[32];
        // Shows the measured elapsed time, not the limit: 5.03 s prints as 5.0 s.
        std::snprintf(limit, sizeof limit, "%.1f", seconds);
        return std::string("still running after ") + limit + " s";
    }
    if (signal != 0)
        return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exited with " + std::to_string(exitCode);
}

bool SanitizerBuild() {
#ifdef QM_TEST_ASAN
    return true;
#else
    return false;
#endif
}

double SlowdownFactor() {
#ifdef QM_TEST_ASAN
    return 8.0;
#else
    return 1.0;
#endif
}

TChildOutcome RunProgram(const std::vector<std::string>& args, const std::string& input,
                         const std::string& dir, std::chrono::milliseconds timeLimit) {
    ::signal(SIGPIPE, SIG_IGN);  // the program may exit before reading all its input
    int in[2], out[2], err[2];
    // O_CLOEXEC keeps these pipes out of other children; dup2 clears the flag on descriptors 0, 1
    // and 2, so only those survive execv.
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC)) {
        TChildOutcome failed;
        failed.err = std::string("pipe: ") + std::strerror(errno);
        return failed;
    }
    // execv takes non-const char pointers, so the arguments are copied into strings that live
    // until the fork.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const TClock::time_point started = TClock::now();
    // Flushes stdio buffers so text buffered before the fork is not written a second time by the
    // child.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // 127 marks a failed chdir or execv, so a missing program shows as an exit code rather
        // than a crash.
        if (!dir.empty() && ::chdir(dir.c_str()) != 0) ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    // The parent closed its copies of the child's pipe ends above, or the output pipes would never
    // reach end of file.
    return Collect(pid, out[0], err[0], in[1], input, started, timeLimit);
}

TChildOutcome RunForked(const std::function<std::string()>& fn,
                        std::chrono::milliseconds timeLimit) {
    int result[2];
    if (::pipe2(result, O_CLOEXEC)) {
        TChildOutcome failed;
        failed.err = std::string("pipe: ") + std::strerror(errno);
        return failed;
    }
    const TClock::time_point started = TClock::now();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(result[0]);
        std::string text;
        try {
            // An exception becomes the result text, so the parent sees what was thrown instead of
            // an abort signal.
            text = fn();
        } catch (const std::exception& e) {
            text = std::string("uncaught exception: ") + e.what();
        } catch (...) {
            text = "uncaught exception";
        }
        const char* p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t n = ::write(result[1], p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ::_exit(126);
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::close(result[1]);
#ifdef QM_TEST_ASAN
        __lsan_do_leak_check();  // ends the child with a report when something leaked
#endif
        // Skips the test runner's exit handlers: they belong to the parent.
        ::_exit(0);
    }
    ::close(result[1]);
    // No stdin or stderr pipe: the child's standard error is the test's own.
    return Collect(pid, result[0], -1, -1, "", started, timeLimit);
}

}  // namespace qm::test
