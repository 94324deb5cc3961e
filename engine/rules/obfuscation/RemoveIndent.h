#pragma once
// Obfuscation: removes the blanks at the start of each line.

#include "framework/TokenSource.h"

namespace qm {

class TRemoveIndent : public TBufferedTokenProcessor {
  public:
    bool IsEnabled() const override;

  protected:
    bool CanProcess(const TToken& token) const override { return token.TokenType == ttReturn; }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
