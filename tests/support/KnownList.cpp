/*
 * Reads a list of known exceptions. The lines of its own settings become keys with their reasons,
 * and the other lines are kept verbatim. Keys found by parallel callers are collected, and Finish
 * then either rewrites the list or reports listed keys that were no longer found.
 */
#include "support/KnownList.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace qm::test {

TKnownList::TKnownList(std::string path, std::string settings, std::string header,
                       std::string recordVariable)
    : path_(std::move(path)),
      settings_(std::move(settings)),
      header_(std::move(header)),
      recordVariable_(std::move(recordVariable)) {
    const char* record = std::getenv(recordVariable_.c_str());
    recording_ = record != nullptr && std::string(record) == "1";
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) {
        // Blank lines and '#' lines, the header among them, are dropped here; recording writes the
        // header again.
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind(settings_ + " ", 0) != 0) {
            others_.push_back(line);
            continue;
        }
        std::string key = line.substr(settings_.size() + 1);
        const std::size_t hash = key.find(" # ");
        if (hash != std::string::npos) {
            // The reason keeps its leading " # " so that it is appended back as it was; for
            // example, "s foo.pas:3 # tabs" gives key "foo.pas:3" and reason " # tabs".
            reasons_[key.substr(0, hash)] = key.substr(hash);
            key.resize(hash);
        }
        listed_.insert(key);
    }
}

bool TKnownList::Found(const std::string& key) {
    std::lock_guard lock(mutex_);
    // Noted even when not listed, so that a recording includes it.
    found_.insert(key);
    return recording_ || listed_.contains(key);
}

std::vector<std::string> TKnownList::Finish(const std::string& gone) {
    std::vector<std::string> problems;
    if (recording_) {
        // The other settings' lines are merged in and sorted, so one check's rewrite leaves the
        // other checks' lines in place; listed keys not found are dropped together with their
        // reasons.
        std::vector<std::string> lines = others_;
        for (const std::string& key : found_) {
            const auto reason = reasons_.find(key);
            lines.push_back(settings_ + " " + key +
                            (reason == reasons_.end() ? "" : reason->second));
        }
        std::sort(lines.begin(), lines.end());
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << header_ << '\n';
        for (const std::string& line : lines)
            out << line << '\n';
        if (!out) problems.push_back("could not write " + path_);
        return problems;
    }
    // listed_ is a set, so the problems come out in key order.
    for (const std::string& key : listed_)
        if (!found_.contains(key))
            problems.push_back(settings_ + " " + key + ": listed, but " + gone +
                               "; record the list anew with " + recordVariable_ + "=1");
    return problems;
}

}  // namespace qm::test
