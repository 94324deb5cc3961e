#pragma once
// No blank lines directly after "begin" in code: one line break stays.

#include "rules/returns/ReturnRemover.h"

namespace qm {

class TRemoveReturnsAfterBegin : public TReturnRemover {
  public:
    TRemoveReturnsAfterBegin() { DisableFlags.Add(TFormatFlag::removereturn); }
    bool IsEnabled() const override;

  protected:
    bool CanProcess(const TToken& token) const override {
        return token.WordType == wBegin && token.ProcedureState == psBody;
    }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
