#pragma once
// Section "Uses": unit names to remove from, insert into, or find and replace in uses clauses.

#include <string>

#include "settings/SetBase.h"

namespace qm {

class TSetUses : public TSetBase {
  public:
    TSetUses() : TSetBase("Uses") {}

    bool RemoveEnabled = false;
    bool InsertInterfaceEnabled = false;
    bool InsertImplementationEnabled = false;
    bool FindReplaceEnabled = false;
    TStringList Remove;
    TStringList InsertInterface;
    TStringList InsertImplementation;
    TStringList Find;
    TStringList Replace;

    void ReadFromStream(TSettingsInput& input) override { ReadKeys(input); }
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }

    // The Replace entries joined with ", ".
    std::string ReplaceText() const;

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
