#pragma once
// Case statements in a routine body that have no else branch.

#include "rules/warnings/Warn.h"

namespace qm {

class TWarnCaseNoElse : public TWarn {
  protected:
    bool CanProcess(const TToken& token) const override {
        return token.WordType == wCase && token.ProcedureState == psBody;
    }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
