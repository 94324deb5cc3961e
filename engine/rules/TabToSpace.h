#pragma once
// Every tab in white space becomes Spaces.SpacesPerTab blanks, wherever it stands: tab stops
// are not computed.

#include <string>

#include "framework/TokenSource.h"

namespace qm {

class TTabToSpace : public TTokenProcessor {
  public:
    TTabToSpace();
    bool IsEnabled() const override;
    void BeforeUnit() override;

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
