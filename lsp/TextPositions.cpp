/*
 * Maps between byte offsets in a UTF-8 text and the client's line and character positions. The
 * constructor records the first byte of every line once, and Line, Offset and PositionOf all look
 * lines up in that table. Characters are counted either as bytes or as UTF-16 code units, which
 * are read from each byte's leading bits.
 */
#include "lsp/TextPositions.h"

#include <algorithm>

namespace qm::lsp {

namespace {

// UTF-16 code units of the character that starts with this byte: none for a continuation
// byte, two for a four-byte sequence. A stray byte counts as one, as clients decode it to one
// replacement character.
int Utf16Units(unsigned char byte) {
    // A lead byte of 0xF0 or above starts a four-byte sequence, which UTF-16 stores as a surrogate
    // pair. So an emoji counts 2, the lead byte 0xC3 counts 1, and bytes 0x80 to 0xBF count 0.
    if ((byte & 0xC0) == 0x80) return 0;
    return byte >= 0xF0 ? 2 : 1;
}

}  // namespace

TLineIndex::TLineIndex(std::string_view text, TPositionEncoding encoding)
    : text_(text), encoding_(encoding) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "\r\n" pair is stepped over to its '\n' and so makes one line start, not two: "a\r\nb"
        // gives starts {0, 3}.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\n' || text[i] == '\r') starts_.push_back(i + 1);
    }
}

std::string_view TLineIndex::Line(std::size_t line) const {
    if (line >= starts_.size()) return {};
    std::size_t end = line + 1 < starts_.size() ? starts_[line + 1] : text_.size();
    while (end > starts_[line] && (text_[end - 1] == '\n' || text_[end - 1] == '\r')) --end;
    return text_.substr(starts_[line], end - starts_[line]);
}

std::size_t TLineIndex::Offset(TPosition position) const {
    if (position.Line < 0) return 0;
    if (static_cast<std::size_t>(position.Line) >= starts_.size()) return text_.size();
    const std::size_t start = starts_[static_cast<std::size_t>(position.Line)];
    const std::string_view line = Line(static_cast<std::size_t>(position.Line));
    if (position.Character <= 0) return start;
    if (encoding_ == TPositionEncoding::Utf8) {
        std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(position.Character),
                                               line.size());
        // An offset that lands on a continuation byte moves back to its lead byte, so it never
        // splits a code point.
        while (at > 0 && at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80)
            --at;
        return start + at;
    }
    // Returns the first byte whose code point would carry the count past Character. In "a😀b",
    // Character 2 falls inside the surrogate pair and gives the emoji's start, while Character 3
    // gives the start of 'b'.
    std::int64_t units = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int width = Utf16Units(static_cast<unsigned char>(line[i]));
        if (width == 0) continue;
        if (units + width > position.Character) return start + i;
        units += width;
    }
    return start + line.size();
}

TPosition TLineIndex::PositionOf(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    // upper_bound finds the first line start past the offset, and the line before it holds the
    // offset. Because starts_[0] is 0, the subtraction never underflows, and an offset equal to a
    // line start belongs to that new line.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    const std::size_t line = static_cast<std::size_t>(after - starts_.begin()) - 1;
    const std::size_t start = starts_[line];
    if (encoding_ == TPositionEncoding::Utf8)
        return {static_cast<std::int64_t>(line), static_cast<std::int64_t>(offset - start)};
    std::int64_t units = 0;
    // Continuation bytes add nothing, so an offset inside a code point already counts that whole
    // code point.
    for (std::size_t i = start; i < offset; ++i)
        units += Utf16Units(static_cast<unsigned char>(text_[i]));
    return {static_cast<std::int64_t>(line), units};
}

}  // namespace qm::lsp
