#pragma once
// A word list for lookups on every token: words are compared ignoring letter case (as the
// settings lists compare them), each held with a text such as its spelling or its replacement.
// Built once per run from a settings list, so the per-token test is one hash lookup.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/CharClass.h"

namespace qm {

class TWordTable {
  public:
    void Clear() { map_.clear(); }
    bool Empty() const { return map_.empty(); }
    // Adds a word with its text. A word already held keeps its first text when keepFirst is
    // set, and takes the new one otherwise.
    void Add(std::string_view word, std::string_view text, bool keepFirst);
    // The text held for the word, or null.
    const std::string* Find(std::string_view word) const;
    bool Contains(std::string_view word) const { return Find(word) != nullptr; }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const;
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }
    };
    std::unordered_map<std::string, std::string, Hash, Equal> map_;
};

}  // namespace qm
