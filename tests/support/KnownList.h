#pragma once
// A file of known exceptions to a corpus check, one "settings key # reason" a line, each check
// owning the lines of its settings. A key found but not listed is the check's failure; a key
// listed but no longer found is one too, so the list stays exact and can only shrink. With the
// recording variable set to 1 the list is written anew from what was found, keeping the
// reasons of the keys still there.

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace qm::test {

class TKnownList {
  public:
    // path: the list; header: its first line, written when recording; recordVariable: the
    // environment variable that asks for recording.
    TKnownList(std::string path, std::string settings, std::string header,
               std::string recordVariable);

    bool Recording() const { return recording_; }
    // Notes a key found; true when it may stand (it is listed, or the list is being recorded).
    bool Found(const std::string& key);
    // When recording, writes the list; otherwise the listed keys not found, each saying that
    // `gone` and how to record anew. Empty when all is well.
    std::vector<std::string> Finish(const std::string& gone);

  private:
    std::string path_;
    std::string settings_;
    std::string header_;
    std::string recordVariable_;
    bool recording_ = false;
    std::vector<std::string> others_;             // the other settings' lines, as they are
    std::set<std::string> listed_;                // the keys of these settings
    std::map<std::string, std::string> reasons_;  // " # why", by key
    std::mutex mutex_;
    std::set<std::string> found_;
};

}  // namespace qm::test
