/*
 * Holds a word list, with an Enabled switch, that gives each word's spelling in letter case, and
 * keeps that list sorted. When the stored settings carry no Words key, the built-in defaults are
 * added after whatever the list already holds. A default that matches a held word ignoring ASCII
 * case is reported and skipped. HasWord looks a word up ignoring case, and FixWord returns the
 * list's spelling of it.
 */
#include "settings/SetAnyWordCaps.h"

#include <algorithm>
#include <unordered_set>

#include "platform/CharClass.h"
#include "platform/UserNotifier.h"

namespace qm {

namespace {

// Lowers ASCII letters only, giving the case-blind key of the duplicate test.
std::string LowerAscii(std::string_view word) {
    std::string lower(word);
    for (char& c : lower) c = ToLowerAscii(c);
    return lower;
}

}  // namespace

TKeyTable TSetAnyWordCaps::KeyTable() {
    return {
        KeyBool("Enabled", Enabled, true), KeyList("Words", Words),  // default: DefaultWords()
    };
}

const TStringList& TSetAnyWordCaps::DefaultWords() {
    // Built on the first call and shared by every later call.
    static const TStringList words = {
        "True",
        "False",
        "Unassigned",
        "WideString",
        "TObject",
        "PChar",
        "TNotifyEvent",
        "IUnknown",
        "IDispatch",
        "TComponent",
        "TAutoObject",
        "Exception",
        "TForm",
        "TDataModule",
        "TFrame",
        "TList",
        "TStringList",
        "TStrings",
        "TObjectList",
        "TPersistent",
        "TButton",
        "TPageControl",
        "TTabSheet",
        "StrToInt",
        "IntToStr",
        "FieldByName",
        "AnsiCompareText",
        "AnsiCompareStr",
        "ShowMessage",
        "AnsiUpperCase",
        "ParamStr",
        "Register",
        "Free",
        "Create",
        "Destroy",
        "Initialize",
        "Delete",
        "Show",
        "SetFocus",
        "Assign",
        "Release",
        "Read",
        "Write",
        "Open",
        "Close",
        "ProcessMessages",
        "Execute",
        "Lines",
        "Sender",
        "FreeAndNil",
        "Clear",
        "Perform",
        "ClassName",
        "Name",
        "ReadOnly",
        "AsString",
        "AsInteger",
        "AsBoolean",
        "AsDateTime",
        "AsFloat",
        "AsVariant",
        "MinValue",
        "MaxValue",
        "Text",
        "Caption",
        "Data",
        "RecordCount",
        "First",
        "Next",
        "EOF",
        "GetFirstChild",
        "EndDrag",
        "BeginDrag",
        "Width",
        "Height",
        "Visible",
        "Enabled",
        "Checked",
        "Value",
        "ItemIndex",
        "Result",
        "Ord",
        "Components",
        "Count",
        "Source",
        "ActivePage",
        "mrNone",
        "mrOk",
        "idOk",
        "mrCancel",
        "idCancel",
        "mrAbort",
        "idAbort",
        "mrRetry",
        "idRetry",
        "mrIgnore",
        "idIgnore",
        "mrYes",
        "idYes",
        "mrNo",
        "idNo",
        "mrAll",
        "mrNoToAll",
        "mrYesToAll",
        "mtWarning",
        "mtError",
        "mtInformation",
        "mtConfirmation",
        "mtCustom",
        "mbYes",
        "mbNo",
        "mbOK",
        "mbCancel",
        "mbAbort",
        "mbRetry",
        "mbIgnore",
        "mbAll",
        "mnNoToAll",
        "mbYesToAll",
        "mbHelp",
    };
    return words;
}

void TSetAnyWordCaps::ReadFromStream(TSettingsInput& input) {
    std::vector<std::string_view> stored = ReadKeys(input);
    // ReadKeys reports the keys it found, so a stored Words list stops the defaults being added.
    if (std::find(stored.begin(), stored.end(), "Words") == stored.end()) {
        // Read at every start: a set of the words in lower case keeps the duplicate test linear.
        std::unordered_set<std::string> seen;
        seen.reserve(Words.size() + DefaultWords().size());
        for (const std::string& word : Words) seen.insert(LowerAscii(word));
        for (const std::string& word : DefaultWords()) {
            // Insertion fails for a word already held or already taken from the defaults: a held
            // "tobject" makes the default "TObject" be reported and skipped, keeping the held
            // spelling.
            if (!seen.insert(LowerAscii(word)).second) {
                UserNotifier().ShowMessage("TSetAnyWordCaps.Read: duplicate default word: " + word);
            } else {
                Words.push_back(word);
            }
        }
    }
    // Sorted on every read, whichever path filled the list.
    SortText(Words);
}

void TSetAnyWordCaps::KeyChanged(const TSettingKey& key) {
    // Re-sorts only when the Words key changes, so edits keep the order a read gives.
    if (key.List == &Words) SortText(Words);
}

bool TSetAnyWordCaps::HasWord(std::string_view word) const {
    // An empty word returns false at once, without a search.
    return !word.empty() && IndexOfText(Words, word) >= 0;
}

std::string TSetAnyWordCaps::FixWord(std::string_view word) const {
    std::string_view result = word;
    // Every entry is compared, so when several match ignoring case the last one wins; with no
    // match the word comes back as given: "tobject" gives "TObject" if that is listed, and "xyz"
    // stays "xyz".
    for (const std::string& entry : Words)
        if (SameText(entry, word)) result = entry;
    return std::string(result);
}

}  // namespace qm
