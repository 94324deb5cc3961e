/*
 * Copies text with ASCII letters changed in case, and compares texts ignoring ASCII case; other
 * bytes must match exactly.
 */
#include "platform/CharClass.h"

namespace qm {

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = ToUpperAscii(c);
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = ToLowerAscii(c);
    return r;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    return true;
}

// Compares folded bytes as unsigned, so bytes from 0x80 sort after ASCII; when one text is a
// prefix of the other, the shorter sorts first: "ab" before "abc".
int CompareText(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(ToLowerAscii(a[i]));
        unsigned char y = static_cast<unsigned char>(ToLowerAscii(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace qm
