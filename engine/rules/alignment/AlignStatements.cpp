#include "rules/alignment/AlignStatements.h"

#include <algorithm>

#include "platform/Assert.h"
#include "rules/spacing/SpacingRule.h"
#include "settings/Settings.h"

namespace qm {

void TAlignStatements::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    ResetState();
}

bool TAlignStatements::AlignTokenAt(int position) {
    TToken* token = BufferedToken(position);
    return !IsSwitchedOff(*token) && IsAlignToken(*token, position);
}

TToken* TAlignStatements::Process(TToken* token) {
    if (AlignTokenAt(0)) {
        InFront = token;
        AlignBlock();
        InFront = nullptr;
    }
    return token;
}

void TAlignStatements::AlignBlock() {
    const TSetAlign& align = Settings->Align();
    ResetState();
    QM_ASSERT(AlignTokenAt(0), "AlignBlock: no aligned token at the start of the block");
    // The first token that sets the target starts it; the others move it within the limits.
    bool targetSet = false;
    std::int32_t target = 0;
    std::int32_t leftmost = 0;
    const auto consider = [&](int position) {
        if (!SetsTarget(position)) return;
        std::int32_t column = NaturalColumn(position);
        if (!targetSet) {
            target = leftmost = column;
            targetSet = true;
            return;
        }
        if (column >= align.MinColumn) leftmost = std::min(leftmost, column);
        column = std::max(column, align.MinColumn);
        if (column > target && column < align.MaxColumn && column <= leftmost + align.MaxVariance)
            target = column;
        if (column + align.MaxVariance < target) target = column;
    };
    consider(0);
    std::int32_t alignedLine = BufferedToken(0)->LineNumber;

    // The first statement: only its end is looked for.
    int i = 1;
    TToken* token = nullptr;
    for (;; ++i) {
        token = BufferedToken(i);
        if (IsSwitchedOff(*token)) break;
        NoteToken(*token);
        if (IsStatementEnd(*token)) break;
    }
    if (token->TokenType == ttEOF || IsSwitchedOff(*token)) {
        ResetState();
        return;
    }

    // The statements that follow, while they have aligned tokens (or few enough have none).
    int blockEnd = 0;
    bool statementAligned = false;
    std::int32_t unaligned = 0;
    for (++i;; ++i) {
        token = BufferedToken(i);
        if (token->TokenType == ttEOF || IsSwitchedOff(*token)) break;
        NoteToken(*token);
        if (IsAlignToken(*token, i)) {
            statementAligned = true;
            // Only the first aligned token of a line counts: one further right on the same line
            // moves along with it, and would push the target further on every run.
            if (token->LineNumber != alignedLine) {
                alignedLine = token->LineNumber;
                consider(i);
            }
        }
        if (IsStatementEnd(*token)) {
            if (statementAligned) {
                blockEnd = i;
                unaligned = 0;
                statementAligned = false;
            } else if (++unaligned > align.MaxUnalignedStatements) {
                break;
            }
        }
    }

    // Tokens up to the block end are handed on without starting another block.
    ResumeIndex = BufferedToken(blockEnd)->TokenIndex;
    if (!targetSet) target = align.MinColumn;
    if (blockEnd > 0) ShiftAlignTokens(blockEnd, target);
    ResetState();
}

void TAlignStatements::ShiftAlignTokens(int blockEnd, std::int32_t targetColumn) {
    ResetState();
    std::int32_t alignedLine = -1;
    for (int i = 0; i <= blockEnd; ++i) {
        if (!AlignTokenAt(i)) continue;
        TToken* token = BufferedToken(i);
        if (token->LineNumber == alignedLine) continue;
        alignedLine = token->LineNumber;
        // A token that chose the target is set at it, or as near as it can stand, whatever its
        // gap was; the others only move right.
        const bool placed = SetsTarget(i);
        const std::int32_t column =
            placed ? std::max(targetColumn, NaturalColumn(i)) : targetColumn;
        if (token->Column == column || (!placed && token->Column > column)) continue;
        TToken* before = TokenBefore(i);
        if (placed && before != nullptr && before->TokenType == ttWhiteSpace) {
            before->Text.assign(static_cast<std::size_t>(column - before->Column), ' ');
            token->Column = column;
            continue;
        }
        if (token->Column > column) continue;
        // No blank inside what a compiler reads as one symbol: the "=" of Free Pascal's "/=".
        if (before && !CanSplit(*before, *token)) continue;
        TToken* fill = NewToken(ttWhiteSpace);
        fill->Text.assign(static_cast<std::size_t>(column - token->Column), ' ');
        InsertBufferedToken(i, fill);
        // It stands at the target now: a block started again at the same token (the pieces
        // of a split comment share one index) finds nothing more to do.
        token->Column = column;
        ++i;
        ++blockEnd;
    }
}

}  // namespace qm
