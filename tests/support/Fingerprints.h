#pragma once
// Recorded hashes of the corpus as formatted under fixed settings. Work on speed must leave the
// output alone: every file must still hash as recorded. After a change that means to alter the
// output, QM_RECORD_FINGERPRINTS=1 makes the corpus tests write the hashes anew.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm::test {

class TFingerprints {
  public:
    // The record named name under tests/corpus/fingerprints.
    explicit TFingerprints(const std::string& name);

    // "" when the output hashes as recorded for the file (always, when recording); otherwise
    // what differs.
    std::string Check(const std::string& file, const std::string& output);

    // When recording, writes the record; otherwise the files the record holds that no Check
    // saw (a file that used to convert no longer does). Empty when all is well.
    std::vector<std::string> Finish();

  private:
    static std::uint64_t Hash(const std::string& text);
    std::string RelativeName(const std::string& file) const;

    std::string path_;
    bool recording_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::uint64_t> recorded_;
    std::unordered_map<std::string, std::uint64_t> seen_;
};

}  // namespace qm::test
