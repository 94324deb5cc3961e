#pragma once
// No blank lines in a routine's local declarations, except in front of a nested routine.

#include "rules/returns/ReturnRemover.h"

namespace qm {

class TRemoveBlankLinesInVars : public TReturnRemover {
  public:
    TRemoveBlankLinesInVars() { DisableFlags.Add(TFormatFlag::removereturn); }
    bool IsEnabled() const override;

  protected:
    bool CanProcess(const TToken& token) const override {
        return token.ProcedureState == psDeclarations;
    }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
