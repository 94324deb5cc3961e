/*
 * Finds which lines of the new text differ from the old. Both texts are split into line views
 * without their breaks, and the common prefix and suffix are skipped. Each distinct remaining line
 * is mapped to an integer, and dtl diffs the two integer sequences. ChangedLines then walks the
 * edit script, counting positions in `after` to report the added lines.
 */
#include "LineDiff.h"

#include <dtl/dtl.hpp>

#include <QHash>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace qm {

namespace {

// The views point into `text`, so the result is valid only while `text` lives. CR LF counts as one
// break, and a lone CR or LF counts as one each. For example, "a\r\nb\n" gives "a" and "b", and
// the empty string gives a single empty line.
std::vector<QStringView> SplitLines(const QString& text) {
    std::vector<QStringView> lines;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r') continue;
        lines.push_back(QStringView(text).mid(from, i - from));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        from = i + 1;
    }
    // The editor shows a line after a final break too; it is empty and only matters when
    // it is the sole line.
    if (from < text.size() || lines.empty()) lines.push_back(QStringView(text).mid(from));
    return lines;
}

}  // namespace

QList<int> ChangedLines(const QString& before, const QString& after) {
    const std::vector<QStringView> a = SplitLines(before), b = SplitLines(after);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    // Both bounds exclude the head, so the suffix never overlaps the prefix. For example, with a =
    // x,y and b = x,y,y, head becomes 2 and tail stays 0.
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;

    // The diff compares numbers, one for each distinct line, instead of the lines' text.
    QHash<QStringView, std::uint32_t> numbers;
    const auto numbered = [&](const std::vector<QStringView>& lines) {
        std::vector<std::uint32_t> ids;
        for (std::size_t i = head; i < lines.size() - tail; ++i) {
            auto at = numbers.constFind(lines[i]);
            if (at == numbers.cend())
                at = numbers.insert(lines[i], static_cast<std::uint32_t>(numbers.size()));
            ids.push_back(at.value());
        }
        return ids;
    };
    const std::vector<std::uint32_t> oldPart = numbered(a), newPart = numbered(b);
    QList<int> changed;
    // The middle of `after` is empty: only deletions happened, and no line of `after` is marked.
    if (newPart.empty()) return changed;
    // Nothing of `before` remains between head and tail, so every middle line of `after` is new.
    if (oldPart.empty()) {
        for (std::size_t i = 0; i < newPart.size(); ++i)
            changed << static_cast<int>(head + i);
        return changed;
    }
    dtl::Diff<std::uint32_t, std::vector<std::uint32_t>> diff(oldPart, newPart);
    diff.onHuge();
    diff.compose();
    std::size_t line = head;
    // `line` counts positions in `after`: common and added steps advance it, and deletions do not.
    // For example, with old [1,2] and new [1,3], the common 1 takes position head, the deletion of
    // 2 is skipped, and the addition of 3 marks head+1.
    for (const auto& step : diff.getSes().getSequence()) {
        if (step.second.type == dtl::SES_DELETE) continue;
        if (step.second.type == dtl::SES_ADD) changed << static_cast<int>(line);
        ++line;
    }
    return changed;
}

}  // namespace qm
