#pragma once
// A string left open ("'abc" with no closing quote) ends at its line break. A rule that
// deleted that line break would let the string run on into the next line, where a later
// quote closes it and the code in between becomes text. The rules that delete line breaks
// note every token they hand on here and keep a line break that ends such a line.

#include <algorithm>

#include "tokens/Token.h"

namespace qm {

// A string token with an odd number of quotes: its last quoted part was never closed.
inline bool IsOpenString(const TToken& token) {
    return token.TokenType == ttLiteralString &&
           std::count(token.Text.begin(), token.Text.end(), '\'') % 2 == 1;
}

class TOpenStringLine {
  public:
    void Note(const TToken& token) {
        if (token.TokenType == ttReturn)
            open_ = false;
        else if (IsOpenString(token))
            open_ = true;
    }
    // The line handed on so far holds a string left open.
    bool Open() const { return open_; }
    void Reset() { open_ = false; }

  private:
    bool open_ = false;
};

}  // namespace qm
