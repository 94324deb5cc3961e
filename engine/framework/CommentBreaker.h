#pragma once
// Splits a comment that spans lines at each CR LF, so that every line of it is a token of its
// own with a line break between: indentation and alignment then see each line.

#include "framework/TokenSource.h"

namespace qm {

class TCommentBreaker : public TBufferedTokenProcessor {
  protected:
    bool CanProcess(const TToken& token) const override { return token.TokenType == ttComment; }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
