#pragma once
// No blank lines between a routine's header and its declarations or its "begin", nor between
// its declaration sections and its "begin".

#include "rules/returns/ReturnRemover.h"

namespace qm {

class TRemoveBlankLinesAfterProcHeader : public TReturnRemover {
  public:
    TRemoveBlankLinesAfterProcHeader() { DisableFlags.Add(TFormatFlag::removereturn); }
    bool IsEnabled() const override;

  protected:
    bool CanProcess(const TToken& token) const override {
        return token.ProcedureState == psAfterHeader || token.ProcedureState == psDeclarations;
    }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
