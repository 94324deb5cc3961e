#pragma once
// Indents everything inside procedures and main blocks: headers, local declarations and the
// statements of the body by their nesting, bare statements and continuation lines one level
// further.

#include <cstdint>

#include "rules/Indenter.h"

namespace qm {

class TIndentProcedures : public TIndenter {
  public:
    bool IsEnabled() const override;

  protected:
    TToken* Process(TToken* token) override;
    std::int32_t IndentSpaces(const TToken& token) override;

  private:
    bool Owns(const TToken& t) const;
    // The indentation level of a line of a procedure body.
    static std::int32_t BodyLevel(const TToken& t);
};

}  // namespace qm
