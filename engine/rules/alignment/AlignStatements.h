#pragma once
// Lines up a recurring token (":=", "=", a trailing comment) across a run of consecutive
// statements by inserting blanks in front of it. The subclasses say which token is aligned,
// where a statement ends and where a run may start; the block algorithm is shared.

#include <cstdint>

#include "framework/TokenSource.h"

namespace qm {

class TAlignStatements : public TBufferedTokenProcessor {
  public:
    void BeforeUnit() override;

  protected:
    // Starts a block when the next token is one this aligner lines up.
    TToken* Process(TToken* token) override;

    // Whether the token, standing at the given buffer position, is one this aligner lines up.
    // The position lets an aligner look at the token's neighbours without searching the
    // buffer.
    virtual bool IsAlignToken(TToken& token, int position) = 0;
    virtual bool IsStatementEnd(const TToken& token) const = 0;
    // The column the aligned token at that buffer position counts with when the target is
    // chosen. The target must not depend on blanks an earlier run put in front of the token,
    // or formatting the output again would choose another.
    virtual std::int32_t NaturalColumn(int position) { return BufferedToken(position)->Column; }
    // Whether the aligned token at that buffer position has a say in the target column; the
    // others only move to it. Without any, the target is the minimum column.
    virtual bool SetsTarget(int) { return true; }
    // The token in front of the one at that buffer position, while a block is aligned.
    TToken* TokenBefore(int position) {
        return position > 0 ? BufferedToken(position - 1) : InFront;
    }
    // Sees every token the block scan examines, before the two tests.
    virtual void NoteToken(const TToken&) {}
    // Clears per-block state.
    virtual void ResetState() {}

    // Scans the block that starts with the aligned token at buffer position 0 and shifts its
    // aligned tokens to a common column.
    void AlignBlock();
    // Inserts blanks in front of every aligned token up to blockEnd that stands left of the
    // target column.
    void ShiftAlignTokens(int blockEnd, std::int32_t targetColumn);

  private:
    // A switched-off stretch is never aligned and ends a block (IsSwitchedOff).
    bool AlignTokenAt(int position);
    // The token being processed, in front of buffer position 0, while a block is aligned.
    TToken* InFront = nullptr;
};

}  // namespace qm
