#pragma once
// The code warnings: stages at the end of the chain that look for suspicious constructs and
// report them with the file name and line, without changing a token.

#include "framework/TokenSource.h"

namespace qm {

class TWarn : public TBufferedTokenProcessor {
  public:
    TWarn() { DisableFlags.Add(TFormatFlag::warnings); }
    bool IsEnabled() const override;
};

}  // namespace qm
