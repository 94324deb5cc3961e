/*
 * Binds the Uses section's four enabling switches, all off by default, and its five unit-name
 * lists to stored keys, and joins the Replace list into one line.
 */
#include "settings/SetUses.h"

namespace qm {

TKeyTable TSetUses::KeyTable() {
    return {
        KeyBool("RemoveEnabled", RemoveEnabled, false),
        KeyBool("InsertInterfaceEnabled", InsertInterfaceEnabled, false),
        KeyBool("InsertImplementationEnabled", InsertImplementationEnabled, false),
        KeyBool("FindReplaceEnabled", FindReplaceEnabled, false),
        KeyList("Remove", Remove),
        KeyList("InsertInterface", InsertInterface),
        KeyList("InsertImplementation", InsertImplementation),
        KeyList("Find", Find),
        KeyList("Replace", Replace),
    };
}

std::string TSetUses::ReplaceText() const {
    std::string text;
    for (std::size_t i = 0; i < Replace.size(); ++i) {
        // The separator goes before every entry but the first: {"A","B"} gives "A, B", and an
        // empty list gives "".
        if (i > 0) text += ", ";
        text += Replace[i];
    }
    return text;
}

}  // namespace qm
