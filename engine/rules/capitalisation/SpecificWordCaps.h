#pragma once
// Enforces the spelling of the words of the SpecificWordCaps list (TObject, ShowMessage,
// mrOk, ...) wherever they occur as words.

#include <cstdint>
#include <string>

#include "framework/TokenSource.h"
#include "rules/capitalisation/WordTable.h"

namespace qm {

class TSpecificWordCaps : public TTokenProcessor {
  public:
    static constexpr bool kHandsOnInBulk = true;
    TSpecificWordCaps() { DisableFlags.Add(TFormatFlag::capsspecificword); }
    bool IsEnabled() const override;
    void BeforeRun() override;
    void AfterRun() override;

    // Words respelled since the start of the run, and the latest respelling ("old - new").
    std::int32_t ChangeCount = 0;
    std::string LastChange;

  protected:
    bool CanProcess(const TToken& token) const override;
    TToken* Process(TToken* token) override;

  private:
    // The list's spelling of each word, looked up ignoring case.
    TWordTable Spellings;
};

}  // namespace qm
