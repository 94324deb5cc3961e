/*
 * Deletes every unit named in the removal list from uses clauses. BeforeRun loads the list into a
 * word table once per run. Process, at each separator, removes each listed entry ahead that is not
 * switched off and counts it, and AfterRun logs the count.
 */
#include "rules/uses/UsesClauseRemove.h"

#include <string>

#include "settings/Settings.h"

namespace qm {

bool TUsesClauseRemove::IsEnabled() const {
    return Settings->Uses().RemoveEnabled;
}

void TUsesClauseRemove::BeforeRun() {
    TUsesClauseEditor::BeforeRun();
    Removed.Clear();
    if (!Settings) return;
    for (const std::string& name : Settings->Uses().Remove)
        Removed.Add(name, name, true);
}

void TUsesClauseRemove::AfterRun() {
    TUsesClauseEditor::AfterRun();
    if (LogSink && ChangeCount > 0) {
        std::string text = "Uses clause removal: ";
        text += std::to_string(ChangeCount);
        text += " removals were made";
        LogSink->LogMessage(text);
    }
}

TToken* TUsesClauseRemove::Process(TToken* token) {
    if (!IsSeparator(*token)) return token;
    // Listed units may follow each other: each removal brings the next entry up to this
    // separator.
    while (ReadEntryAhead() && Removed.Contains(EntryName) && !EntryIsSwitchedOff()) {
        ++ChangeCount;
        // Dropping the separator or closing an emptied clause ends the work at this separator;
        // only Kept loops on.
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
