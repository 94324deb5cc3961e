#pragma once
// Aligns the ":=" of consecutive assignments at the same indentation in routine bodies.

#include <cstdint>

#include "rules/alignment/AlignStatements.h"

namespace qm {

class TAlignAssign : public TAlignStatements {
  public:
    TAlignAssign() { DisableFlags.Add(TFormatFlag::alignassign); }
    bool IsEnabled() const override;

    // Whether this stage, with these settings, may line the token up with its neighbours.
    static bool LinesUp(const TToken& token, const TSettings& settings);

  protected:
    bool CanProcess(const TToken& token) const override { return token.ProcedureState == psBody; }
    bool IsAlignToken(TToken& token, int position) override;
    bool IsStatementEnd(const TToken& token) const override;
    void ResetState() override { TargetLevel = -1; }

  private:
    // The indentation of the assignments being aligned; negative while unset.
    std::int32_t TargetLevel = -1;
};

}  // namespace qm
