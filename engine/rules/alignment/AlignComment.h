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
    // Behind code: where the comment would stand with one blank in front of it, since the
    // blanks in front of a comment are kept from run to run.
    std::int32_t NaturalColumn(int position) override;
    bool IsStatementEnd(const TToken& token) const override {
        return token.TokenType == ttReturn || token.TokenType == ttEOF;
    }
};

}  // namespace qm
