#pragma once
// Obfuscation: removes each blank that no longer separates anything, keeping those without
// which two tokens would run together into different code.

#include <string_view>

#include "framework/TokenSource.h"

namespace qm {

// Whether the blank between a and b must stay. Also used where a comment between two tokens
// is removed.
bool SpaceNeeded(TTokenType aType, std::string_view aText, TTokenType bType,
                 std::string_view bText);
inline bool SpaceNeeded(const TToken& a, const TToken& b) {
    return SpaceNeeded(a.TokenType, a.Text, b.TokenType, b.Text);
}

class TNeedlessSpaceEater : public TBufferedTokenProcessor {
  public:
    bool IsEnabled() const override;

  protected:
    TToken* Process(TToken* token) override;
};

}  // namespace qm
