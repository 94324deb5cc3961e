#pragma once
// Section "Returns": line returns, block style, line length and line-ending characters.

#include <cstdint>

#include "settings/SetBase.h"

namespace qm {

enum TBlockBreak : std::uint8_t {
    bbBreak = 0,  // always put a line break there
    bbLeave = 1,  // leave the line as written
    bbJoin = 2,   // never break there: join the two parts on one line
};

enum TReturnCharsMode : std::uint8_t {
    rcLeave = 0,           // keep the source's line endings; inserted ones take its first
    rcCarriageReturn = 1,  // every line break becomes CR
    rcCrLf = 2,            // every line break becomes CR LF
    rcLf = 3,              // every line break becomes LF
};

class TSetReturns : public TSetBase {
  public:
    TSetReturns() : TSetBase("Returns") {}

    bool RebreakLines = false;
    std::int32_t MaxLineLength = 0;
    std::int32_t NumReturnsAfterFinalEnd = 0;
    bool RemoveBadReturns = false;
    bool AddGoodReturns = false;
    bool RemoveExpressionReturns = false;
    bool RemoveVarReturns = false;
    bool NoReturnsInProperty = false;
    bool RemoveProcedureDefReturns = false;
    bool RemoveReturns = false;
    bool RemoveVarBlankLines = false;
    bool RemoveProcHeaderBlankLines = false;
    TBlockBreak Block = bbBreak;       // a statement after then, do or else that is not begin
    TBlockBreak BlockBegin = bbBreak;  // a begin after then, do or else
    TBlockBreak Label = bbBreak;       // a statement after a statement label
    TBlockBreak LabelBegin = bbBreak;  // a begin after a statement label
    TBlockBreak CaseLabel = bbBreak;   // a statement other than begin after a case label
    TBlockBreak EndElse = bbBreak;     // an else after end
    TReturnCharsMode ReturnChars = rcLeave;

    void ReadFromStream(TSettingsInput& input) override { ReadKeys(input); }
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
