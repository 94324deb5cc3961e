/*
 * Lists corpus files by extension and runs a check over them on a pool of threads, turning each
 * call's failure text or exception into a line of a sorted result. Each worker publishes the file
 * it is on, and when it started, in its own slot of a global table. A watchdog thread reads that
 * table to stop a hang. A fatal-signal handler, installed only for the run, reads it to name the
 * files in progress before the process dies.
 */
#include "support/Corpus.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/CharClass.h"

namespace qm::test {

namespace {

// What each worker is doing, readable from a signal handler.
struct TWorkerSlot {
    // Null while the worker is between files; otherwise it points into the caller's file list.
    std::atomic<const char*> file{nullptr};
    std::atomic<std::int64_t> startMs{0};
};
// Also the cap on worker threads, so that each thread owns one slot.
constexpr unsigned kMaxWorkers = 64;
TWorkerSlot gSlots[kMaxWorkers];

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// write(2) only: the handler runs in a crashed process.
void WriteError(const char* text) {
    // Loops because write may take only part of the text; an error or a zero write stops it, since
    // a crashed process can do nothing more.
    for (std::size_t n = std::strlen(text); n > 0;) {
        ssize_t written = ::write(STDERR_FILENO, text, n);
        if (written <= 0) return;
        text += written;
        n -= static_cast<std::size_t>(written);
    }
}

void NameFilesAndDie(int signal) {
    WriteError("\nFatal signal while working on:\n");
    for (const TWorkerSlot& slot : gSlots)
        if (const char* file = slot.file.load()) {
            WriteError("  ");
            WriteError(file);
            WriteError("\n");
        }
    // Restoring the default action and raising again ends the process by the original signal, as
    // it would have ended without this handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

std::vector<std::string> CorpusFiles(const std::vector<std::string>& extensions) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    // When the corpus is absent the list is empty, so the tests that use it have nothing to run.
    if (!fs::is_directory(QUILLMARK_CORPUS_DIR, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(QUILLMARK_CORPUS_DIR, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // An error while walking stops the walk and keeps the files found so far.
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        // Lower-cased so that ".PAS" matches ".pas" in the extensions.
        std::string ext = LowerCase(it->path().extension().string());
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            files.push_back(it->path().string());
    }
    // Sorted so that every run sees the files in the same order, whatever order the directory walk
    // gives.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> ForEachFileInParallel(
    const std::vector<std::string>& files,
    const std::function<std::string(const std::string& file)>& fn, std::chrono::seconds timeLimit) {
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    auto worker = [&](TWorkerSlot& slot) {
        // The shared counter hands each index to exactly one worker; a worker stops once the
        // counter passes the end.
        for (std::size_t i; (i = next++) < files.size();) {
            // Set before the file, so when the watchdog sees a file it already sees that file's
            // start time, not the previous file's.
            slot.startMs = NowMs();
            slot.file.store(files[i].c_str());
            std::string failure;
            try {
                failure = fn(files[i]);
            } catch (const std::exception& e) {
                failure = std::string("exception: ") + e.what();
            } catch (...) {
                failure = "unknown exception";
            }
            slot.file.store(nullptr);
            if (failure.empty()) continue;
            std::lock_guard lock(mutex);
            failures.push_back(files[i] + ": " + failure);
        }
    };

    struct sigaction handler {};
    handler.sa_handler = NameFilesAndDie;
    struct sigaction previous[std::size(kFatalSignals)];
    for (std::size_t k = 0; k < std::size(kFatalSignals); ++k)
        sigaction(kFatalSignals[k], &handler, &previous[k]);

    std::mutex watchMutex;
    std::condition_variable watchWake;
    bool done = false;
    const std::int64_t limitMs = std::chrono::milliseconds(timeLimit).count();
    std::thread watchdog([&] {
        std::unique_lock lock(watchMutex);
        // Wakes every 200 ms to check the slots, or at once when done is set; the predicate is
        // true only then, which ends the loop.
        while (!watchWake.wait_for(lock, std::chrono::milliseconds(200), [&] { return done; })) {
            const std::int64_t now = NowMs();
            for (const TWorkerSlot& slot : gSlots) {
                const char* file = slot.file.load();
                if (!file || now - slot.startMs.load() <= limitMs) continue;
                std::fprintf(stderr, "%s: still running after %lld s, stopping\n", file,
                             static_cast<long long>(timeLimit.count()));
                std::fflush(stderr);
                // abort raises SIGABRT, one of the handled signals, so the handler also names
                // every file still in progress.
                std::abort();
            }
        }
    });

    // hardware_concurrency may report 0, and the clamp makes that 1; it also keeps at most one
    // thread per slot, so 128 cores give 64 threads.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t)
        threads.emplace_back(worker, std::ref(gSlots[t]));
    for (auto& t : threads)
        t.join();
    {
        std::lock_guard lock(watchMutex);
        done = true;
    }
    watchWake.notify_one();
    watchdog.join();
    // Restored only after every worker has stopped, so no crash during the run goes unnamed.
    for (std::size_t k = 0; k < std::size(kFatalSignals); ++k)
        sigaction(kFatalSignals[k], &previous[k], nullptr);
    // Sorted because the order in which workers fail varies from run to run.
    std::sort(failures.begin(), failures.end());
    return failures;
}

}  // namespace qm::test
