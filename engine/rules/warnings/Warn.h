#pragma once
// The code warnings: stages at the end of the chain that look for suspicious constructs and
// report them with the file name and line, without changing a token.

#include "framework/TokenSource.h"

namespace qm {

class TWarn : public TBufferedTokenProcessor {
  public:
    TWarn() {
        DisableFlags.Add(TFormatFlag::warnings);
        // The warning stages stand together: each takes one token at a time from the one in
        // front, so that their messages come out in the order of the code.
        PullsInBatches = false;
    }
    bool IsEnabled() const override;
};

}  // namespace qm
