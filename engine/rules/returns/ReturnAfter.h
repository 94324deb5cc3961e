#pragma once
// Line breaks after the tokens that should end a line: block openers, statement and
// declaration semicolons, section keywords, "else" (but not "else if"), "case ... of", visibility
// sections and class headings; a blank line after implementation, interface and top-level
// items. A comment after the token keeps its place.

#include "framework/TokenSource.h"

namespace qm {

class TReturnAfter : public TBufferedTokenProcessor {
  public:
    TReturnAfter() { DisableFlags.Add(TFormatFlag::addreturn); }
    bool IsEnabled() const override;
    void BeforeUnit() override;

    // Notes every token handed on: the case whose "of" is still to come.
    static constexpr bool kNotesHandedOn = true;
    void NoteHandedOn(const TToken& out) {
        if (out.WordType == wCase)
            CaseOfPending = true;
        else if (out.WordType == wOf)
            CaseOfPending = false;
    }

  protected:
    // Only tokens that some rule could break after.
    bool CanProcess(const TToken& token) const override;
    TToken* Process(TToken* token) override;
    TToken* ProcessToken(TToken* token) override;

  private:
    bool NeedsReturnAfter(const TToken& t, const TToken& n);
    bool SemicolonEndsLine(const TToken& t);
    static bool NeedsBlankLineAfter(const TToken& t);

    // A "case" has passed and no "of" since: the next "of" is the case's own, not that of
    // an array or set type in a variant record's first field.
    bool CaseOfPending = false;
};

}  // namespace qm
