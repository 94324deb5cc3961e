/*
 * Maps a token type to its display name by indexing a table laid out in TTokenType order, so a new
 * token type needs its name at the same place; values outside 0 to ttEOF get a fixed error string.
 */
#include "tokens/TokenType.h"

namespace qm {

std::string TokenTypeToString(int type) {
    static const char* const kNames[] = {
        "Return",
        "White space",
        "Comment",
        "Word",
        "Reserved word",
        "Directive",
        "Built-in Constant",
        "Built-in Type",
        "Operator",
        "Number",
        "Literal string",
        "Semicolon",
        "Colon",
        "Comma",
        "Open bracket",
        "Close bracket",
        "Open square bracket",
        "Close square bracket",
        "Dot",
        "Assign",
        "Punctuation",
        "Unknown",
        "EOF",
    };
    if (type < 0 || type > ttEOF) return "Bad token type!!!";
    return kNames[type];
}

}  // namespace qm
