#pragma once
// A counted run of spaces before each colon, the count chosen by what the colon separates:
// parameters, function results, variables, class fields, case labels or statement labels.

#include "rules/SpacingRule.h"

namespace qm {

class TSpaceBeforeColon : public TSpacingRule {
  public:
    TSpaceBeforeColon();
    // Acts whether or not Spaces.FixSpacing is set.
    bool IsEnabled() const override;

  protected:
    // Edits the gap between the next two tokens when the second is a colon.
    TToken* Process(TToken* token) override;

  private:
    int SpacesBeforeColon(const TToken& colon);
};

}  // namespace qm
