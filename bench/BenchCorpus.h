#pragma once
// The fixed benchmark corpus: the .pas and .pp files below 400 KB under rtl and
// packages/fcl-base of the Free Pascal sources, loaded once.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/UserNotifier.h"

namespace qm::bench {

struct TCorpus {
    std::vector<std::string> names;
    std::vector<std::string> texts;
    std::size_t bytes = 0;
};

const TCorpus& Corpus();

// Messages for the user (unbalanced blocks in some files) would otherwise go to the terminal.
class TQuietNotifier : public TUserNotifier {
  public:
    void ShowMessage(const std::string&) override {}
    TAnswer Ask(const std::string&) override { return TAnswer::No; }
};

}  // namespace qm::bench
