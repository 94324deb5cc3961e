#include "cli/UnifiedDiff.h"

#include <dtl/dtl.hpp>

#include <string_view>
#include <vector>

namespace qm::cli {

namespace {

// The lines with their line breaks, so that a last line without one differs from the same
// line with one.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.emplace_back(text, from, end - from);
        from = end;
    }
    return lines;
}

void AppendLine(std::string& out, char mark, const std::string& line) {
    out += mark;
    out += line;
    if (!line.ends_with('\n')) out += "\n\\ No newline at end of file\n";
}

// A range as unified diffs write it: one line alone without its count. With three lines of
// context a side holds no line of a hunk only when that side is empty.
std::string Range(long long first, long long count) {
    if (count == 0) return "0,0";
    if (count == 1) return std::to_string(first);
    return std::to_string(first) + "," + std::to_string(count);
}

}  // namespace

std::string UnifiedDiff(const std::string& name, const std::string& before,
                        const std::string& after) {
    if (before == after) return {};
    const std::vector<std::string> a = SplitLines(before), b = SplitLines(after);
    dtl::Diff<std::string, std::vector<std::string>> diff(a, b);
    diff.onHuge();
    diff.compose();
    diff.composeUnifiedHunks();
    std::string out = "--- " + name + "\n+++ " + name + "\n";
    for (const auto& hunk : diff.getUniHunks()) {
        // Counted here from the hunk's own lines: what each side holds of it.
        long long oldCount = 0, newCount = 0;
        std::string body;
        const auto add = [&](const auto& elements) {
            for (const auto& [line, info] : elements) {
                switch (info.type) {
                    case dtl::SES_COMMON:
                        ++oldCount;
                        ++newCount;
                        AppendLine(body, ' ', line);
                        break;
                    case dtl::SES_DELETE:
                        ++oldCount;
                        AppendLine(body, '-', line);
                        break;
                    case dtl::SES_ADD:
                        ++newCount;
                        AppendLine(body, '+', line);
                        break;
                }
            }
        };
        add(hunk.common[0]);
        add(hunk.change);
        add(hunk.common[1]);
        // The first line of the hunk on each side: the context before it tells where.
        long long oldFirst = 0, newFirst = 0;
        for (const auto* part : {&hunk.common[0], &hunk.change, &hunk.common[1]}) {
            for (const auto& [line, info] : *part) {
                if (oldFirst == 0 && info.type != dtl::SES_ADD) oldFirst = info.beforeIdx;
                if (newFirst == 0 && info.type != dtl::SES_DELETE) newFirst = info.afterIdx;
            }
        }
        out += "@@ -" + Range(oldFirst, oldCount) + " +" + Range(newFirst, newCount) + " @@\n";
        out += body;
    }
    return out;
}

}  // namespace qm::cli
