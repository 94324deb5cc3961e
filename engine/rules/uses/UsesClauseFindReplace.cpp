/*
 * Swaps the first unit from the find list met in a source file's uses clauses for the replacement
 * units, and deletes each later listed unit in that file. BeforeRun loads both lists once per run,
 * and BeforeUnit clears Replaced for each source file. Process acts at each separator on the entry
 * the editor base reads after it. ChangeCount rises only on a file's first match, and AfterRun
 * logs the total.
 */
#include "rules/uses/UsesClauseFindReplace.h"

#include "settings/Settings.h"

namespace qm {

bool TUsesClauseFindReplace::IsEnabled() const {
    return Settings->Uses().FindReplaceEnabled;
}

void TUsesClauseFindReplace::BeforeRun() {
    TUsesClauseEditor::BeforeRun();
    Found.Clear();
    Replacement.clear();
    // Without settings both lists stay empty, so no entry is ever found.
    if (!Settings) return;
    for (const std::string& name : Settings->Uses().Find)
        Found.Add(name, name, true);
    // An empty entry would leave an empty place between two commas.
    for (const std::string& name : Settings->Uses().Replace)
        if (!name.empty()) Replacement.push_back(name);
}

void TUsesClauseFindReplace::AfterRun() {
    TUsesClauseEditor::AfterRun();
    if (LogSink && ChangeCount > 0) {
        std::string text = "Uses clause find/replace: ";
        text += std::to_string(ChangeCount);
        text += " changes were made";
        LogSink->LogMessage(text);
    }
}

void TUsesClauseFindReplace::BeforeUnit() {
    TUsesClauseEditor::BeforeUnit();
    Replaced = false;
}

void TUsesClauseFindReplace::ReplaceEntryAhead() {
    TToken* unit = BufferedToken(EntryStart);
    // The entry's first token is reused for the first replacement name, and the rest are deleted
    // at the same index as each deletion shifts the next one down. With EntryStart 2 and EntryEnd
    // 5, three tokens go from buffer index 3.
    for (int n = EntryEnd - EntryStart; n > 0; --n)
        DeleteBufferedToken(EntryStart + 1);
    unit->Text = Replacement.front();
    unit->TokenType = ttWord;
    unit->WordType = wNone;
    int position = EntryStart + 1;
    // Each further name adds a comma, a blank and the name behind the last insert, all taking the
    // reused token's context: Replace {A, B} gives "A, B".
    for (std::size_t i = 1; i < Replacement.size(); ++i) {
        TToken* comma = NewToken(ttComma);
        comma->Text.assign(1, ',');
        TToken* blank = NewToken(ttWhiteSpace);
        TToken* name = NewToken(ttWord);
        name->Text = Replacement[i];
        for (TToken* added : {comma, blank, name}) {
            added->CopyContextFrom(*unit);
            InsertBufferedToken(position++, added);
        }
    }
}

TToken* TUsesClauseFindReplace::Process(TToken* token) {
    if (!IsSeparator(*token)) return token;
    // A removal that keeps the separator brings the next entry up to it, so the loop tests that
    // entry too.
    while (ReadEntryAhead() && Found.Contains(EntryName) && !EntryIsSwitchedOff()) {
        if (!Replaced) {
            Replaced = true;
            ++ChangeCount;
            if (!Replacement.empty()) {
                ReplaceEntryAhead();
                // The replacement is not looked at again by this stage.
                ResumeIndex = BufferedToken(EntryStart)->TokenIndex + 1;
                return token;
            }
            // Nothing to put in its place: the unit goes.
        }
        switch (RemoveUnitAhead(*token)) {
            case TRemoval::Kept:
                break;
            case TRemoval::DropSeparator:
                return DropToken(token);
            case TRemoval::ClauseEmpty:
                return CloseEmptyClause(token);
        }
    }
    return token;
}

}  // namespace qm
