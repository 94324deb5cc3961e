#pragma once
// Indents the declaration sections outside procedures: the section words at the margin, the
// declarations one level in, their continuation lines two.

#include <cstdint>

#include "rules/indentation/Indenter.h"

namespace qm {

class TIndentGlobals : public TIndenter {
  public:
    bool IsEnabled() const override;

    // Whether this stage indents the token when it starts a line (the settings allowing).
    static bool OwnsLineStart(const TToken& t, const TSettings& settings);
    // The spaces in front of the token when it starts a line.
    static std::int32_t SpacesFor(const TToken& t, const TSettings& settings);

  protected:
    TToken* Process(TToken* token) override;
    std::int32_t IndentSpaces(const TToken& token) override;

  private:
    bool Owns(const TToken& t) const {
        return t.IsFirstSolidOnLine() && OwnsLineStart(t, *Settings);
    }
};

}  // namespace qm
