#pragma once
// Splits lines whose code reaches the maximum line length. Each line break that passes measures
// the line after it as it stands in the output, after indentation and alignment; a line that is
// long enough gets one break, and the part moved to the new line, indented as the indenters
// would indent it, is examined again when that new break passes. A line it leaves, or the first
// part of one it breaks, has no break a second run would take: formatting again moves nothing.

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
    // Adds the preferences of the token at line position k, whose neighbour in front is at
    // line position previous: breaks after then, do, of, ";", "," and binary operators are
    // good; before ".", after a unary operator and inside brackets they are bad.
    void TokenScore(const TToken& t, int k, int previous);
    // Whether a line break may stand between these two neighbours.
    bool MayBreakBetween(const TToken& before, const TToken& after) const;
    // Whether the line may break after the token at line position k, which after follows;
    // lastText is the last token up to k that is not white space.
    bool MayBreakAfter(int k, const TToken& lastText, const TToken& after);
    // The line position of the token to break after, or -1 to leave the line.
    int ChooseBreak(std::int32_t maxLength);
    // The line position of the last token on the line that alignment lines up, or -1. No
    // break goes in front of it: the token would move, or start a line of its own, and the next
    // run would line it up anew.
    int FindLastAligned(std::int32_t maxLength);
    bool IsLinedUp(const TToken& t) const;
    // Gives the line that now starts at buffer position first the indentation it will have.
    void IndentContinuation(int first);

    // One score per token of the line being examined: the score of a break after it.
    TIntList BreakScores;
    // One per token: the column where the line's text would end with a break after it.
    TIntList BreakEnds;
    // Line position of the first token that is not white space; -1 while none is found.
    std::int32_t FirstSolidIndex = 0;
    // Its position on the line, counting only tokens with text.
    std::int32_t FirstSolidPosition = 0;
    // The column of the first solid token of the line being examined.
    std::int32_t LineIndent = 0;
    // Whether that token continues a statement begun on an earlier line.
    bool LineContinues = false;
    // FindLastAligned's answer for the line being examined.
    int LastAligned = -1;
};

}  // namespace qm
