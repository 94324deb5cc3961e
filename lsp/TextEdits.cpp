/*
 * Turns one text into another with whole-line replacements. Both texts are split into lines that
 * keep their breaks, and the leading and trailing lines they share are set aside. Each distinct
 * line left over is given a number, so dtl diffs integer sequences. The edit script is then walked
 * in order while a byte offset into the old text advances over common and deleted lines. Each run
 * of deletes and inserts between two common lines becomes one edit: its range covers the deleted
 * bytes and its text is the inserted lines.
 */
#include "lsp/TextEdits.h"

#include <dtl/dtl.hpp>

#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace qm::lsp {

namespace {

// Lines with their line breaks, as views into the text.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // Only '\n' ends a line, so a "\r\n" break stays whole on its line and a lone '\r' does not
    // split. For example, "a\nb" gives "a\n" and "b", and an empty text gives no lines.
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(from, end - from));
        from = end;
    }
    return lines;
}

}  // namespace

std::vector<TTextEdit> LineEdits(const std::string& before, const std::string& after) {
    std::vector<TTextEdit> edits;
    if (before == after) return edits;
    std::vector<std::string_view> a = SplitLines(before), b = SplitLines(after);
    // The lines both ends share are set aside first: formatting a few lines leaves the rest
    // equal, and the diff then works on what changed alone.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    // The tail is bounded by what is left after the head, so the two never claim the same line.
    // For old "x\n" and new "x\nx\n", head is 1 and the old side leaves room for no tail.
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    // The offset starts past the shared head, so From and To are offsets into the whole old text.
    std::size_t offset = 0;
    for (std::size_t i = 0; i < head; ++i) offset += a[i].size();
    // The diff compares numbers, one for each distinct line, instead of the lines' bytes.
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    std::vector<std::string_view> byNumber;
    const auto numbered = [&](std::vector<std::string_view>::const_iterator from,
                              std::vector<std::string_view>::const_iterator to) {
        std::vector<std::uint32_t> ids;
        ids.reserve(static_cast<std::size_t>(to - from));
        for (; from != to; ++from) {
            const auto [at, added] =
                numbers.try_emplace(*from, static_cast<std::uint32_t>(byNumber.size()));
            if (added) byNumber.push_back(*from);
            ids.push_back(at->second);
        }
        return ids;
    };
    const auto front = static_cast<std::ptrdiff_t>(head), back = static_cast<std::ptrdiff_t>(tail);
    const std::vector<std::uint32_t> oldPart = numbered(a.begin() + front, a.end() - back);
    const std::vector<std::uint32_t> newPart = numbered(b.begin() + front, b.end() - back);

    dtl::Diff<std::uint32_t, std::vector<std::uint32_t>> diff(oldPart, newPart);
    diff.onHuge();
    diff.compose();
    // Points at the edit that the current run of changes extends; a common line closes it.
    TTextEdit* open = nullptr;
    for (const auto& [number, info] : diff.getSes().getSequence()) {
        const std::string_view line = byNumber[number];
        if (info.type == dtl::SES_COMMON) {
            open = nullptr;
            offset += line.size();
            continue;
        }
        if (!open) {
            // A new edit starts empty at the current offset, so a run made only of inserts stays a
            // pure insertion with From equal to To.
            edits.push_back({offset, offset, {}});
            open = &edits.back();
        }
        // Deleted lines belong to the old text, so they advance the offset and stretch To.
        // Inserted lines only add to Text. For old "a\nb\nc\n" and new "a\nB\nc\n", the offset
        // starts at 2 and the result is the one edit {2, 4, "B\n"}.
        if (info.type == dtl::SES_DELETE) {
            offset += line.size();
            open->To = offset;
        } else {
            open->Text.append(line);
        }
    }
    return edits;
}

}  // namespace qm::lsp
