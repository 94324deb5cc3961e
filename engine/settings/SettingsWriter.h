#pragma once
// Prints a settings object in the per-user store's format, so that reading the output back
// gives equal settings: every section, every key, lists as a marker, <name>_Count and the
// numbered entries.

#include <ostream>
#include <string>

#include "settings/SettingsStream.h"

namespace qm {

class TSettings;

// A settings output that writes the registry export format.
class TSettingsOutputStore : public TSettingsOutput {
  public:
    explicit TSettingsOutputStore(std::ostream& out);

    void BeginSection(std::string_view name) override;
    void EndSection() override;
    void WriteString(std::string_view name, std::string_view value) override;
    void WriteInteger(std::string_view name, std::int32_t value) override;
    void WriteBoolean(std::string_view name, bool value) override;
    void WriteList(std::string_view name, const TStringList& list) override;

  private:
    std::ostream& out_;
};

void WriteSettingsStore(const TSettings& settings, std::ostream& out);
std::string SettingsStoreText(const TSettings& settings);

}  // namespace qm
