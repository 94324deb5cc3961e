#pragma once
// The writer pulls every token of a unit out of the end of the chain, joins their texts and,
// when closed, writes the result out.

#include <cstdint>
#include <string>

#include "framework/TokenSource.h"

namespace qm {

class TCodeWriter {
  public:
    // The most tokens a unit may have besides its end-of-file token.
    static constexpr std::int32_t kMaxTokens = 100000;

    TCodeWriter() = default;
    virtual ~TCodeWriter() = default;
    TCodeWriter(const TCodeWriter&) = delete;
    TCodeWriter& operator=(const TCodeWriter&) = delete;

    void SetPipeline(TTokenSource* pipeline) { Pipeline = pipeline; }
    // Names the file being converted in the token-limit message.
    void SetFileNameGetter(TFileNameGetter getter) { FileNameGetter = std::move(getter); }

    void ClearText() {
        OutputText.clear();
        droppedNul_ = false;
        blanksFrom_ = std::string::npos;
        stringEnd_ = 0;
        finished_ = false;
        keepEnd_ = false;
    }
    // A lone NUL character is dropped; where its neighbours would otherwise be read together
    // as one token, a blank takes its place.
    void AppendText(const std::string& text);
    // Blanks that end a line are left out, except in asm and switched-off regions, whose bytes
    // are kept.
    void AppendToken(const TToken& token);
    // Pulls and appends every token of the unit, up to the end-of-file token.
    void WriteAll();
    // Trims trailing blanks and line breaks and appends the configured final line breaks, in
    // the unit's line-ending style.
    void FinaliseText();
    // Takes text finished before (formatted elsewhere): closing leaves it as it is.
    void SetFinishedText(std::string text);
    // Writes the text out.
    virtual void Close();
    // Forgets a failed unit's partial output without writing it anywhere.
    virtual void Discard();

    std::int32_t TokenCount = 0;
    // The limit in force: File.MaxTokens, set for each unit.
    std::int32_t MaxTokens = kMaxTokens;
    TTokenSource* Pipeline = nullptr;
    bool Closed = true;
    std::string OutputText;
    TFileNameGetter FileNameGetter;

  private:
    bool droppedNul_ = false;  // a NUL was dropped since the last text appended
    bool keepEnd_ = false;     // the text's end is outside the lines formatted
    // Where the blanks at the end of OutputText begin, when they may go at a line break.
    std::size_t blanksFrom_ = std::string::npos;
    // Where the last string ends: a string left open at the end of the text may end in blanks,
    // and they are part of it.
    std::size_t stringEnd_ = 0;
    bool finished_ = false;
};

// Keeps the finished text in memory.
class TStringWriter : public TCodeWriter {
  public:
    void Close() override;
    // The text of the last closed unit.
    std::string Result;
    bool HasResult = false;
};

}  // namespace qm
