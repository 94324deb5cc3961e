/*
 * Binds each key of the Spaces section to its TSetSpaces field, together with the value the key
 * takes when the store lacks it. These differ from the in-class zeros: after reading an empty
 * store, TabsToSpaces is true and SpacesPerTab is 2.
 */
#include "settings/SetSpaces.h"

namespace qm {

TKeyTable TSetSpaces::KeyTable() {
    return {
        KeyBool("TabsToSpaces", TabsToSpaces, true),
        KeyBool("SpacesToTabs", SpacesToTabs, false),
        KeyInt("SpacesPerTab", SpacesPerTab, 2),
        KeyInt("SpacesForTab", SpacesForTab, 2),
        KeyBool("FixSpacing", FixSpacing, true),
        KeyBool("SpaceBeforeClassHeritage", SpaceBeforeClassHeritage, false),
        KeyInt("SpacesBeforeColonVar", SpacesBeforeColonVar, 0),
        KeyInt("SpacesBeforeColonParam", SpacesBeforeColonParam, 0),
        KeyInt("SpacesBeforeColonFn", SpacesBeforeColonFn, 0),
        KeyInt("SpacesBeforeColonClass", SpacesBeforeColonClass, 0),
        KeyInt("SpacesBeforeColonCaseLabel", SpacesBeforeColonCaseLabel, 0),
        KeyInt("SpacesBeforeColonLabel", SpacesBeforeColonLabel, 0),
    };
}

}  // namespace qm
