#pragma once
// The whole source text in memory with a current position and a look-ahead window.
// Positions count characters from 1, as the tokeniser's window operations expect.

#include <cstdint>
#include <string>

namespace qm {

class TCodeReader {
  public:
    TCodeReader() { Clear(); }
    virtual ~TCodeReader() = default;
    TCodeReader(const TCodeReader&) = delete;
    TCodeReader& operator=(const TCodeReader&) = delete;

    virtual void Clear();
    // Loads the text; the base class has no source to load from.
    virtual void ReadFromSource();

    char CurrentChar();
    void Advance() { ++Position; }
    void SetBufferLength(std::int32_t n);
    void IncBuffer();
    std::string BufferText() const;
    std::string PeekChars(std::int32_t n) const;
    std::string LastBufferChars(std::int32_t n) const;
    char LastBufferChar() const;
    void Consume(std::int32_t n);
    std::string ConsumeBuffer();
    bool EndOfFile() const { return Position > SourceLength; }
    bool BufferAtEnd() const { return Position + BufferLength - 1 >= SourceLength; }

    // The character at a 1-based position; NUL outside the text.
    char CharAt(std::int32_t pos) const {
        return pos >= 1 && pos <= SourceLength ? SourceText[static_cast<std::size_t>(pos - 1)]
                                               : '\0';
    }

    std::string SourceText;
    std::int32_t SourceLength = 0;
    std::int32_t Position = -1;
    std::int32_t BufferLength = 1;
    bool Loaded = false;

  protected:
    void EnsureLoaded() {
        if (!Loaded) ReadFromSource();
    }
    // Takes a loaded text and sets the position to its start.
    void SetLoadedText(std::string text);
};

// A reader over a text held in memory (standard input, the editor's text, tests).
class TStringReader : public TCodeReader {
  public:
    void SetText(std::string text) { text_ = std::move(text); }
    void Clear() override;
    void ReadFromSource() override;

  private:
    std::string text_;
};

}  // namespace qm
