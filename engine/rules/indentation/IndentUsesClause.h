#pragma once
// Indents uses and exports clauses: the clause word at the margin, the names one level in,
// anything else that starts a line (in, a file name, a comma) two.

#include <cstdint>

#include "rules/indentation/Indenter.h"

namespace qm {

class TIndentUsesClause : public TIndenter {
  public:
    bool IsEnabled() const override;

  protected:
    TToken* Process(TToken* token) override;
    std::int32_t IndentSpaces(const TToken& token) override;
};

}  // namespace qm
