#pragma once
// No blank lines directly in front of "end" in code: of the line breaks before it only the
// first stays.

#include "rules/returns/ReturnRemover.h"

namespace qm {

class TRemoveReturnsBeforeEnd : public TReturnRemover {
  public:
    TRemoveReturnsBeforeEnd() { DisableFlags.Add(TFormatFlag::removereturn); }
    bool IsEnabled() const override;

  protected:
    bool CanProcess(const TToken& token) const override {
        return token.TokenType == ttReturn && token.ProcedureState == psBody;
    }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
