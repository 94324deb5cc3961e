#pragma once
// Obfuscation: one letter case for every word.

#include "framework/TokenSource.h"

namespace qm {

class TFixCase : public TTokenProcessor {
  public:
    static constexpr bool kHandsOnInBulk = true;
    bool IsEnabled() const override;

  protected:
    bool CanProcess(const TToken& token) const override {
        return TextualTokens.Contains(token.TokenType) && !token.Text.empty();
    }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
