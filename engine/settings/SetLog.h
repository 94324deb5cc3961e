#pragma once
// Section "Log". The log sink keeps nothing, so these keys have little effect.

#include <cstdint>
#include <string>

#include "settings/SetBase.h"

namespace qm {

class TSetLog : public TSetBase {
  public:
    TSetLog() : TSetBase("Log") {}

    std::uint8_t LogLevel = 0;  // progress lines are logged at levels 1 and 2
    std::uint8_t LogPlace = 0;
    std::string SpecifiedDirectory;
    bool ViewLogAfterRun = false;
    bool LogTime = false;

    void ReadFromStream(TSettingsInput& input) override { ReadKeys(input); }
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }

    // The log sink keeps no file, so the name is empty.
    std::string LogFileName() const { return {}; }
    // Opens the log file in a viewer when there is one; otherwise says "No log file found".
    void ViewLog() const;

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
