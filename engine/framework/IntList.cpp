/*
 * List operations that tolerate bad input instead of throwing: AddAt ignores out-of-range indexes,
 * Pop and Peek give 0 when empty, and IndexOfMax's >= makes the last equal maximum win.
 */
#include "framework/IntList.h"

namespace qm {

void TIntList::AddAt(int index, std::int32_t delta) {
    if (index >= 0 && index < Count()) items_[static_cast<std::size_t>(index)] += delta;
}

int TIntList::IndexOfMax() const {
    int best = -1;
    for (int i = 0; i < Count(); ++i)
        if (best < 0 ||
            items_[static_cast<std::size_t>(i)] >= items_[static_cast<std::size_t>(best)])
            best = i;
    return best;
}

std::int32_t TIntList::Pop() {
    if (items_.empty()) return 0;
    std::int32_t v = items_.back();
    items_.pop_back();
    return v;
}

}  // namespace qm
