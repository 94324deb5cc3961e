/*
 * Keeps Words, the stored "find;replacement" entries, and two parallel lists built from them that
 * the lookups use. The lists are rebuilt after reading and when the Words key is set by name.
 * Changing Words directly needs a BuildReplaceLists call before HasWord or ReplacementFor see the
 * change.
 */
#include "settings/SetReplace.h"

namespace qm {

namespace {

// Blanks and control characters: every byte up to the space.
std::string_view TrimBlanksAndControls(std::string_view s) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

TKeyTable TSetReplace::KeyTable() {
    return {
        KeyBool("Enabled", Enabled, false),
        KeyList("Words", Words),
    };
}

void TSetReplace::ReadFromStream(TSettingsInput& input) {
    ReadKeys(input);
    BuildReplaceLists();
}

void TSetReplace::KeyChanged(const TSettingKey& key) {
    if (key.List == &Words) BuildReplaceLists();
}

std::pair<std::string, std::string> TSetReplace::SplitWord(std::string_view entry) {
    std::size_t semicolon = entry.find(';');
    if (semicolon == std::string_view::npos) return {};
    // Only the first ";" splits, so " a ; b;c " gives "a" and "b;c".
    return {std::string(TrimBlanksAndControls(entry.substr(0, semicolon))),
            std::string(TrimBlanksAndControls(entry.substr(semicolon + 1)))};
}

void TSetReplace::BuildReplaceLists() {
    FindWords.clear();
    ReplaceWords.clear();
    for (const std::string& entry : Words) {
        auto [find, replacement] = SplitWord(entry);
        // Skipped entries leave no gap, so FindWords[i] and ReplaceWords[i] stay paired.
        if (find.empty() || replacement.empty()) continue;
        FindWords.push_back(std::move(find));
        ReplaceWords.push_back(std::move(replacement));
    }
}

bool TSetReplace::HasWord(std::string_view word) const {
    return IndexOfText(FindWords, word) >= 0;
}

std::string TSetReplace::ReplacementFor(std::string_view word) const {
    // Among find words that differ only in case, the first one's replacement wins.
    int index = IndexOfText(FindWords, word);
    if (index < 0 || static_cast<std::size_t>(index) >= ReplaceWords.size())
        return std::string(word);
    return ReplaceWords[static_cast<std::size_t>(index)];
}

}  // namespace qm
