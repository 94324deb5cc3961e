#pragma once
// Section "Obfuscate". While Enabled is true the ordinary formatting rules stand aside.

#include "settings/SetCaps.h"
#include "settings/SetBase.h"

namespace qm {

class TSetObfuscate : public TSetBase {
  public:
    TSetObfuscate() : TSetBase("Obfuscate") {}

    bool Enabled = false;
    TWordCase Caps = wcUpper;
    bool RemoveComments = false;
    bool RemoveWhiteSpace = false;
    bool RemoveIndent = false;
    bool RebreakLines = false;

    void ReadFromStream(TSettingsInput& input) override { ReadKeys(input); }
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
