#pragma once
// The settings source over the per-user store, read through the registry's INI view.

#include <memory>

#include "platform/RegIniFile.h"
#include "settings/SettingsStream.h"

namespace qm {

class TSettingsInputRegistry : public TSettingsInput {
  public:
    // Opens keyPath (not empty; a leading "\" makes it absolute) in the store and owns the
    // registry view it creates. The store must outlive this source and its sections.
    TSettingsInputRegistry(const TRegStore& store, std::string_view keyPath);
    // Reads the named section through a registry view owned by someone else.
    TSettingsInputRegistry(TRegIniFile* registry, std::string_view section);
    ~TSettingsInputRegistry() override;

    TSettingsInputRegistry(const TSettingsInputRegistry&) = delete;
    TSettingsInputRegistry& operator=(const TSettingsInputRegistry&) = delete;

    using TSettingsInput::GetValue;

    // Always yields a section: whether the sub-key exists is not checked. The section's name is
    // not combined with this source's own.
    std::unique_ptr<TSettingsInput> ExtractSection(std::string_view name) override;
    // A stored value of exactly "~" counts as absent.
    bool HasTag(std::string_view name) override;
    std::string GetValue(std::string_view name) override;
    std::string GetValue(std::string_view name, std::string_view def) override;
    std::int32_t GetValue(std::string_view name, std::int32_t def) override;
    bool GetValue(std::string_view name, bool def) override;
    // A list is a non-empty marker value under its own name, <name>_Count, and the entries
    // <name>_001, <name>_002, ...; empty or missing entries are skipped.
    bool GetValue(std::string_view name, TStringList& list) override;

    const std::string& Section() const { return section_; }

  private:
    TRegIniFile* registry_;
    std::string section_;
    bool ownsRegistry_;
};

}  // namespace qm
