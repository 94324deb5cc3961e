#pragma once
// Cuts the source text into tokens, one per request. Every character ends up in exactly one
// token, so the texts of all tokens joined in order give back the source unchanged.

#include <cstdint>
#include <string_view>

#include "framework/TokenSource.h"
#include "tokens/Reader.h"

namespace qm {

class TTokeniser : public TTokenSource {
  public:
    void SetReader(TCodeReader* reader) { reader_ = reader; }
    void SetLog(TLog* log) { log_ = log; }
    TCodeReader* Reader() const { return reader_; }

    TToken* GetNextToken() override;
    void AfterUnit() override;

    std::int32_t TokenCount() const { return tokenCount_; }

  private:
    enum class TSection : std::uint8_t { Other, Type, Declarations };

    void StartUnit();
    void FollowDirective(std::string_view commentText);
    void FollowSolidToken(const TToken& token, std::string_view text, std::size_t end);

    // Each recogniser looks at the text from position p (0-based) and, when it accepts, fills
    // the token and returns the position after what it took; otherwise it returns p.
    std::size_t Recognise(std::string_view s, std::size_t p, TToken& token) const;
    void LogToken(const TToken& token);

    TCodeReader* reader_ = nullptr;
    TLog* log_ = nullptr;
    std::int32_t tokenCount_ = 0;
    // What the compiler's scanner remembers from the text before: whether comments nest
    // (by mode), and whether a "^" here is a control character or the pointer symbol.
    bool nestedComments_ = true;
    bool caretIsCharacter_ = true;
    TSection section_ = TSection::Other;
    bool typePart_ = false;        // after the colon of a variable or typed constant
    std::int32_t recordDepth_ = 0;  // records, objects and classes open in a declaration
    // Lengths of quote runs that open no multi-line string in this unit (bit n: n quotes).
    mutable std::uint32_t noClosingRuns_ = 0;
    TTokenType previousType_ = ttUnknown;  // of the last solid token
    TWordType previousWord_ = wNone;
};

}  // namespace qm
