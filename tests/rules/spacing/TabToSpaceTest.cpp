#include <gtest/gtest.h>

#include "rules/spacing/SpaceToTab.h"
#include "rules/spacing/TabToSpace.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

TStageList Tabs() {
    return Stages<TTabToSpace, TSpaceToTab>();
}

TEST(TabToSpace, EveryTabInWhiteSpaceBecomesTheSameBlanks) {
    // The values the format entry forces: tabs to spaces, two per tab.
    const TSettingsEdit forced = [](TSettings& s) {
        s.Spaces().TabsToSpaces = true;
        s.Spaces().SpacesPerTab = 2;
    };
    VERIFY_FORMAT(Stages<TTabToSpace>(), forced,
                  Lines({"begin", "\t\tx := 1;", "\ta\tb;", "  \t c := '\t'; {\t}", "end."}),
                  Lines({"begin", "    x := 1;", "  a  b;", "     c := '\t'; {\t}", "end."}));
    // Switched off: by the setting, and for a stretch by addspace.
    VERIFY_FORMAT(
        Stages<TTabToSpace>(), [](TSettings& s) { s.Spaces().TabsToSpaces = false; }, "a\tb",
        "a\tb\r\n");
    VERIFY_FORMAT(Stages<TTabToSpace>(), forced,
                  Lines({"//tyk:addspace=off", "a\tb", "//tyk:addspace=on", "a\tb"}),
                  Lines({"//tyk:addspace=off", "a\tb", "//tyk:addspace=on", "a  b"}));
}

TEST(TabToSpace, NoBlanksPerTabNeverJoinsTokens) {
    // Tabs disappear, but white space that was nothing but tabs keeps one blank: "a\tb" must
    // not become the word "ab".
    VERIFY_FORMAT(
        Stages<TTabToSpace>(), [](TSettings& s) { s.Spaces().SpacesPerTab = 0; },
        Lines({"a\tb", "c \t d", "\t\te"}), Lines({"a b", "c  d", " e"}));
}

TEST(SpaceToTab, RunsOfBlanksBecomeTabs) {
    const TSettingsEdit four = [](TSettings& s) {
        s.Spaces().TabsToSpaces = false;
        s.Spaces().SpacesToTabs = true;
        s.Spaces().SpacesForTab = 4;
    };
    VERIFY_FORMAT(Tabs(), four, Lines({"a          b", "   c", "     d := '    ';", "\t  e"}),
                  Lines({"a\t\t  b", "   c", "\t d := '    ';", "\t  e"}));
    // With both switches on, tabs first become blanks and runs of blanks then tabs (so a tab
    // comes back as two blanks on the next run).
    VERIFY_FORMAT_UNSTABLE(
        Tabs(),
        [](TSettings& s) {
            s.Spaces().TabsToSpaces = true;
            s.Spaces().SpacesPerTab = 2;
            s.Spaces().SpacesToTabs = true;
            s.Spaces().SpacesForTab = 4;
        },
        Lines({"\t\tx", "\t x"}), Lines({"\tx", "   x"}));
    // No run length: nothing changes; removespace switches the rule off for a stretch.
    VERIFY_FORMAT(
        Tabs(),
        [&](TSettings& s) {
            four(s);
            s.Spaces().SpacesForTab = 0;
        },
        "a    b", "a    b\r\n");
    VERIFY_FORMAT(Tabs(), four,
                  Lines({"//tyk:removespace=off", "a    b", "//tyk:removespace=on", "a    b"}),
                  Lines({"//tyk:removespace=off", "a    b", "//tyk:removespace=on", "a\tb"}));
}

}  // namespace
}  // namespace qm::test
