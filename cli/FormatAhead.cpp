#include "cli/FormatAhead.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "convert/MemoryConverter.h"
#include "tokens/FileReader.h"

namespace qm::cli {

namespace {

// Reads and formats one file; null when either fails, as the run then does it itself and says
// why.
std::shared_ptr<const TFormattedUnit> FormatFile(TMemoryConverter& converter,
                                                 const std::string& name) {
    std::string source;
    try {
        source = ReadWholeFile(name);
    } catch (const std::exception&) {
        return nullptr;  // the run meets the same failure and reports it
    }
    if (source.empty()) return nullptr;  // an empty file has no unit to take over
    auto unit = converter.FormatAhead(name, std::move(source));
    if (!unit) return nullptr;
    return std::make_shared<const TFormattedUnit>(std::move(*unit));
}

}  // namespace

TFormatAhead::TFormatAhead(std::vector<TFile> files, unsigned workers)
    : window_(std::max<std::size_t>(16, 4 * std::size_t{workers})) {
    entries_.reserve(files.size());
    for (TFile& file : files) {
        visits_[file.Name].push_back(entries_.size());
        entries_.push_back({std::move(file.Name), file.Settings, TState::Waiting, nullptr});
    }
    // A worker that cannot start leaves its share to the others, or to the run.
    std::lock_guard lock(mutex_);
    try {
        for (unsigned i = 0; i < workers; ++i) {
            threads_.emplace_back([this] { Work(); });
            ++working_;
        }
    } catch (const std::exception&) {
    }
}

TFormatAhead::~TFormatAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

bool TFormatAhead::NextClaimable() {
    while (next_ < entries_.size() && entries_[next_].State != TState::Waiting)
        ++next_;
    return next_ < entries_.size() && next_ < cursor_ + window_;
}

void TFormatAhead::Work() {
    // The converter lives and dies on this thread, whose token pool it draws on.
    std::unique_ptr<TMemoryConverter> converter;
    for (;;) {
        std::size_t index;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock,
                       [this] { return stopping_ || next_ >= entries_.size() || NextClaimable(); });
            if (stopping_ || !NextClaimable()) {
                --working_;
                done_.notify_all();  // the run must not wait for a worker that is gone
                return;
            }
            index = next_++;
            entries_[index].State = TState::Claimed;
        }
        // Entries never move and their names never change, so reading one needs no lock.
        std::shared_ptr<const TFormattedUnit> unit;
        try {
            if (!converter) converter = std::make_unique<TMemoryConverter>();
            if (converter->Settings != entries_[index].Settings)
                converter->SetSettings(entries_[index].Settings);
            unit = FormatFile(*converter, entries_[index].Name);
        } catch (...) {
            // The run formats this file itself and meets the failure there; the converter
            // starts afresh, whatever state the failure left it in.
            converter.reset();
        }
        {
            std::lock_guard lock(mutex_);
            TEntry& entry = entries_[index];
            entry.State = TState::Done;
            if (index >= cursor_) entry.Unit = std::move(unit);
        }
        done_.notify_all();
    }
}

std::shared_ptr<const TFormattedUnit> TFormatAhead::Take(const std::string& name) {
    std::unique_lock lock(mutex_);
    const auto visits = visits_.find(name);
    if (visits == visits_.end()) return nullptr;
    std::deque<std::size_t>& pending = visits->second;
    while (!pending.empty() && pending.front() < cursor_)
        pending.pop_front();
    if (pending.empty()) return nullptr;
    const std::size_t index = pending.front();
    pending.pop_front();
    for (std::size_t passed = cursor_; passed < index; ++passed) {
        TEntry& entry = entries_[passed];
        entry.Unit.reset();
        if (entry.State == TState::Waiting) entry.State = TState::Dropped;
    }
    cursor_ = index;  // the worker on it still hands its unit in
    work_.notify_all();

    // Workers take the entries in order and the run's own is within their reach, so one
    // comes to it unless none is left.
    TEntry& entry = entries_[index];
    done_.wait(lock, [this, &entry] {
        return entry.State == TState::Done || (entry.State == TState::Waiting && working_ == 0);
    });
    if (entry.State != TState::Done) {
        entry.State = TState::Dropped;
        return nullptr;
    }
    return std::move(entry.Unit);
}

bool JobCount(unsigned& jobs, std::string& error) {
    const char* value = std::getenv("QUILLMARK_JOBS");
    if (!value) {
        jobs = std::max(1u, std::thread::hardware_concurrency());
        return true;
    }
    const std::string text = value;
    const bool digits =
        !text.empty() && text.size() <= 3 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int n = digits ? std::atoi(text.c_str()) : 0;
    if (n < 1 || n > 256) {
        error = "QUILLMARK_JOBS=" + text + ": expected a number of threads from 1 to 256";
        return false;
    }
    jobs = static_cast<unsigned>(n);
    return true;
}

}  // namespace qm::cli
