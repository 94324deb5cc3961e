#pragma once
// Indents everything inside procedures and main blocks: headers, local declarations and the
// statements of the body by their nesting, bare statements and continuation lines one level
// further.

#include <cstdint>
#include <vector>

#include "rules/indentation/Indenter.h"

namespace qm {

class TIndentProcedures : public TIndenter {
  public:
    bool IsEnabled() const override;
    void BeforeUnit() override;

    // Whether this stage indents the token when it starts a line (the settings allowing).
    static bool OwnsLineStart(const TToken& t, const TSettings& settings);
    // The spaces in front of the token when it starts a line. closesBegin: an end that closes a
    // begin (not a try, case, record or asm).
    static std::int32_t SpacesFor(const TToken& t, const TSettings& settings, bool closesBegin);

  protected:
    TToken* Process(TToken* token) override;
    std::int32_t IndentSpaces(const TToken& token) override;
    std::int32_t SectionStartSpaces(const TToken& n) override;

  private:
    bool Owns(const TToken& t) const {
        return t.IsFirstSolidOnLine() && OwnsLineStart(t, *Settings);
    }
    // Whether an end closes a begin (not a try, case, record or asm), so that the extra
    // begin/end spaces keep it in line with the word that opened its block.
    bool ClosesBegin(const TToken& end) const;
    void NoteBlockOpener(const TToken& t);

    enum : std::uint8_t { kUnknown, kBegin, kOtherBlock };
    // By nesting level (as the closing end carries it): what opened the block.
    std::vector<std::uint8_t> blockOpeners_;
    // The indentation level of a line of a procedure body.
    static std::int32_t BodyLevel(const TToken& t);
};

}  // namespace qm
