#include "rules/linebreaking/LineBreaker.h"

#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/Assert.h"
#include "platform/CharClass.h"
#include "rules/alignment/AlignAssign.h"
#include "rules/alignment/AlignConst.h"
#include "rules/alignment/AlignTypeDef.h"
#include "rules/indentation/LineStartIndent.h"
#include "rules/returns/NoReturnAfter.h"
#include "rules/returns/NoReturnBefore.h"
#include "rules/spacing/NoSpaceAfter.h"
#include "rules/spacing/NoSpaceBefore.h"
#include "settings/Settings.h"
#include "tokens/StringHelpers.h"

namespace qm {

namespace {

// The score of a break point that must not be taken; below every real score.
constexpr std::int32_t kForbidden = std::numeric_limits<std::int32_t>::min();
// How far past the maximum a break is still looked for: without a bound, a line with no break
// point for that long (machine-made, or junk) would be scanned to its end again for every
// piece cut from it.
constexpr std::int32_t kFarthestOverrun = 1000;

bool EndsLine(const TToken& t) {
    return t.TokenType == ttReturn || t.TokenType == ttEOF;
}

bool IsWord(const TToken& t) {
    return t.TokenType == ttWord || t.TokenType == ttReservedWord || t.TokenType == ttDirective ||
           t.TokenType == ttBuiltInType;
}

std::int32_t Length(const TToken& t) {
    return static_cast<std::int32_t>(t.Text.size());
}

// Whether two touching tokens are read by the compiler as one symbol ("+" "=" in "x += 1"), or
// as an escaped word or a number ("&" "begin", "%" "101"), so that a line break between them
// would change the code.
bool ReadAsOne(const TToken& before, const TToken& after) {
    if (before.Text.empty() || after.Text.empty()) return false;
    const char last = before.Text.back();
    const char first = after.Text.front();
    if (PrefixReadsWith(last, first) || CaretReadsWith(last, first)) return true;
    return IsSymbolPair(last, first);
}

}  // namespace

bool TLineBreaker::IsEnabled() const {
    return Settings->Returns().RebreakLines && !Settings->Obfuscate().Enabled;
}

void TLineBreaker::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    BreakScores.Clear();
    BreakEnds.Clear();
    FirstSolidIndex = 0;
    FirstSolidPosition = 0;
}

bool TLineBreaker::CanProcess(const TToken& token) const {
    // A program's uses clause is left as written: the IDE maintains it.
    return token.TokenType == ttReturn && !(token.InUsesClause && token.FileSection == fsProgram);
}

std::int32_t TLineBreaker::PositionScore(std::int32_t j, std::int32_t p, std::int32_t maxLineLength,
                                         std::int32_t firstSolidIndex) {
    QM_ASSERT(maxLineLength > firstSolidIndex, "PositionScore: no room on the line");
    if (j < firstSolidIndex) return -100;
    const std::int64_t m = maxLineLength;
    const std::int64_t f = firstSolidIndex;
    const std::int64_t s = m - f;
    if (p < f + s / 2) return static_cast<std::int32_t>(p * std::int64_t{300} / s - 100);
    if (p <= m) {
        const std::int64_t peak = f + (3 * s) / 4;
        const std::int64_t rise = s / 4 - std::llabs(p - peak) + 1;
        QM_ASSERT(rise >= 0, "");
        return static_cast<std::int32_t>(rise / 7 + 50);
    }
    const std::int64_t over = p - m;
    const std::int64_t v = 50 - 5 * over;
    if (v >= -100) return static_cast<std::int32_t>(v);
    // 0.3 * (5 * over - 150) is 3 * (over - 30) / 2; a half rounds to the even neighbour.
    const std::int64_t triple = 3 * (over - 30);
    std::int64_t rounded = triple / 2;
    if (triple % 2 != 0 && rounded % 2 != 0) ++rounded;
    return static_cast<std::int32_t>(-100 - rounded);
}

void TLineBreaker::TokenScore(const TToken& t, int k, int previous) {
    const auto add = [&](std::int32_t before, std::int32_t after) {
        BreakScores.AddAt(previous, before);
        BreakScores.AddAt(k, after);
    };
    const TWordType w = t.WordType;
    switch (t.TokenType) {
        case ttWhiteSpace:
            add(10, -10);
            break;
        case ttReservedWord:
            if (w == wBegin || w == wEnd)
                add(10, 30);
            else if (w == wDo || w == wOf || w == wThen)
                add(-20, 30);
            else if (w == wConst && t.ProcedureState == psHeader && t.RoundBracketLevel == 1)
                add(10, -10);
            break;
        case ttDirective:
            if (t.InPropertyDecl) {
                if (w == wRead)
                    add(30, -20);
                else if (w == wWrite || w == wImplements)
                    add(20, -20);
            }
            break;
        case ttOperator:
            if (t.AfterOperand)
                add(-20, 10);  // binary
            else
                add(0, -20);  // unary: keep it with its operand
            break;
        case ttSemicolon:
            add(-20, 30);
            break;
        case ttColon:
            if (t.DeclarationSection == dsVar || t.ProcedureState == psHeader)
                add(-10, -20);
            else
                add(-5, 5);
            break;
        case ttComma:
        case ttAssign:
            add(-20, 20);
            break;
        case ttCloseBracket:
        case ttCloseSquareBracket:
            add(-20, 10);
            break;
        case ttDot:
            add(-20, -10);
            break;
        default:
            break;
    }
    if (t.IsInProcedureParams()) {
        if (w == wArray || w == wOf)
            add(-10, -10);
        else if (w == wConst || w == wOut || w == wVar)
            add(10, -10);
    }
    // Blanks stand at the depth of the token before them; their own context depends on which
    // stage put them in.
    const TToken& deep =
        t.TokenType == ttWhiteSpace && previous >= 0 ? *BufferedToken(previous) : t;
    BreakScores.AddAt(k, -8 * (deep.RoundBracketLevel + deep.SquareBracketLevel));
}

bool TLineBreaker::MayBreakBetween(const TToken& before, const TToken& after) const {
    // Line breaks mean something in assembler, and switched-off regions stay as written even
    // when their line starts outside them.
    for (const TToken* t : {&before, &after})
        if (t->InAsm || t->FormatFlags.Intersects(DisableFlags)) return false;
    // The rest of a program's uses clause, when the clause starts on the examined line.
    if (before.InUsesClause && after.InUsesClause && after.FileSection == fsProgram) return false;
    // A generic list stays on one line, with the name before it.
    if (after.GenericBracket || after.InGenericList || before.InGenericList ||
        (before.GenericBracket && before.WordType == wLessThan))
        return false;
    return !ReadAsOne(before, after);
}

TToken* TLineBreaker::Process(TToken* token) {
    const std::int32_t maxLength = Settings->Returns().MaxLineLength;

    // Measure the line as it stands in the output: only its code counts, since a comment that
    // ends the line stays with it however long it gets. Read only as far as needed.
    FirstSolidIndex = -1;
    FirstSolidPosition = 0;
    std::int32_t column = 0;
    bool reaches = false;
    for (int i = 0;; ++i) {
        const TToken* t = BufferedToken(i);
        if (EndsLine(*t)) break;
        if (FirstSolidIndex < 0) {
            if (t->TokenType != ttWhiteSpace) {
                FirstSolidIndex = i;
                LineIndent = column;
                LineContinues = t->IsStatementContinuation();
            } else if (!t->Text.empty()) {
                ++FirstSolidPosition;
            }
        }
        column += Length(*t);
        if (column >= maxLength && t->IsSolid()) {
            reaches = true;
            break;
        }
    }
    if (!reaches) return token;
    // A maximum that does not exceed the first solid token's position leaves no room to score.
    if (FirstSolidIndex < 0 || maxLength <= FirstSolidPosition) return token;

    LastAligned = FindLastAligned(maxLength);
    const int b = ChooseBreak(maxLength);
    if (b < 0) return token;
    InsertBufferedToken(b + 1, NewReturnToken());
    IndentContinuation(b + 2);
    return token;
}

int TLineBreaker::ChooseBreak(std::int32_t maxLength) {
    // Every break after a token is scored, until the choice is settled: the best break whose
    // first part ends before the maximum, which a second run leaves alone; failing that, the
    // first break past it, which leaves the first part no break point a second run could take.
    // More than two characters must move.
    constexpr std::int32_t kMoving = 3;
    BreakScores.Clear();
    BreakEnds.Clear();
    std::int32_t column = 0;  // where token j starts
    std::int32_t end = 0;     // where the line's text ends before token j, blanks aside
    // The token's position on the line; empty tokens (white space an indenter emptied) do not
    // count, so that the scores are the same when the output is formatted again.
    std::int32_t position = 0;
    const TToken* previous = nullptr;
    const TToken* lastText = nullptr;  // the last token before j that is not white space
    int lastScored = -1;               // the line position of the last token with text
    int bestFitting = -1;
    bool fittingSettled = false;
    int firstOver = -1;
    for (int j = 0;; ++j) {
        const TToken* t = BufferedToken(j);
        const bool lineEnd = EndsLine(*t);
        if (!lineEnd) {
            BreakScores.Add(PositionScore(position, column, maxLength, FirstSolidPosition));
            BreakEnds.Add(end);
            // An empty token (blanks an indenter took away) is not there for the scores.
            if (!t->Text.empty()) {
                TokenScore(*t, j, lastScored);
                lastScored = j;
            }
        }
        if (previous) {
            // The break after the previous token is scored completely now.
            const int k = j - 1;
            BreakEnds.Set(k, end);
            if (lineEnd || k < FirstSolidIndex || k < LastAligned || previous->Text.empty() ||
                !MayBreakAfter(k, *lastText, *t))
                BreakScores.Set(k, kForbidden);
            else if (end >= maxLength && firstOver < 0)
                firstOver = k;
        }
        if (lineEnd || end >= maxLength + kMoving) {
            if (!fittingSettled) {
                // The ends only grow, and every fitting break is scored by now.
                for (int k = FirstSolidIndex; k < j && BreakEnds.Get(k) < maxLength; ++k)
                    if (BreakScores.Get(k) != kForbidden && end - BreakEnds.Get(k) >= kMoving &&
                        (bestFitting < 0 || BreakScores.Get(k) >= BreakScores.Get(bestFitting)))
                        bestFitting = k;
                fittingSettled = true;
            }
            if (bestFitting >= 0) return bestFitting;
            if (firstOver >= 0 && end - BreakEnds.Get(firstOver) >= kMoving) return firstOver;
            if (lineEnd || end - maxLength > kFarthestOverrun) return -1;
        }
        column += Length(*t);
        if (!t->Text.empty()) ++position;
        if (t->TokenType != ttWhiteSpace) {
            end = column;
            lastText = t;
        }
        previous = t;
    }
}

int TLineBreaker::FindLastAligned(std::int32_t maxLength) {
    const TSetAlign& align = Settings->Align();
    if (!align.AlignAssign && !align.AlignConst && !align.AlignTypedef) return -1;
    int last = -1;
    std::int32_t column = 0;
    // As far as breaks are looked for.
    for (int i = 0; column - maxLength <= kFarthestOverrun; ++i) {
        const TToken* t = BufferedToken(i);
        if (EndsLine(*t)) break;
        if (IsLinedUp(*t)) last = i;
        column += Length(*t);
    }
    return last;
}

bool TLineBreaker::IsLinedUp(const TToken& t) const {
    return TAlignAssign::LinesUp(t, *Settings) || TAlignConst::LinesUp(t, *Settings) ||
           TAlignTypeDef::LinesUp(t, *Settings);
}

bool TLineBreaker::MayBreakAfter(int k, const TToken& lastText, const TToken& after) {
    if (!MayBreakBetween(*BufferedToken(k), after)) return false;
    int i = k + 1;
    const TToken& next = *SkipTokensOfTypes(i, TTokenTypeSet{ttWhiteSpace});
    // A unary operator stays with its operand.
    if (lastText.TokenType == ttOperator && !lastText.AfterOperand) return false;
    // Two words read as one construct: "class function", "record helper", "reference to".
    if (IsWord(lastText) && IsWord(next) &&
        (lastText.WordType == wClass || SameText(next.Text, "helper") ||
         (SameText(lastText.Text, "reference") && SameText(next.Text, "to"))))
        return false;
    // A comment stays on the line of the code before it, and of the code after it: a line
    // break after a comment is one the return rules keep, so a line joined in the next run
    // would come back otherwise cut.
    if (next.TokenType == ttComment || lastText.TokenType == ttComment) return false;
    // Where the spacing or return rules take a line break out, a second run would join the
    // line again.
    if (TNoSpaceBefore::NeedsNoSpaceBefore(next) ||
        TNoSpaceAfter::JoinsWith(lastText, next, *Settings))
        return false;
    if (Settings->Returns().RemoveBadReturns) {
        bool sure;
        if (TNoReturnAfter::BadReturnAfter(lastText, sure)) return false;
        if (next.IsSolid() && TNoReturnBefore::BadReturnBefore(next, sure)) return false;
    }
    // The extra spaces of an end that closes a begin depend on the block it closes.
    if (next.WordType == wEnd && Settings->Indent().IndentBeginEnd) return false;
    // The part moved from a statement's first line must stand deeper than it, or it would
    // read as a statement of its own ("raise" over "Exception.Create(...)").
    if (LineContinues) return true;
    const std::int32_t spaces = LineStartSpaces(next, lastText, *Settings);
    return spaces < 0 || spaces > LineIndent;
}

void TLineBreaker::IndentContinuation(int first) {
    int i = first;
    const TToken* start = SkipTokensOfTypes(i, TTokenTypeSet{ttWhiteSpace});
    // The last token in front that the class indenter would have noted.
    const TToken* before = BufferedToken(first - 2);
    for (int k = first - 2; k > 0 && before->TokenType == ttWhiteSpace; --k)
        before = BufferedToken(k - 1);
    const std::int32_t spaces = LineStartSpaces(*start, *before, *Settings);
    if (spaces < 0) return;  // no indenter owns the line: it keeps its blanks
    TToken* blanks = BufferedToken(first);
    if (blanks->TokenType != ttWhiteSpace) {
        if (spaces == 0) return;
        blanks = NewToken(ttWhiteSpace);
        // With the context of the line's first token, as the line break before it takes it.
        blanks->CopyContextFrom(*start);
        InsertBufferedToken(first, blanks);
    }
    blanks->Text.assign(static_cast<std::size_t>(spaces), ' ');
}

}  // namespace qm
