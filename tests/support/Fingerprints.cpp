/*
 * Keeps one hash per corpus file in a text record that is read at construction. Check compares
 * each output against it and may be called from any thread. Finish either writes the record anew,
 * when QM_RECORD_FINGERPRINTS is exactly "1", or reports recorded files that were not seen. Check
 * and Finish share the map of hashes seen, so Finish must come after every Check.
 */
#include "support/Fingerprints.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qm::test {

TFingerprints::TFingerprints(const std::string& name)
    : path_(std::string(QUILLMARK_SOURCE_DIR) + "/tests/corpus/fingerprints/" + name + ".txt") {
    const char* record = std::getenv("QM_RECORD_FINGERPRINTS");
    // Any other value, "0" or "yes" included, means checking.
    recording_ = record != nullptr && std::string(record) == "1";
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
        // "<16 hex digits> <file>"
        if (line.size() < 18) continue;
        // Characters 0 to 15 hold the hash and the name starts at 17, after one space; a shorter
        // line cannot hold both. A missing record file reads as empty.
        recorded_[line.substr(17)] = std::strtoull(line.substr(0, 16).c_str(), nullptr, 16);
    }
}

std::uint64_t TFingerprints::Hash(const std::string& text) {
    // FNV-1a: enough to tell one output from another, and the same on every machine.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string TFingerprints::RelativeName(const std::string& file) const {
    const std::string root = std::string(QUILLMARK_CORPUS_DIR) + "/";
    // Names are kept relative to the corpus folder so that the record holds on any machine; a path
    // outside it stays whole.
    return file.rfind(root, 0) == 0 ? file.substr(root.size()) : file;
}

std::string TFingerprints::Check(const std::string& file, const std::string& output) {
    const std::string name = RelativeName(file);
    const std::uint64_t h = Hash(output);
    // Workers call Check in parallel, and both maps are shared.
    std::lock_guard lock(mutex_);
    seen_[name] = h;
    if (recording_) return "";
    const auto it = recorded_.find(name);
    if (it == recorded_.end()) return name + ": no recorded fingerprint (" + path_ + ")";
    if (it->second != h) return name + ": the output differs from the recorded one";
    return "";
}

std::vector<std::string> TFingerprints::Finish() {
    std::vector<std::string> problems;
    if (recording_) {
        std::vector<std::pair<std::string, std::uint64_t>> rows(seen_.begin(), seen_.end());
        std::sort(rows.begin(), rows.end());
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        for (const auto& [name, h] : rows) {
            char hex[17];
            // Zero-padded to 16 digits so that the constructor finds the name at 17.
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
            out << hex << ' ' << name << '\n';
        }
        if (!out) problems.push_back("could not write " + path_);
        return problems;
    }
    for (const auto& [name, h] : recorded_)
        if (!seen_.contains(name)) problems.push_back(name + ": recorded, but gave no output now");
    std::sort(problems.begin(), problems.end());
    return problems;
}

}  // namespace qm::test
