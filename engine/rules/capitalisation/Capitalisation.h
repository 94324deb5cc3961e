#pragma once
// Sets the letter case of reserved words, operators, directives, built-in constants and
// built-in types, each class by its own setting.

#include <string>

#include "framework/TokenSource.h"
#include "settings/SetCaps.h"

namespace qm {

// Applies a case style to a text in place. Only ASCII letters change, so a multi-byte
// character is never altered.
void ApplyWordCase(std::string& text, TWordCase style);

class TCapitalisation : public TTokenProcessor {
  public:
    static constexpr bool kHandsOnInBulk = true;
    TCapitalisation() { DisableFlags.Add(TFormatFlag::capsreservedwords); }
    bool IsEnabled() const override;

  protected:
    TToken* Process(TToken* token) override;
};

}  // namespace qm
