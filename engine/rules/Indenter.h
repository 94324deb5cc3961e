#pragma once
// The common part of the indentation stages: each looks one token ahead, and when the next
// token starts a line the stage owns, sets the white space in front of it to the number of
// spaces the stage wants there.

#include <cstdint>

#include "framework/TokenSource.h"

namespace qm {

class TIndenter : public TBufferedTokenProcessor {
  public:
    TIndenter() { DisableFlags.Add(TFormatFlag::indent); }

  protected:
    // The number of spaces the token should start at.
    virtual std::int32_t IndentSpaces(const TToken& token);

    // Makes the white space between o and the first solid token t of the next line as wide as
    // IndentSpaces(t): o is that white space or the line break in front of t.
    void IndentToken(TToken* o, const TToken& t);

    // Whether a comment may be moved: only a complete one, and only when the setting keeps
    // comments with the code.
    static bool CommentPasses(const TToken& t, bool keepCommentsWithCode) {
        return t.TokenType != ttComment || (keepCommentsWithCode && t.IsCompleteComment());
    }
};

}  // namespace qm
