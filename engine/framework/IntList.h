#pragma once
// A growable list of 32-bit integers: a stack for the context, a score table for line breaking.

#include <cstdint>
#include <vector>

namespace qm {

class TIntList {
  public:
    void Add(std::int32_t value) { items_.push_back(value); }
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    std::int32_t Get(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    void Set(int index, std::int32_t value) { items_.at(static_cast<std::size_t>(index)) = value; }
    // Adds delta to an item; an index outside the list changes nothing.
    void AddAt(int index, std::int32_t delta);
    // Index of the largest item, the last one on ties; -1 for an empty list.
    int IndexOfMax() const;
    // Remove and return the last item; 0 when empty.
    std::int32_t Pop();
    // The last item; 0 when empty.
    std::int32_t Peek() const { return items_.empty() ? 0 : items_.back(); }

  private:
    std::vector<std::int32_t> items_;
};

}  // namespace qm
