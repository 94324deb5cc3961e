#pragma once
// Aligns the "=" of consecutive constant declarations.

#include "rules/alignment/AlignStatements.h"

namespace qm {

class TAlignConst : public TAlignStatements {
  public:
    TAlignConst() { DisableFlags.Add(TFormatFlag::alignconst); }
    bool IsEnabled() const override;

    // Whether this stage, with these settings, lines the token up with its neighbours.
    static bool LinesUp(const TToken& token, const TSettings& settings);

  protected:
    bool CanProcess(const TToken& token) const override;
    // Only the "=" of the declaration: not a default value or a comparison in brackets.
    bool IsAlignToken(TToken& token, int) override {
        return token.WordType == wEquals && token.RoundBracketLevel == 0 &&
               token.SquareBracketLevel == 0;
    }
    bool IsStatementEnd(const TToken& token) const override;
};

}  // namespace qm
