#pragma once
// Line breaks, and at section boundaries blank lines, in front of the statements and
// declarations that should start a line: begin, end, else and the other block words,
// declaration sections, routine headers, class members, visibility sections, implementation,
// uses and the final "end.".

#include "framework/TokenSource.h"

namespace qm {

class TReturnBefore : public TBufferedTokenProcessor {
  public:
    TReturnBefore() { DisableFlags.Add(TFormatFlag::addreturn); }
    bool IsEnabled() const override;
    void BeforeUnit() override;

  protected:
    TToken* Process(TToken* token) override;

  private:
    bool NeedsReturnBefore(const TToken& t);
    bool NeedsBlankLineBefore(const TToken& t);
    // The first solid token after t, the buffer's first token; looked up only when a rule needs it.
    TToken* SolidAfter(const TToken& t);

    // A blank line has passed and no solid token since.
    bool BlankLineSeen = false;
};

}  // namespace qm
