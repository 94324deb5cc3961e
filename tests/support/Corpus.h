#pragma once
// The Free Pascal source tree as test data: real Pascal that nobody here wrote.

#include <functional>
#include <string>
#include <vector>

namespace qm::test {

// Files under the corpus folder with one of the extensions (lower case, with the dot), sorted.
// Empty when the corpus is not installed.
std::vector<std::string> CorpusFiles(const std::vector<std::string>& extensions);

// Runs fn on every file on all cores; returns the failure texts fn produced (empty: success).
std::vector<std::string> ForEachFileInParallel(
    const std::vector<std::string>& files,
    const std::function<std::string(const std::string& file)>& fn);

}  // namespace qm::test
