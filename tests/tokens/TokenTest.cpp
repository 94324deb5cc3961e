/*
 * Tests of the word table, token type names, token allocation and recycling, level setters,
 * context copying, comment completeness, context-dependent directive predicates and small string
 * helpers. Most are table-driven, with each failing row named in the message. Tokens from NewToken
 * and CreateToken are handed back with FreeToken at the end of the test that made them. Tokens
 * built directly on the stack are used where only fields and predicates are checked.
 */
#include <gtest/gtest.h>

#include "tokens/StringHelpers.h"
#include "tokens/Token.h"
#include "tokens/WordMap.h"

namespace qm {
namespace {

// Lookup matches the whole text, ignoring case: "Beginning", "<>-" and "resourcestringx" are not
// words, and the empty text falls back to ttWord with wNone.
TEST(WordMap, LooksUpWholeWordsIgnoringCase) {
    struct {
        const char* text;
        TTokenType type;
        TWordType word;
    } cases[] = {
        {"BEGIN", ttReservedWord, wBegin},
        {"Begin", ttReservedWord, wBegin},
        {"begin", ttReservedWord, wBegin},
        {"Beginning", ttWord, wNone},
        {"string", ttBuiltInType, wString},
        {"Read", ttDirective, wRead},
        {"at", ttReservedWord, wAt},
        {"inline", ttReservedWord, wInline},
        {"XOR", ttOperator, wXor},
        {"nil", ttBuiltInConstant, wNil},
        {"shortint", ttBuiltInType, wShortInt},
        {"<>", ttOperator, wNotEqual},
        {">=", ttOperator, wGreaterThanOrEqual},
        {"=", ttOperator, wEquals},
        {"<>-", ttWord, wNone},
        {"", ttWord, wNone},
        {"resourcestringx", ttWord, wNone},
    };
    for (const auto& c : cases) {
        TWordLookup r = LookupWord(c.text);
        EXPECT_EQ(r.TokenType, c.type) << c.text;
        EXPECT_EQ(r.WordType, c.word) << c.text;
    }
    // Every row finds itself.
    for (int w = 1; w < kWordTypeCount; ++w) {
        const TRReservedWordMap& row = WordMapRow(static_cast<TWordType>(w));
        // Runs from index 1 to kWordTypeCount - 1 and checks that each row's own word looks up to
        // that same index.
        EXPECT_EQ(LookupWord(row.Word).WordType, w) << row.Word;
    }
}

TEST(WordMap, WordTypesHaveTheirTableNumbers) {
    // Pins these enum values, so reordering the word types fails here.
    EXPECT_EQ(wBegin, 3);
    EXPECT_EQ(wEnd, 13);
    EXPECT_EQ(wForward, 64);
    EXPECT_EQ(wDefault, 75);
    EXPECT_EQ(wIn, 96);
    EXPECT_EQ(wEquals, 137);
    EXPECT_EQ(wNotEqual, 142);
}

TEST(TokenType, DisplayStrings) {
    EXPECT_EQ(TokenTypeToString(ttReturn), "Return");
    EXPECT_EQ(TokenTypeToString(ttBuiltInConstant), "Built-in Constant");
    EXPECT_EQ(TokenTypeToString(ttEOF), "EOF");
    // Both out-of-range values give the same fallback text.
    EXPECT_EQ(TokenTypeToString(23), "Bad token type!!!");
    EXPECT_EQ(TokenTypeToString(-1), "Bad token type!!!");
}

TEST(Token, NewTokensAndDescriptions) {
    TToken* space = NewToken(ttWhiteSpace);
    // Only whitespace and return tokens start with text; a semicolon starts empty.
    EXPECT_EQ(space->Text, " ");
    EXPECT_FALSE(space->HasContext);
    TToken* ret = NewReturnToken();
    EXPECT_EQ(ret->Text, "\r\n");
    TToken* semi = NewToken(ttSemicolon);
    EXPECT_EQ(semi->Text, "");
    EXPECT_EQ(semi->Describe(), "Semicolon");
    semi->TokenType = ttReservedWord;
    semi->Text = "begin";
    // Describe adds the text for a reserved word but gives only the type name for a dot, even
    // while the text is still "begin".
    EXPECT_EQ(semi->Describe(), "Reserved word begin");
    semi->TokenType = ttDot;
    EXPECT_EQ(semi->Describe(), "Dot");
    // A recycled token comes back with every field at its default.
    semi->SetNestingLevel(4);
    // The nesting level of 4 was set just before this, so the zero checked below shows that state
    // is reset.
    FreeToken(semi);
    TToken* fresh = CreateToken();
    EXPECT_EQ(fresh->NestingLevel(), 0);
    EXPECT_EQ(fresh->TokenType, ttUnknown);
    EXPECT_EQ(fresh->TypeDeclKind, tdNone);
    EXPECT_EQ(fresh->TokenIndex, -1);
    EXPECT_EQ(fresh->Text, "");
    for (TToken* t : {space, ret, fresh})
        FreeToken(t);
}

TEST(Token, LevelsAreNeverNegative) {
    TToken t;
    // Negative levels are stored as 0.
    t.SetNestingLevel(-3);
    t.SetBareIndentLevel(-1);
    t.SetProcedureLevel(-2);
    EXPECT_EQ(t.NestingLevel(), 0);
    EXPECT_EQ(t.BareIndentLevel(), 0);
    EXPECT_EQ(t.ProcedureLevel(), 0);
    t.SetNestingLevel(2);
    t.SetBareIndentLevel(1);
    // The indent level is nesting plus bare indent: 2 + 1 = 3.
    EXPECT_EQ(t.IndentLevel(), 3);
}

TEST(Token, CopyContextFromLeavesTheTokensOwnFields) {
    TToken source;
    source.Text = "x";
    source.TokenType = ttWord;
    source.SetNestingLevel(2);
    source.RoundBracketLevel = 3;
    source.AtCaseLabelLevel = true;
    source.AfterColon = true;
    source.InAsm = true;
    source.AfterOperand = true;
    source.ProcedureState = psBody;
    source.FormatFlags = {TFormatFlag::indent};
    source.LineNumber = 7;
    source.CommentStyle = csCurlyBrace;
    TToken t;
    // Copies nesting, procedure state, format flags, line number and comment style and sets
    // HasContext; text, type, bracket level and the case-label, colon, asm and operand flags keep
    // their defaults.
    t.CopyContextFrom(source);
    EXPECT_TRUE(t.HasContext);
    EXPECT_EQ(t.NestingLevel(), 2);
    EXPECT_EQ(t.ProcedureState, psBody);
    EXPECT_EQ(t.FormatFlags, TFormatFlags{TFormatFlag::indent});
    EXPECT_EQ(t.LineNumber, 7);
    EXPECT_EQ(t.CommentStyle, csCurlyBrace);
    EXPECT_EQ(t.Text, "");
    EXPECT_EQ(t.TokenType, ttUnknown);
    EXPECT_EQ(t.RoundBracketLevel, 0);
    EXPECT_FALSE(t.AtCaseLabelLevel);
    EXPECT_FALSE(t.AfterColon);
    EXPECT_FALSE(t.InAsm);
    EXPECT_FALSE(t.AfterOperand);
}

TEST(Token, CompleteComments) {
    struct {
        const char* text;
        TCommentStyle style;
        bool complete;
    } cases[] = {
        {"{x}", csCurlyBrace, true},   {"{x", csCurlyBrace, false},
        {"(*)", csBracketStar, true},  {"(* x", csBracketStar, false},
        {"// x", csDoubleSlash, true}, {"{x}", csNotAComment, false},
    };
    // Completeness depends on the stored style as well as the text: "{x}" marked csNotAComment is
    // not complete, and "(*)" counts as closed.
    for (const auto& c : cases) {
        TToken t;
        t.TokenType = ttComment;
        t.Text = c.text;
        t.CommentStyle = c.style;
        EXPECT_EQ(t.IsCompleteComment(), c.complete) << c.text;
    }
}

TEST(Token, DirectivePredicatesDependOnContext) {
    TToken t;
    t.TokenType = ttDirective;
    t.WordType = wRead;
    EXPECT_FALSE(t.IsDirectiveInContext());  // "read" as an identifier
    t.InPropertyDecl = true;
    t.AfterColon = true;
    EXPECT_TRUE(t.IsPropertyDirective());
    EXPECT_TRUE(t.IsDirectiveInContext());
    // Inside round brackets the same property directive no longer counts as a directive in
    // context.
    t.RoundBracketLevel = 1;
    EXPECT_FALSE(t.IsDirectiveInContext());

    TToken v;
    v.TokenType = ttDirective;
    v.WordType = wPrivate;
    v.TypeDeclKind = tdClass;
    EXPECT_TRUE(v.IsClassVisibilityDirective());
    // A visibility word in a class counts only outside a procedure header.
    v.ProcedureState = psHeader;
    EXPECT_FALSE(v.IsClassVisibilityDirective());

    TToken p;
    p.TokenType = ttDirective;
    p.WordType = wOverload;
    p.ProcedureState = psAfterHeader;
    // After a procedure header, overload counts as a directive without any property state.
    EXPECT_TRUE(p.IsDirectiveInContext());
}

TEST(StringHelpers, Helpers) {
    // Numbers are padded to three digits but never cut, so 1000 keeps four.
    EXPECT_EQ(PadNumber3(7), "007");
    EXPECT_EQ(PadNumber3(120), "120");
    EXPECT_EQ(PadNumber3(1000), "1000");
    EXPECT_TRUE(HasLetter("12a"));
    EXPECT_FALSE(HasLetter("12+"));
    EXPECT_EQ(LastFolderName("/no/such/dir"), "dir");
    // A trailing slash gives an empty last folder name.
    EXPECT_EQ(LastFolderName("/no/such/dir/"), "");
    EXPECT_EQ(ExtractFileName("/a/b/Unit1.pas"), "Unit1.pas");
}

}  // namespace
}  // namespace qm
