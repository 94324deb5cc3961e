#pragma once
// Where a statement hangs off "then", "do", "else", a label or a case label, and between "end"
// and "else": a line break is put there, the text is left as written, or the two parts are
// joined on one line, as the user's style for that point says.

#include "framework/TokenSource.h"
#include "rules/returns/OpenStringLine.h"
#include "settings/SetReturns.h"

namespace qm {

class TBlockStyles : public TBufferedTokenProcessor {
  public:
    TBlockStyles();
    bool IsEnabled() const override;
    void BeforeUnit() override;

    // Notes every token handed on: strings left open and the solid words.
    static constexpr bool kNotesHandedOn = true;
    void NoteHandedOn(const TToken& out) {
        OpenString.Note(out);
        if (out.IsSolid()) {
            SolidWordBefore = LastSolidWord;
            LastSolidWord = out.WordType;
        }
    }

  protected:
    bool CanProcess(const TToken& token) const override;
    TToken* Process(TToken* token) override;
    TToken* ProcessToken(TToken* token) override;

  private:
    TBlockBreak StyleFor(const TToken& t, const TToken& next) const;
    void Break();
    void Join();

    // Word types of the last two solid tokens handed on, the latest first.
    TWordType LastSolidWord = wNone;
    TWordType SolidWordBefore = wNone;
    TOpenStringLine OpenString;
};

}  // namespace qm
