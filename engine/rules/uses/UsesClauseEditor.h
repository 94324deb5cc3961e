#pragma once
// What the three uses-clause editors share: they act on the uses clauses of a unit's
// interface and implementation sections, at the clause's separators (the word uses and the
// commas), on the unit entry that follows a separator.
//
// A unit entry is a unit name, dotted names taken whole ("System.Classes" is one name), with an
// optional "in 'file'" part.

#include <cstdint>
#include <string>

#include "framework/TokenSource.h"

namespace qm {

class TUsesClauseEditor : public TBufferedTokenProcessor {
  public:
    TUsesClauseEditor() { DisableFlags.Add(TFormatFlag::findreplaceuses); }
    void BeforeRun() override;
    void BeforeUnit() override;

    std::int32_t ChangeCount = 0;

  protected:
    bool CanProcess(const TToken& token) const override;
    // Counts the clauses of each section as their word uses goes by.
    TToken* ProcessToken(TToken* token) override;

    static bool IsUsesWord(const TToken& token) {
        return token.TokenType == ttReservedWord && token.WordType == wUses;
    }
    // The token after which a unit entry starts.
    static bool IsSeparator(const TToken& token) {
        return IsUsesWord(token) || token.TokenType == ttComma;
    }

    // A token in a stretch where this stage is switched off is never changed or deleted
    // (IsSwitchedOff).
    // Finds the unit entry that the next solid token starts: fills EntryStart, EntryEnd (buffer
    // positions of its first and last tokens) and EntryName. False when no unit name follows.
    bool ReadEntryAhead();
    // The entry found reaches into a switched-off stretch: it may not be changed.
    bool EntryIsSwitchedOff();

    enum class TRemoval {
        Kept,           // the separator stays
        DropSeparator,  // the separator is a comma left in front of the semicolon
        ClauseEmpty,    // the separator is the word uses and no unit is left
    };
    // Deletes the entry found by ReadEntryAhead, with the comma and blanks after it; tells what
    // becomes of the separator in front of it.
    TRemoval RemoveUnitAhead(const TToken& separator);
    // Frees the token and hands on the next one in its place.
    TToken* DropToken(TToken* token);
    // A clause whose units are all gone disappears with its word uses and semicolon, unless the
    // insertion stage will fill it (it fills the first clause of a section, when it has units
    // for that section).
    TToken* CloseEmptyClause(TToken* usesWord);
    // Drops the word uses and the semicolon of a clause that names no unit; comments and line
    // breaks inside it stay.
    TToken* DeleteEmptyClause(TToken* usesWord);

  private:
    bool InsertionWillFill(const TToken& usesWord) const;
    // Uses clauses met so far in the interface and in the implementation.
    int interfaceClauses_ = 0;
    int implementationClauses_ = 0;

  protected:
    int EntryStart = 0;
    int EntryEnd = 0;
    std::string EntryName;
};

}  // namespace qm
