#pragma once
// Section "Clarify".

#include "settings/SetBase.h"

namespace qm {

class TSetClarify : public TSetBase {
  public:
    TSetClarify() : TSetBase("Clarify") {}

    bool OnceOffs = false;
    bool Warnings = false;  // switches the code-warning stages on

    void ReadFromStream(TSettingsInput& input) override { ReadKeys(input); }
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
