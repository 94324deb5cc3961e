#pragma once
// Indents uses and exports clauses: the clause word at the margin, the names one level in,
// anything else that starts a line (in, a file name, a comma) two.

#include <cstdint>

#include "rules/indentation/Indenter.h"

namespace qm {

class TIndentUsesClause : public TIndenter {
  public:
    bool IsEnabled() const override;

    // Whether this stage indents the token when it starts a line.
    static bool OwnsLineStart(const TToken& t) {
        return (t.InUsesClause || t.InExports) && t.TokenType != ttComment;
    }
    // The spaces in front of the token when it starts a line.
    static std::int32_t SpacesFor(const TToken& t, const TSettings& settings);

  protected:
    TToken* Process(TToken* token) override;
    std::int32_t IndentSpaces(const TToken& token) override;
};

}  // namespace qm
