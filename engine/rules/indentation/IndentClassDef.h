#pragma once
// Indents class, interface and record type declarations: visibility words one level in,
// members two, the rest of a member's header or property three, the closing end one.

#include <cstdint>

#include "rules/indentation/Indenter.h"

namespace qm {

class TIndentClassDef : public TIndenter {
  public:
    bool IsEnabled() const override;
    void BeforeUnit() override;

    // Whether this stage indents the token when it starts a line; prevInStructure: the solid
    // token before it lies inside a structured type.
    static bool OwnsLineStart(const TToken& t, bool prevInStructure, const TSettings& settings);
    // The spaces in front of the token when it starts a line.
    static std::int32_t SpacesFor(const TToken& t, const TSettings& settings);

  protected:
    TToken* Process(TToken* token) override;
    std::int32_t IndentSpaces(const TToken& token) override;
    std::int32_t SectionStartSpaces(const TToken& n) override;

  private:
    // Whether the last solid token looked at was inside a structured type: the closing end
    // already carries no type kind, but still belongs to the type.
    bool PrevInStructure = false;
};

}  // namespace qm
