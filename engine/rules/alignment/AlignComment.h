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
    // Only a comment behind something else on its line chooses the column: one alone on its
    // line would find itself moved there in the next run, and choose again from there.
    bool SetsTarget(int position) override { return BufferedToken(position)->SolidIndexOnLine > 1; }
    // Where such a comment would stand with one blank in front of it, since the blanks in front
    // of a comment are kept from run to run.
    std::int32_t NaturalColumn(int position) override;
    bool IsStatementEnd(const TToken& token) const override {
        return token.TokenType == ttReturn || token.TokenType == ttEOF;
    }
};

}  // namespace qm
