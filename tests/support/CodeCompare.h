#pragma once
// Tells whether two texts hold the same Pascal code, however differently they are laid out:
// the same lexemes in the same order (words compared ignoring letter case) and the same
// comments once their white space is removed. Formatting may move, add and remove white space
// and line breaks, and change the case of words; anything else is a change of the code.
//
// The lexemes are what a Pascal compiler would read, rebuilt from the engine's tokens (see
// CodeCompare.cpp for why they differ from the tokens), so that "a b" differs from "ab" and
// "<>" from "< >", but "1 .. 5" equals "1..5" and "x<-1" equals "x < -1".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::test {

// A sequence of short texts kept in one buffer, each with the line it starts on.
struct TItemList {
    std::string Chars;
    std::vector<std::uint32_t> Ends;  // end of each item in Chars
    std::vector<std::int32_t> Lines;  // 1-based line in the text the item came from

    std::size_t Size() const { return Ends.size(); }
    std::string_view Item(std::size_t i) const {
        std::uint32_t begin = i == 0 ? 0 : Ends[i - 1];
        return std::string_view(Chars).substr(begin, Ends[i] - begin);
    }
    bool operator==(const TItemList& other) const {
        return Chars == other.Chars && Ends == other.Ends;
    }
};

// What the comparison looks at in one text.
struct TCodeView {
    TItemList Code;      // lexemes; words in lower case
    TItemList Comments;  // comment texts without white space
};

TCodeView ReadCode(std::string_view text);

// Empty when both hold the same code; otherwise the first difference with a few lexemes of
// context on each side and their line numbers.
std::string FirstCodeDifference(const TCodeView& before, const TCodeView& after);
std::string FirstCodeDifference(std::string_view before, std::string_view after);

}  // namespace qm::test
