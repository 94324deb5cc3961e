#pragma once
// Aligns comments that end their lines; every line is a statement.

#include "rules/alignment/AlignStatements.h"

namespace qm {

class TAlignComment : public TAlignStatements {
  public:
    TAlignComment() { DisableFlags.Add(TFormatFlag::aligncomment); }
    bool IsEnabled() const override;

    void BeforeUnit() override;

    // Notes every token handed on, so that a block's first comment knows whether code stands
    // before it on its line.
    static constexpr bool kNotesHandedOn = true;
    void NoteHandedOn(const TToken& out) {
        if (out.TokenType == ttReturn)
            CodeOnLine = false;
        else if (out.TokenType != ttWhiteSpace && out.TokenType != ttComment)
            CodeOnLine = true;
    }

  protected:
    TToken* ProcessToken(TToken* token) override;
    bool CanProcess(const TToken& token) const override;
    bool IsAlignToken(TToken& token, int position) override;
    // Only a comment behind code chooses the column, and is set at it whatever its gap was:
    // one alone on its line (or behind other comments) would find itself moved there in the
    // next run, and choose again from there; it only moves right.
    bool SetsTarget(int position) override;
    // Where a comment behind code would stand with one blank in front of it, since the blanks
    // in front of a comment are kept from run to run.
    std::int32_t NaturalColumn(int position) override;
    bool IsStatementEnd(const TToken& token) const override {
        return token.TokenType == ttReturn || token.TokenType == ttEOF;
    }

  private:
    // Code stands on the current line among the tokens handed on.
    bool CodeOnLine = false;
};

}  // namespace qm
