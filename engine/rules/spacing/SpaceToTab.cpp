/*
 * Replaces, in each white-space token, every run of SpacesForTab blanks with one tab, scanning
 * from left to right. The tab text is built once per unit from the settings. The rewrite goes into
 * a reused buffer, which is then swapped in.
 */
#include "rules/spacing/SpaceToTab.h"

#include "settings/Settings.h"

namespace qm {

TSpaceToTab::TSpaceToTab() {
    DisableFlags.Add(TFormatFlag::removespace);
}

bool TSpaceToTab::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Spaces().SpacesToTabs;
}

void TSpaceToTab::BeforeUnit() {
    TTokenProcessor::BeforeUnit();
    TabText.clear();
    TabTextReady = false;
}

TToken* TSpaceToTab::Process(TToken* token) {
    // BeforeUnit clears the flag, so the count is read again for each unit.
    if (!TabTextReady) {
        const int n = Settings->Spaces().SpacesForTab;
        TabText.assign(n > 0 ? static_cast<std::size_t>(n) : 0, ' ');
        TabTextReady = true;
    }
    // A zero or negative count gives an empty TabText, and the rule then changes nothing.
    if (TabText.empty()) return token;
    const std::string& text = token->Text;
    std::size_t found = text.find(TabText);
    if (found == std::string::npos) return token;
    Work.clear();
    std::size_t from = 0;
    // With a count of 4, ten blanks become two tabs and two blanks.
    while (found != std::string::npos) {
        Work.append(text, from, found - from);
        Work += '\t';
        from = found + TabText.size();
        found = text.find(TabText, from);
    }
    Work.append(text, from, std::string::npos);
    // The swap keeps the old buffer in Work for reuse by the next token.
    token->Text.swap(Work);
    return token;
}

}  // namespace qm
