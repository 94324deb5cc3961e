#pragma once
// Numbers every token it lets through: its column, its line and how many solid tokens stand
// before it on its line. The chain has one of these in front of every stage that reads
// positions, so each sees the layout as the stages before it left it.

#include <cstdint>

#include "framework/TokenSource.h"

namespace qm {

class TPosition : public TBufferedTokenProcessor {
  public:
    TPosition() { ProcessesAsm = true; }
    static constexpr bool kHandsOnInBulk = true;
    bool IsEnabled() const override;
    void BeforeUnit() override;

  protected:
    // In the header: every token passes a dozen of these stages.
    TToken* Process(TToken* token) override {
        if (token->TokenType != ttReturn && token->TokenType != ttWhiteSpace) ++SolidCount;
        token->Column = CurrentColumn;
        token->LineNumber = CurrentLine;
        token->SolidIndexOnLine = SolidCount;
        CurrentColumn += static_cast<std::int32_t>(token->Text.size());
        if (token->TokenType == ttReturn) {
            ++CurrentLine;
            SolidCount = 0;
            CurrentColumn = 0;
        }
        return token;
    }

  private:
    std::int32_t CurrentColumn = 0;
    std::int32_t CurrentLine = 1;
    std::int32_t SolidCount = 0;
};

}  // namespace qm
