#include "rules/spacing/TabToSpace.h"

#include "settings/Settings.h"

namespace qm {

TTabToSpace::TTabToSpace() {
    DisableFlags.Add(TFormatFlag::addspace);
}

bool TTabToSpace::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Spaces().TabsToSpaces;
}

void TTabToSpace::BeforeUnit() {
    TTokenProcessor::BeforeUnit();
    TabText.clear();
    TabTextReady = false;
}

TToken* TTabToSpace::ExpandTabs(TToken* token) {
    if (!TabTextReady) {
        const int n = Settings->Spaces().SpacesPerTab;
        TabText.assign(n > 0 ? static_cast<std::size_t>(n) : 0, ' ');
        TabTextReady = true;
    }
    Work.clear();
    for (char c : token->Text) {
        if (c == '\t')
            Work += TabText;
        else
            Work += c;
    }
    // With no blanks per tab, white space made only of tabs would vanish and join its
    // neighbours ("a<tab>b" would read as "ab"); one blank stays.
    if (Work.empty()) Work.assign(1, ' ');
    token->Text.swap(Work);
    return token;
}

}  // namespace qm
