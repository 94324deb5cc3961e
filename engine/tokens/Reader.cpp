/*
 * Keeps the whole source in one string and gives the tokeniser a window that starts at Position
 * and spans BufferLength characters, both counted from 1. The tokeniser grows the window with
 * IncBuffer and reads it with BufferText, PeekChars or LastBufferChars. It then moves past the
 * window with Consume or ConsumeBuffer. Text is loaded lazily: CurrentChar and SetBufferLength
 * call EnsureLoaded, which runs the subclass's ReadFromSource. TStringReader supplies that text
 * from SetText.
 */
#include "tokens/Reader.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/ClassName.h"

namespace qm {

void TCodeReader::Clear() {
    SourceText.clear();
    SourceLength = 0;
    // Position -1 marks a reader with nothing loaded; SetLoadedText moves it to 1.
    Position = -1;
    BufferLength = 1;
    Loaded = false;
}

void TCodeReader::ReadFromSource() {
    AssertFail(ClassNameOf(typeid(*this)) + " must override TCodeReader.ReadFromSource");
}

void TCodeReader::SetLoadedText(std::string text) {
    SourceText = std::move(text);
    SourceLength = static_cast<std::int32_t>(SourceText.size());
    Position = 1;
    BufferLength = 1;
    Loaded = true;
}

char TCodeReader::CurrentChar() {
    EnsureLoaded();
    return CharAt(Position);
}

void TCodeReader::SetBufferLength(std::int32_t n) {
    EnsureLoaded();
    QM_ASSERT(n > 0, "Buffer length must be positive");
    BufferLength = n;
}

void TCodeReader::IncBuffer() {
    ++BufferLength;
    // Keeps the window inside the text: at Position 9 of a 10-character text the length stops at
    // 2, and past the end it falls back to 1.
    if (Position + BufferLength - 1 > SourceLength) BufferLength = SourceLength - Position + 1;
    if (BufferLength < 1) BufferLength = 1;
}

std::string TCodeReader::BufferText() const {
    if (Position < 1 || Position > SourceLength) return std::string();
    std::int32_t len = std::min(BufferLength, SourceLength - Position + 1);
    return SourceText.substr(static_cast<std::size_t>(Position - 1), static_cast<std::size_t>(len));
}

std::string TCodeReader::PeekChars(std::int32_t n) const {
    if (SourceLength == 0 || Position < 1 || Position > SourceLength || n <= 0)
        return std::string();
    std::int32_t len = std::min(n, SourceLength - Position + 1);
    return SourceText.substr(static_cast<std::size_t>(Position - 1), static_cast<std::size_t>(len));
}

std::string TCodeReader::LastBufferChars(std::int32_t n) const {
    QM_ASSERT(n <= BufferLength, "LastBufferChars: more characters than the buffer holds");
    if (SourceLength == 0) return std::string();
    // Past the end the result is one NUL character, the same value CharAt gives there, not an
    // empty string.
    if (Position > SourceLength) return std::string(1, '\0');
    std::int32_t end = std::min(Position + BufferLength - 1, SourceLength);
    // With Position 9, BufferLength 3, SourceLength 10 and n 3, end is clamped to 10 and start to
    // 9, so only the 2 characters that exist are returned.
    std::int32_t start = std::max(end - n + 1, std::max(Position, 1));
    return SourceText.substr(static_cast<std::size_t>(start - 1),
                             static_cast<std::size_t>(end - start + 1));
}

char TCodeReader::LastBufferChar() const {
    return CharAt(Position + BufferLength - 1);
}

void TCodeReader::Consume(std::int32_t n) {
    QM_ASSERT(n > 0, "Consume: count must be positive");
    Position += n;
    BufferLength -= n;
    // Consuming the whole window leaves a one-character window at the new position.
    if (BufferLength <= 0) BufferLength = 1;
}

std::string TCodeReader::ConsumeBuffer() {
    std::string text = BufferText();
    Consume(BufferLength);
    SetBufferLength(1);
    return text;
}

void TStringReader::Clear() {
    TCodeReader::Clear();
    text_.clear();
}

void TStringReader::ReadFromSource() {
    if (Loaded) return;
    QM_ASSERT(!text_.empty(), "Empty source text");
    SetLoadedText(std::move(text_));
    text_.clear();
}

}  // namespace qm
