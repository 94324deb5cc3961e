#pragma once
// Every tab in white space becomes Spaces.SpacesPerTab blanks, wherever it stands: tab stops
// are not computed.

#include <string>

#include "framework/TokenSource.h"

namespace qm {

class TTabToSpace : public TTokenProcessor {
  public:
    static constexpr bool kHandsOnInBulk = true;
    TTabToSpace();
    bool IsEnabled() const override;
    void BeforeUnit() override;

    static constexpr bool kCanProcessFirst = true;

  protected:
    bool CanProcess(const TToken& token) const override { return token.TokenType == ttWhiteSpace; }
    // Most white space holds no tab: that is found inline.
    TToken* Process(TToken* token) override {
        for (char c : token->Text)
            if (c == '\t') return ExpandTabs(token);
        return token;
    }

  private:
    TToken* ExpandTabs(TToken* token);
    // Filled from the settings by the first tab of a unit.
    std::string TabText;
    bool TabTextReady = false;
    std::string Work;  // reused for the rewritten text
};

}  // namespace qm
