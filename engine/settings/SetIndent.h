#pragma once
// Section "Indent".

#include <cstdint>

#include "settings/SetBase.h"

namespace qm {

class TSetIndent : public TSetBase {
  public:
    TSetIndent() : TSetBase("Indent") {}

    std::int32_t IndentationSpaces = 0;  // spaces per level
    std::int32_t FirstLevelIndent = 0;   // spaces of the first level when HasFirstLevelIndent
    bool HasFirstLevelIndent = false;
    bool IndentGlobals = false;
    bool IndentClasses = false;
    bool IndentProcedures = false;
    bool IndentBeginEnd = false;
    std::int32_t IndentbeginEndSpaces = 0;  // extra spaces for IndentBeginEnd
    bool KeepCommentsWithCodeInProcs = false;
    bool KeepCommentsWithCodeInGlobals = false;
    bool KeepCommentsWithCodeInClassDef = false;
    bool BorlandCaseIndent = false;
    bool TryLikeBegin = false;

    void ReadFromStream(TSettingsInput& input) override { ReadKeys(input); }
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }

    // The spaces of a nesting level: 0 for levels of 0 or less.
    std::int32_t SpacesForIndentLevel(std::int32_t level) const;

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
