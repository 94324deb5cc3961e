#pragma once
// Empty begin..end, try, except and finally blocks in a routine body; a block that holds only
// comments counts as empty.

#include "rules/warnings/Warn.h"

namespace qm {

class TWarnEmptyBlock : public TWarn {
  protected:
    bool CanProcess(const TToken& token) const override {
        return token.ProcedureState == psBody &&
               (token.WordType == wBegin || token.WordType == wExcept ||
                token.WordType == wFinally || token.WordType == wTry);
    }
    TToken* Process(TToken* token) override;
};

}  // namespace qm
