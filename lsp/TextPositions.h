#pragma once
// Positions as the client counts them: a line (after "\r\n", "\n" or "\r") and a character
// offset within it in UTF-16 code units, or in bytes when both sides agreed on UTF-8.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qm::lsp {

enum class TPositionEncoding { Utf16, Utf8 };

struct TPosition {
    std::int64_t Line = 0;
    std::int64_t Character = 0;
};

class TLineIndex {
  public:
    // The text must outlive the index.
    TLineIndex(std::string_view text, TPositionEncoding encoding);

    std::size_t LineCount() const { return starts_.size(); }
    // The byte offset of a position. A line past the last gives the end of the text, a
    // character past the end of its line the line's end; a character inside a code point
    // gives the code point's start.
    std::size_t Offset(TPosition position) const;
    // The position of a byte offset (at most the text's size).
    TPosition PositionOf(std::size_t offset) const;
    // The line's bytes without its line break.
    std::string_view Line(std::size_t line) const;

  private:
    std::string_view text_;
    TPositionEncoding encoding_;
    std::vector<std::size_t> starts_;  // the first byte of each line
};

}  // namespace qm::lsp
