#pragma once
// Obfuscation: breaks the joined text into lines of at most Returns.MaxLineLength characters.
// Comments are not counted; a token longer than a line stands alone on its line.

#include <cstdint>

#include "framework/TokenSource.h"

namespace qm {

class TLineRebreaker : public TBufferedTokenProcessor {
  public:
    bool IsEnabled() const override;
    void BeforeUnit() override;

  protected:
    bool CanProcess(const TToken& token) const override { return token.TokenType != ttComment; }
    TToken* Process(TToken* token) override;

  private:
    std::int32_t LineLength = 1;
    bool AtLineStart = true;
};

}  // namespace qm
