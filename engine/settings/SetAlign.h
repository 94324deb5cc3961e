#pragma once
// Section "Align": vertical alignment.

#include <cstdint>

#include "settings/SetBase.h"

namespace qm {

class TSetAlign : public TSetBase {
  public:
    TSetAlign() : TSetBase("Align") {}

    bool AlignAssign = false;
    bool AlignConst = false;
    bool AlignTypedef = false;
    bool AlignVars = false;
    bool AlignComment = false;
    bool InterfaceOnly = false;  // constant, type and comment alignment in the interface only
    // Column limits and tolerances shared by all alignments.
    std::int32_t MinColumn = 0;
    std::int32_t MaxColumn = 0;
    std::int32_t MaxVariance = 0;
    std::int32_t MaxUnalignedStatements = 0;

    void ReadFromStream(TSettingsInput& input) override { ReadKeys(input); }
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
