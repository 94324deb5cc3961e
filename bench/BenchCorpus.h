#pragma once
// The fixed benchmark corpus: the .pas and .pp files below 400 KB under rtl and
// packages/fcl-base of the Free Pascal sources, loaded once.

#include <cstddef>
#include <string>
#include <vector>

namespace qm::bench {

struct TCorpus {
    std::vector<std::string> names;
    std::vector<std::string> texts;
    std::size_t bytes = 0;
};

const TCorpus& Corpus();

}  // namespace qm::bench
