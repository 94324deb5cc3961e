#include <gtest/gtest.h>

#include "rules/returns/ReturnRemover.h"

namespace qm::test {
namespace {

TToken Make(TTokenType type, const std::string& text) {
    TToken t;
    t.TokenType = type;
    t.Text = text;
    return t;
}

TEST(ReturnRemover, TellsWhichNeighboursWouldRunTogether) {
    const struct {
        TTokenType leftType;
        const char* left;
        TTokenType rightType;
        const char* right;
        bool together;
    } cases[] = {
        // Words and numbers run on; a number takes a separator, a sign or a range.
        {ttWord, "a", ttWord, "b", true},
        {ttNumber, "1", ttWord, "x", true},
        {ttNumber, "1", ttDot, ".", true},
        {ttNumber, "1e", ttOperator, "-", true},
        {ttDot, ".", ttNumber, "5", true},
        {ttPunctuation, "&", ttReservedWord, "end", true},
        // String parts become one literal.
        {ttLiteralString, "'a'", ttLiteralString, "'b'", true},
        {ttLiteralString, "'a'", ttLiteralString, "#13", true},
        // Symbols pair up or open comments.
        {ttOperator, "<", ttOperator, "=", true},
        {ttColon, ":", ttOperator, "=", true},
        {ttOperator, "-", ttOperator, "-", true},
        {ttOperator, "/", ttComment, "// c", true},
        {ttOpenBracket, "(", ttOperator, "*", true},
        {ttDot, ".", ttCloseBracket, ")", true},
        // Separators and brackets stand apart from anything.
        {ttWord, "a", ttSemicolon, ";", false},
        {ttWord, "x", ttDot, ".", false},
        {ttWord, "x", ttOpenBracket, "(", false},
        {ttWord, "a", ttAssign, ":=", false},
        {ttCloseBracket, ")", ttOperator, "+", false},
        {ttCloseSquareBracket, "]", ttDot, ".", false},
        {ttComment, "{c}", ttWord, "x", false},
        // Blanks and line breaks never do.
        {ttWhiteSpace, " ", ttWord, "b", false},
        {ttWord, "a", ttReturn, "\r\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WouldRunTogether(Make(c.leftType, c.left), Make(c.rightType, c.right)),
                  c.together)
            << c.left << " " << c.right;
}

}  // namespace
}  // namespace qm::test
