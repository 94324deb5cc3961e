#pragma once
// The Free Pascal source tree as test data: real Pascal that nobody here wrote.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace qm::test {

// Files under the corpus folder with one of the extensions (lower case, with the dot), sorted.
// Empty when the corpus is not installed.
std::vector<std::string> CorpusFiles(const std::vector<std::string>& extensions);

// Runs fn on every file on all cores; returns the failure texts fn produced (empty: success).
// A hang or a crash cannot be turned into a failure, but must not go unnamed: when one file
// takes longer than timeLimit, or the process receives a fatal signal, the files being worked
// on are written to standard error and the process ends abnormally.
std::vector<std::string> ForEachFileInParallel(
    const std::vector<std::string>& files,
    const std::function<std::string(const std::string& file)>& fn,
    std::chrono::seconds timeLimit = std::chrono::seconds(20));

}  // namespace qm::test
