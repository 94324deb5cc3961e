#pragma once
// A counted run of spaces before each colon, the count chosen by what the colon separates:
// parameters, function results, variables, class fields, case labels or statement labels.

#include "rules/spacing/SpacingRule.h"

namespace qm {

class TSpaceBeforeColon : public TSpacingRule {
  public:
    TSpaceBeforeColon();
    // Acts whether or not Spaces.FixSpacing is set.
    bool IsEnabled() const override;

  protected:
    // Edits the gap between the next two tokens when the second is a colon. Every token passes
    // here, so the test is inline and the edit is not.
    TToken* Process(TToken* token) override {
        TToken *gapStart, *colon;
        if (GapAhead(gapStart, colon) && colon->TokenType == ttColon)
            SetSpacesBefore(token, gapStart, colon);
        return token;
    }

  private:
    void SetSpacesBefore(const TToken* token, TToken* gapStart, TToken* colon);
    int SpacesBeforeColon(const TToken& colon);
};

}  // namespace qm
