#pragma once
// Runs of Spaces.SpacesForTab blanks in white space become one tab each, from left to right;
// blanks left over at the end of a run stay.

#include <string>

#include "framework/TokenSource.h"

namespace qm {

class TSpaceToTab : public TTokenProcessor {
  public:
    static constexpr bool kHandsOnInBulk = true;
    TSpaceToTab();
    bool IsEnabled() const override;
    void BeforeUnit() override;

    static constexpr bool kCanProcessFirst = true;

  protected:
    bool CanProcess(const TToken& token) const override { return token.TokenType == ttWhiteSpace; }
    TToken* Process(TToken* token) override;

  private:
    // Filled from the settings by the first token of a unit.
    std::string TabText;
    bool TabTextReady = false;
    std::string Work;  // reused for the rewritten text
};

}  // namespace qm
