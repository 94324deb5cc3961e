#pragma once
// Splits lines that reach the maximum line length. Each line break that passes measures the
// line after it; a line that is long enough gets one break at its best-scoring point, and the
// part moved to the new line is examined again when that new break passes. It runs before the
// indenters, so the continuation lines are indented like any other line.

#include <cstdint>

#include "framework/IntList.h"
#include "framework/TokenSource.h"

namespace qm {

class TLineBreaker : public TBufferedTokenProcessor {
  public:
    TLineBreaker() { DisableFlags.Add(TFormatFlag::linebreaking); }
    bool IsEnabled() const override;
    void BeforeUnit() override;

    // The score of a break after the token at line position j that starts at column p, on a
    // line whose maximum length is maxLineLength and whose first solid token stands at line
    // position firstSolidIndex (which must be below maxLineLength). It rises to the middle of
    // the line, peaks gently at three quarters and falls steeply past the maximum.
    static std::int32_t PositionScore(std::int32_t j, std::int32_t p, std::int32_t maxLineLength,
                                      std::int32_t firstSolidIndex);

  protected:
    bool CanProcess(const TToken& token) const override;
    TToken* Process(TToken* token) override;

  private:
    // Adds the preferences of the token at line position k: breaks after then, do, of, ";",
    // "," and binary operators are good; before ".", after a unary operator and inside brackets
    // they are bad.
    void TokenScore(const TToken& t, int k);
    // Whether a line break may stand between these two neighbours.
    bool MayBreakBetween(const TToken& before, const TToken& after) const;

    // One score per token of the line being examined: the score of a break after it.
    TIntList BreakScores;
    // Line position of the first token that is not white space; -1 while none is found.
    std::int32_t FirstSolidIndex = 0;
};

}  // namespace qm
