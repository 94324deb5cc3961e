#pragma once
// The log sink every stage reports to. It keeps nothing: the engine's reports reach the user
// through status and warning callbacks instead.

#include <string_view>

namespace qm {

class TSettings;

class TLog {
  public:
    const TSettings* Settings = nullptr;

    void LogError(std::string_view) {}
    void LogWarning(std::string_view) {}
    void LogMessage(std::string_view) {}
    void LogHeader(std::string_view) {}
    void EmptyLine() {}
    void CloseLog() {}
};

}  // namespace qm
