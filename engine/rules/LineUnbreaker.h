#pragma once
// Obfuscation: joins the lines. A line break becomes a blank, or goes when a blank stands next
// to it; the line break that ends a "//" comment stays.

#include "framework/TokenSource.h"

namespace qm {

class TLineUnbreaker : public TBufferedTokenProcessor {
  public:
    bool IsEnabled() const override;

  protected:
    TToken* Process(TToken* token) override;
};

}  // namespace qm
