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

    void BeforeUnit() override;

  protected:
    // The number of spaces the token should start at.
    virtual std::int32_t IndentSpaces(const TToken& token);

    // The spaces this stage gives a token that starts a section (a section word, a routine
    // header, a routine's begin, a visibility word), or -1 when the token starts none.
    virtual std::int32_t SectionStartSpaces(const TToken& n);

    // Each stage calls this for every token it is handed, so that a comment knows whether a
    // blank line stands between it and the code above.
    void NoteToken(const TToken& o);

    // Makes the white space between o and the first solid token t of the next line as wide as
    // IndentSpaces(t): o is that white space or the line break in front of t.
    void IndentToken(TToken* o, const TToken& t);

    // Whether a comment may be moved: only a complete one, and only when the setting keeps
    // comments with the code.
    static bool CommentPasses(const TToken& t, bool keepCommentsWithCode);

  private:
    // A comment line that introduces the section below it (it follows a blank line or a
    // routine header, and only comments stand between it and the section's first token) stands
    // where that section starts, not one level in as the end of the section above: the
    // spaces for it, or -1 when the comment introduces nothing.
    std::int32_t IntroducedSectionSpaces(const TToken& comment);
    // The first token after the comment t that is no comment, white space or line break.
    const TToken* CodeAfter(const TToken& t);

    bool lineEmpty_ = false;   // nothing but white space since the last line break
    bool blankAbove_ = false;  // a blank line since the last code token
    // The last CodeAfter answer, reused by the following comment lines of the same block.
    const TToken* codeAhead_ = nullptr;
    std::int32_t codeAheadIndex_ = -1;
};

inline bool TIndenter::CommentPasses(const TToken& t, bool keepCommentsWithCode) {
    return t.TokenType != ttComment || (keepCommentsWithCode && t.IsCompleteComment());
}

}  // namespace qm
