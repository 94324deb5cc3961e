#include "rules/uses/UsesClauseInsert.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/CharClass.h"
#include "settings/Settings.h"

namespace qm {

namespace {

// A name listed twice is inserted once: the clause may not name a unit twice.
void TakeList(std::vector<std::string>& pending, const TStringList& list) {
    pending.clear();
    for (const std::string& name : list) {
        if (name.empty()) continue;
        auto same = [&](const std::string& held) { return SameText(held, name); };
        if (std::none_of(pending.begin(), pending.end(), same)) pending.push_back(name);
    }
}

}  // namespace

bool TUsesClauseInsert::IsEnabled() const {
    const TSetUses& uses = Settings->Uses();
    return uses.InsertInterfaceEnabled || uses.InsertImplementationEnabled;
}

void TUsesClauseInsert::AfterRun() {
    TUsesClauseEditor::AfterRun();
    if (LogSink && ChangeCount > 0) {
        std::string text = "Uses clause insertion: ";
        text += std::to_string(ChangeCount);
        text += " removals were made";
        LogSink->LogMessage(text);
    }
}

void TUsesClauseInsert::BeforeUnit() {
    TUsesClauseEditor::BeforeUnit();
    QM_ASSERT(Settings, "TUsesClauseInsert: no settings");
    TakeList(PendingInterface, Settings->Uses().InsertInterface);
    TakeList(PendingImplementation, Settings->Uses().InsertImplementation);
    InterfaceDone = false;
    ImplementationDone = false;
    ClauseHasUnit = false;
}

TToken* TUsesClauseInsert::Process(TToken* token) {
    const bool interface = token->FileSection == fsInterface;
    std::vector<std::string>& pending = interface ? PendingInterface : PendingImplementation;
    bool& done = interface ? InterfaceDone : ImplementationDone;

    // A clause the removal stages emptied is left for this stage only when it will be filled;
    // one that names no unit in the source stays as it is.
    if (IsUsesWord(*token)) ClauseHasUnit = false;
    if (IsSeparator(*token) && ReadEntryAhead()) {
        // A unit the clause already names is not inserted again.
        ClauseHasUnit = true;
        std::erase_if(pending, [&](const std::string& name) { return SameText(name, EntryName); });
    }

    TToken* next = BufferedToken(0);
    if (next->TokenType != ttSemicolon || done) return token;
    int position = 0;
    for (const std::string& name : pending) {
        if (ClauseHasUnit) {
            TToken* comma = NewToken(ttComma);
            comma->Text.assign(1, ',');
            comma->CopyContextFrom(*next);
            InsertBufferedToken(position++, comma);
        }
        TToken* unit = NewToken(ttWord);
        unit->Text = name;
        unit->CopyContextFrom(*next);
        InsertBufferedToken(position++, unit);
        ClauseHasUnit = true;
        ++ChangeCount;
    }
    done = true;
    return token;
}

}  // namespace qm
