#pragma once
// Obfuscation: breaks the joined text into lines of at most Returns.MaxLineLength characters.
// Comments are not counted; a token longer than a line stands alone on its line.

#include <cstdint>
#include <string>

#include "framework/TokenSource.h"

namespace qm {

class TLineRebreaker : public TBufferedTokenProcessor {
  public:
    bool IsEnabled() const override;
    void BeforeUnit() override;

  protected:
    TToken* ProcessToken(TToken* token) override;
    bool CanProcess(const TToken& token) const override { return token.TokenType != ttComment; }
    TToken* Process(TToken* token) override;

  private:
    std::int32_t LineLength = 1;
    bool AtLineStart = true;
    // The token handed on last: a line break must not split what a compiler reads as one
    // lexeme ("..", "+=", "%0110").
    TTokenType PreviousType = ttReturn;
    std::string PreviousText;
};

}  // namespace qm
