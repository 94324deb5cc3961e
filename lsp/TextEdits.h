#pragma once
// The edits that turn one text into another, whole lines at a time, so that an editor keeps
// its marks and cursor on the lines formatting left alone.

#include <cstddef>
#include <string>
#include <vector>

namespace qm::lsp {

struct TTextEdit {
    std::size_t From = 0;  // byte range of the old text that is replaced
    std::size_t To = 0;
    std::string Text;
};

// Ordered, non-overlapping edits; none when the texts are equal.
std::vector<TTextEdit> LineEdits(const std::string& before, const std::string& after);

}  // namespace qm::lsp
