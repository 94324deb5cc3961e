#pragma once
// Variables declared with the obsolete types Real and Real48.

#include "rules/warnings/Warn.h"

namespace qm {

class TWarnRealType : public TWarn {
  protected:
    bool CanProcess(const TToken& token) const override {
        return token.DeclarationSection == dsVar &&
               (token.WordType == wReal || token.WordType == wReal48);
    }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
