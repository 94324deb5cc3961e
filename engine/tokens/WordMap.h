#pragma once
// The fixed vocabulary: which words (and operator symbols) are reserved words, directives,
// operators, built-in constants and built-in types.

#include <string_view>

#include "tokens/TokenType.h"

namespace qm {

struct TRReservedWordMap {
    std::string_view Word;
    TTokenType TokenType;
    TWordType WordType;
};

struct TWordLookup {
    TTokenType TokenType;
    TWordType WordType;
};

// Case-insensitive lookup of a whole text; (ttWord, wNone) when it is no vocabulary word.
TWordLookup LookupWord(std::string_view text);

// The table row of a word type (wNone has none: an empty word).
const TRReservedWordMap& WordMapRow(TWordType word);

}  // namespace qm
