#pragma once
// Direct calls of Destroy in a routine body: Free, FreeAndNil or Release are nearly always
// what is meant.

#include "rules/warnings/Warn.h"

namespace qm {

class TWarnDestroy : public TWarn {
  protected:
    bool CanProcess(const TToken& token) const override {
        return token.TokenType == ttDot && token.ProcedureState == psBody;
    }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
