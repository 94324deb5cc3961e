#pragma once
// Section "Spaces": spacing, tabs and the spaces before colons.

#include <cstdint>

#include "settings/SetBase.h"

namespace qm {

class TSetSpaces : public TSetBase {
  public:
    TSetSpaces() : TSetBase("Spaces") {}

    bool TabsToSpaces = false;
    bool SpacesToTabs = false;
    std::int32_t SpacesPerTab = 0;  // spaces that replace one tab
    std::int32_t SpacesForTab = 0;  // length of the run of spaces that becomes one tab
    bool FixSpacing = false;
    bool SpaceBeforeClassHeritage = false;
    std::int32_t SpacesBeforeColonVar = 0;
    std::int32_t SpacesBeforeColonParam = 0;
    std::int32_t SpacesBeforeColonFn = 0;
    std::int32_t SpacesBeforeColonClass = 0;
    std::int32_t SpacesBeforeColonCaseLabel = 0;
    std::int32_t SpacesBeforeColonLabel = 0;

    void ReadFromStream(TSettingsInput& input) override { ReadKeys(input); }
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
