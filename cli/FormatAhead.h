#pragma once
// Formats the files a run is going to visit on worker threads, ahead of the run, which stays
// on its own thread and does everything else as a run without workers does: it reads each
// file again, asks, writes, reports and counts in its usual order, and takes each formatted
// unit in its turn (TConverter::FormattedAhead) when the bytes it reads are the bytes the
// worker formatted. So the workers change nothing but the time a run takes: they only read.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "convert/FormattedUnit.h"

namespace qm {
class TSettings;
}

namespace qm::cli {

class TFormatAhead {
  public:
    // A file as the run names it, with the settings it is formatted with; they must stay as
    // they are for formatting while the workers run.
    struct TFile {
        std::string Name;
        const TSettings* Settings;
    };
    // `files` in the order the run visits them; a name may come twice.
    TFormatAhead(std::vector<TFile> files, unsigned workers);
    // Stops the workers and waits for them.
    ~TFormatAhead();
    TFormatAhead(const TFormatAhead&) = delete;
    TFormatAhead& operator=(const TFormatAhead&) = delete;

    // The run is at the next visit of `name` on the list: the unit formatted for it, once a
    // worker has finished it. Null when the name does not come again, or the worker could not
    // read or format the file. Files passed over on the way are the run's past, and are
    // dropped.
    std::shared_ptr<const TFormattedUnit> Take(const std::string& name);

  private:
    enum class TState { Waiting, Claimed, Done, Dropped };
    struct TEntry {
        std::string Name;
        const TSettings* Settings;
        TState State = TState::Waiting;
        std::shared_ptr<const TFormattedUnit> Unit;
    };

    void Work();
    // The next entry a worker may take, or false when none may be taken now.
    bool NextClaimable();

    std::vector<TEntry> entries_;
    std::unordered_map<std::string, std::deque<std::size_t>> visits_;  // entries of each name
    std::size_t next_ = 0;    // the first entry no worker has taken
    std::size_t cursor_ = 0;  // the entry the run is at; those before it are its past
    std::size_t window_;      // how far the workers may run ahead, to bound the memory held
    unsigned working_ = 0;    // workers that have not ended
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable work_;  // an entry may be taken, or stop
    std::condition_variable done_;  // a unit is finished, or a worker ended
    std::vector<std::thread> threads_;
};

// The number of formatting threads: $QUILLMARK_JOBS when set, else one per core. False with a
// one-line reason when the variable is not a number from 1 to 256.
bool JobCount(unsigned& jobs, std::string& error);

}  // namespace qm::cli
