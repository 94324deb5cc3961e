#pragma once
// The engine as the corpus checks run it: one converter per worker thread, reused file after
// file as the engine is meant to be used.

#include <memory>
#include <string>
#include <vector>

#include "convert/MemoryConverter.h"
#include "settings/Settings.h"
#include "support/RecordingNotifier.h"

namespace qm::test {

class TWorkerConverter {
  public:
    explicit TWorkerConverter(const TSettings& settings);

    const TSettings* Settings() const { return settings_; }

    // False, with the reason in error, when the unit could not be converted. The messages for
    // the user (unbalanced blocks, say) are no failure; they go to messages when it is given.
    bool Convert(const std::string& file, std::string source, std::string& result,
                 std::string& error, std::vector<std::string>* messages = nullptr);

  private:
    const TSettings* settings_;
    TMemoryConverter converter_;
    RecordingNotifier notifier_;
    std::string error_;
};

// This thread's converter for these settings.
TWorkerConverter& ConverterFor(const TSettings& settings);

}  // namespace qm::test
