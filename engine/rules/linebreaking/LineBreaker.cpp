#include "rules/linebreaking/LineBreaker.h"

#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/Assert.h"
#include "platform/CharClass.h"
#include "settings/Settings.h"

namespace qm {

namespace {

// The score of a break point that must not be taken; below every real score.
constexpr std::int32_t kForbidden = std::numeric_limits<std::int32_t>::min();
// The most the tokens can add to one break point: 30 after a token and 30 before the next;
// brackets only take away. Kept generous, since it only decides how far a long line is scanned.
constexpr std::int32_t kMaxTokenBonus = 100;
// How far past the maximum a break is still looked for. A break further right scores below
// -1500 by its position, which only lines nested more than 180 brackets deep could prefer;
// without a bound, such a line (machine-made, or junk) would be scanned to its end again for
// every piece cut from it.
constexpr std::int32_t kFarthestOverrun = 1000;

bool EndsLine(const TToken& t) {
    return t.TokenType == ttReturn || t.TokenType == ttEOF;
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
    FirstSolidIndex = 0;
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

void TLineBreaker::TokenScore(const TToken& t, int k) {
    const auto add = [&](std::int32_t before, std::int32_t after) {
        BreakScores.AddAt(k - 1, before);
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
    BreakScores.AddAt(k, -8 * (t.RoundBracketLevel + t.SquareBracketLevel));
}

bool TLineBreaker::MayBreakBetween(const TToken& before, const TToken& after) const {
    // Line breaks mean something in assembler, and switched-off regions stay as written even
    // when their line starts outside them.
    for (const TToken* t : {&before, &after})
        if (t->InAsm || t->FormatFlags.Intersects(DisableFlags)) return false;
    // The rest of a program's uses clause, when the clause starts on the examined line.
    if (before.InUsesClause && after.InUsesClause && after.FileSection == fsProgram) return false;
    // A generic list's brackets stay with the name before them and with what they enclose.
    if (after.GenericBracket || (before.GenericBracket && before.WordType == wLessThan))
        return false;
    return !ReadAsOne(before, after);
}

TToken* TLineBreaker::Process(TToken* token) {
    const std::int32_t maxLength = Settings->Returns().MaxLineLength;

    // Measure: only as far as needed to know that the line reaches the maximum.
    FirstSolidIndex = -1;
    std::int32_t length = 0;
    for (int i = 0;; ++i) {
        const TToken* t = BufferedToken(i);
        if (EndsLine(*t)) break;
        if (FirstSolidIndex < 0 && t->TokenType != ttWhiteSpace) FirstSolidIndex = i;
        length += Length(*t);
        if (length >= maxLength && FirstSolidIndex >= 0) break;
    }
    if (maxLength > length) return token;
    // A blank line has nowhere to break; a maximum that does not exceed the first solid
    // token's position leaves no room to score.
    if (FirstSolidIndex < 0 || maxLength <= FirstSolidIndex) return token;

    // Score the break after every token. Past the maximum the position score only falls, so
    // the walk stops once nothing further right can reach the best break found: a very long
    // line costs no more to examine than one a little over the maximum.
    BreakScores.Clear();
    std::int32_t best = kForbidden;  // the best settled score of a break that may be taken
    const auto settle = [&](int k, const TToken& before, const TToken& after) {
        if (!MayBreakBetween(before, after))
            BreakScores.Set(k, kForbidden);
        else if (BreakScores.Get(k) > best)
            best = BreakScores.Get(k);
    };
    std::int32_t column = 0;
    int scanned = 0;  // tokens scored
    bool lineEndReached = false;
    const TToken* previous = nullptr;
    for (int j = 0;; ++j) {
        const TToken* t = BufferedToken(j);
        if (EndsLine(*t)) {
            if (previous) settle(j - 1, *previous, *t);
            lineEndReached = true;
            break;
        }
        const std::int32_t position = PositionScore(j, column, maxLength, FirstSolidIndex);
        BreakScores.Add(position);
        TokenScore(*t, j);
        if (previous) settle(j - 1, *previous, *t);  // its score is complete now
        scanned = j + 1;
        if (column > maxLength && j >= FirstSolidIndex && best != kForbidden &&
            (position + kMaxTokenBonus < best || column - maxLength > kFarthestOverrun))
            break;
        column += Length(*t);
        previous = t;
    }

    const int b = BreakScores.IndexOfMax();
    if (b < FirstSolidIndex || BreakScores.Get(b) == kForbidden) return token;
    if (lineEndReached && b >= scanned - 1) return token;  // nothing would move
    // More than two characters must move.
    std::int32_t moved = 0;
    for (int i = b + 1; moved <= 2; ++i) {
        const TToken* t = BufferedToken(i);
        if (EndsLine(*t)) break;
        moved += Length(*t);
    }
    if (moved <= 2) return token;

    InsertBufferedToken(b + 1, NewReturnToken());
    // Columns of the new line as far as it was scanned; the position stage behind this one
    // renumbers every token anyway.
    std::int32_t running = 0;
    for (int i = b + 1; i <= scanned; ++i) {
        TToken* t = BufferedToken(i);
        if (t->TokenType == ttEOF) break;
        t->Column = running;
        running = t->TokenType == ttReturn ? 0 : running + Length(*t);
    }
    return token;
}

}  // namespace qm
