/*
 * Declares the UI section: one string field, LastSettingsPage, read and written through ReadKeys
 * and WriteKeys with the key table.
 */
#pragma once
// Section "UI".

#include <string>

#include "settings/SetBase.h"

namespace qm {

class TSetUi : public TSetBase {
  public:
    TSetUi() : TSetBase("UI") {}

    std::string LastSettingsPage;

    void ReadFromStream(TSettingsInput& input) override { ReadKeys(input); }
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
