#pragma once
// Aligns comments that end their lines; every line is a statement.

#include "rules/alignment/AlignStatements.h"

namespace qm {

class TAlignComment : public TAlignStatements {
  public:
    TAlignComment() { DisableFlags.Add(TFormatFlag::aligncomment); }
    bool IsEnabled() const override;

  protected:
    bool CanProcess(const TToken& token) const override;
    bool IsAlignToken(TToken& token, int position) override;
    bool IsStatementEnd(const TToken& token) const override {
        return token.TokenType == ttReturn || token.TokenType == ttEOF;
    }
};

}  // namespace qm
