#include "rules/capitalisation/WordTable.h"

namespace qm {

std::size_t TWordTable::Hash::operator()(std::string_view word) const {
    // FNV-1a over the case-folded bytes, so that words equal ignoring case hash alike.
    std::size_t h = 14695981039346656037ull;
    for (char c : word) {
        h ^= static_cast<unsigned char>(ToLowerAscii(c));
        h *= 1099511628211ull;
    }
    return h;
}

void TWordTable::Add(std::string_view word, std::string_view text, bool keepFirst) {
    auto it = map_.find(word);
    if (it == map_.end()) {
        map_.emplace(std::string(word), std::string(text));
    } else if (!keepFirst) {
        it->second.assign(text);
    }
}

const std::string* TWordTable::Find(std::string_view word) const {
    auto it = map_.find(word);
    return it == map_.end() ? nullptr : &it->second;
}

}  // namespace qm
