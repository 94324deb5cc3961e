#pragma once
// Rewrites the characters of the source's line breaks by Returns.ReturnChars: CR LF to CR, or
// a lone LF or CR to CR LF. Line breaks inserted later by other rules are not touched.

#include "framework/TokenSource.h"

namespace qm {

class TReturnChars : public TTokenProcessor {
  public:
    bool IsEnabled() const override;

    static constexpr bool kCanProcessFirst = true;

  protected:
    bool CanProcess(const TToken& token) const override { return token.TokenType == ttReturn; }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
