#pragma once
// Replaces whole identifiers by other words, as the Replace list says ("find;replacement").

#include <cstdint>

#include "framework/TokenSource.h"
#include "rules/capitalisation/WordTable.h"

namespace qm {

class TReplace : public TTokenProcessor {
  public:
    static constexpr bool kHandsOnInBulk = true;
    TReplace() { DisableFlags.Add(TFormatFlag::findreplace); }
    bool IsEnabled() const override;
    void BeforeRun() override;
    void AfterRun() override;

    // Replacements made since this stage was created (the chain is built afresh per
    // conversion, so: in this run).
    std::int32_t ChangeCount = 0;

  protected:
    bool CanProcess(const TToken& token) const override { return token.TokenType == ttWord; }
    TToken* Process(TToken* token) override;

  private:
    // Find word -> replacement; the first entry for a word wins.
    TWordTable Replacements;
};

}  // namespace qm
