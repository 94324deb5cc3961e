#pragma once
// Obfuscation: joins the lines. A line break becomes a blank, or goes when a blank stands next
// to it; the line break that ends a "//" comment or an unclosed string stays.

#include "framework/TokenSource.h"

namespace qm {

// A string left open at the end of its line: the line break after it ends the string, so the
// line must not be joined with the next.
bool IsUnclosedString(const TToken& token);

class TLineUnbreaker : public TBufferedTokenProcessor {
  public:
    bool IsEnabled() const override;
    void BeforeUnit() override;

  protected:
    TToken* ProcessToken(TToken* token) override;
    TToken* Process(TToken* token) override;

  private:
    bool UnclosedStringOnLine = false;
};

}  // namespace qm
