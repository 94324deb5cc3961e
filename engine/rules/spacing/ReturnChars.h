#pragma once
// Rewrites every line break to the characters Returns.ReturnChars asks for (CR, CR LF or LF):
// the line-break tokens and the line breaks inside comments, so that the file has one style.
// Line breaks inserted by other rules already come in that style. Asm blocks too: the
// compiler reads any of the three as the end of an assembler line.

#include "framework/TokenSource.h"

namespace qm {

class TReturnChars : public TTokenProcessor {
  public:
    static constexpr bool kHandsOnInBulk = true;
    TReturnChars() { ProcessesAsm = true; }
    bool IsEnabled() const override;

    static constexpr bool kCanProcessFirst = true;

  protected:
    bool CanProcess(const TToken& token) const override {
        return token.TokenType == ttReturn || token.TokenType == ttComment;
    }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
