#pragma once
// Section "Capitalisation" (settings accessor Caps): the letter case of each word class.

#include <cstdint>

#include "settings/SetBase.h"

namespace qm {

enum TWordCase : std::uint8_t {
    wcUpper = 0,         // the whole word upper case
    wcLower = 1,         // the whole word lower case
    wcCapitalFirst = 2,  // first character upper case, the rest as written
    wcLeave = 3,         // as written
};

class TSetCaps : public TSetBase {
  public:
    TSetCaps() : TSetBase("Capitalisation") {}

    bool Enabled = false;
    TWordCase ReservedWords = wcUpper;
    TWordCase Operators = wcUpper;
    TWordCase Directives = wcUpper;
    TWordCase Constants = wcUpper;
    TWordCase Types = wcUpper;

    void ReadFromStream(TSettingsInput& input) override { ReadKeys(input); }
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
