#pragma once
// Indents the declaration sections outside procedures: the section words at the margin, the
// declarations one level in, their continuation lines two.

#include <cstdint>

#include "rules/indentation/Indenter.h"

namespace qm {

class TIndentGlobals : public TIndenter {
  public:
    bool IsEnabled() const override;

  protected:
    TToken* Process(TToken* token) override;
    std::int32_t IndentSpaces(const TToken& token) override;

  private:
    bool Owns(const TToken& t) const;
};

}  // namespace qm
