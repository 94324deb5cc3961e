#pragma once
// Obfuscation: every run of blanks becomes a single blank.

#include "framework/TokenSource.h"

namespace qm {

class TWhiteSpaceEater : public TTokenProcessor {
  public:
    bool IsEnabled() const override;

  protected:
    bool CanProcess(const TToken& token) const override { return token.TokenType == ttWhiteSpace; }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
