#include <gtest/gtest.h>

#include "rules/obfuscation/RemoveIndent.h"
#include "rules/obfuscation/WhiteSpaceEater.h"
#include "rules/obfuscation/NeedlessSpaceEater.h"
#include "settings/Settings.h"
#include "support/CodeCompare.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

const TSettingsEdit kObfuscate = [](TSettings& s) { s.Obfuscate().Enabled = true; };
// The whitespace eater and the needless-space eater form one list, so every case here sees their
// combined effect.
const TStageList kEaters = Stages<TWhiteSpaceEater, TNeedlessSpaceEater>();

TEST(WhiteSpaceEater, KeepsOnlyTheBlanksThatSeparate) {
    struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"A  :=  B  +  C ;", "A:=B+C;"},
        {"X div Y; not Z; A and\tnot B;", "X div Y;not Z;A and not B;"},
        {"begin X ; end ;", "begin X;end;"},
        {"F ( A , B [ 1 ] ) . C ^ ;", "F(A,B[1]).C^;"},
        {"X := - - 1 + + Y;", "X:=- -1+ +Y;"},
        {"X := A - -1 * @ @P;", "X:=A- -1* @ @P;"},
        {"if A < = B then if A > = B then if A < > B then",
         "if A< =B then if A> =B then if A< >B then"},
        {"X : = 1; Y := 1 . . 2;", "X: =1;Y:=1 . .2;"},
        {"A := 1 .. 2; B := 'a' 'b'; C := #1 2; D := #$D else;",
         "A:=1 ..2;B:='a' 'b';C:=#1 2;D:=#$D else;"},
        {"F( * ); G( . 5 . ); H := A / / B;", "F( * );G( .5 . );H:=A/ /B;"},
        {"X := 'a' then #13 #10 'b' ;", "X:='a'then#13 #10 'b';"},
        {"T = class (TObject) end;", "T=class(TObject)end;"},
        {"X := A shl 2 + $FF ;", "X:=A shl 2+ $FF;"},
        {"X := $F0 and Y or & mod;", "X:=$F0 and Y or& mod;"},
    };
    // An empty FirstCodeDifference shows the expected text reads as the same code as the source,
    // so the table cannot expect a blank to go where dropping it would join two tokens: - - 1
    // keeps one blank and < = is not turned into <=.
    for (const auto& c : cases) {
        VERIFY_FORMAT(kEaters, kObfuscate, c.source, std::string(c.expected) + "\r\n");
        EXPECT_EQ(FirstCodeDifference(c.source, c.expected), "") << c.source;
    }
}

// Each row gives two adjacent tokens with their types and whether a blank must stay between them.
// Examples: 1 and e5 would run together into one number, a colon before = would form :=, and <
// before >; would form <>, while = before <- needs no blank.
TEST(WhiteSpaceEater, SpaceNeededByTokenPairs) {
    struct {
        TTokenType aType;
        const char* a;
        TTokenType bType;
        const char* b;
        bool needed;
    } cases[] = {
        {ttWord, "X", ttReservedWord, "then", true},
        {ttNumber, "1", ttWord, "e5", true},
        {ttOperator, "div", ttWord, "Y", true},
        {ttOperator, "-", ttOperator, "-", true},
        {ttOperator, "-", ttNumber, "1", false},
        {ttWord, "X", ttOperator, "-", false},
        {ttOperator, "=", ttPunctuation, "<-", false},
        {ttOperator, "<", ttPunctuation, ">;", true},
        {ttWord, "X", ttComment, "{c}", false},
        {ttOperator, "/", ttComment, "// c", true},
        {ttComment, "{$I a}", ttWord, "X", true},
        {ttCloseBracket, ")", ttWord, "X", false},
        {ttWord, "X", ttWhiteSpace, " ", false},
        {ttColon, ":", ttOperator, "=", true},
        {ttLiteralString, "#$A", ttWord, "B", true},
        {ttLiteralString, "'a'", ttWord, "B", false},
        {ttNumber, "1", ttDot, ".", true},
        {ttNumber, "$F0", ttOperator, "and", true},
        {ttPunctuation, "&", ttOperator, "mod", true},
        {ttUnknown, "#", ttLiteralString, "'a'", true},
    };
    // The streamed pair names the failing row in the message.
    for (const auto& c : cases)
        EXPECT_EQ(SpaceNeeded(c.aType, c.a, c.bType, c.b), c.needed) << c.a << " " << c.b;
}

TEST(WhiteSpaceEater, LeavesSwitchedOffRegionsAndAsmAlone) {
    // The double blanks inside the {(*} ... {*)} region stay, while the line after it is squeezed;
    // inside asm the blanks stay too, but end ; after the block becomes end;.
    const std::string region = Lines({"{(*}  X  :=  1;", "{*)}"});
    VERIFY_FORMAT(kEaters, kObfuscate, region + "Y  :=  2;", region + "Y:=2;\r\n");
    const std::string asmBlock = Lines({"asm", "  MOV  EAX , 1", "end ;"});
    VERIFY_FORMAT(kEaters, kObfuscate, asmBlock, Lines({"asm", "  MOV  EAX , 1", "end;"}));
}

// Blanks and tabs before a line's first token go, but lines inside a switched-off region keep
// their indentation.
TEST(RemoveIndent, RemovesBlanksAtLineStarts) {
    VERIFY_FORMAT(Stages<TRemoveIndent>(), kObfuscate,
                  Lines({"begin", "  \t X;", "    Y;", "end;"}),
                  Lines({"begin", "X;", "Y;", "end;"}));
    VERIFY_FORMAT(Stages<TRemoveIndent>(), kObfuscate, Lines({"{(*}", "  X;", "{*)}", "  Y;"}),
                  Lines({"{(*}", "  X;", "{*)}", "Y;"}));
}

TEST(WhiteSpaceEater, OnlyWithObfuscationAndRemoveWhiteSpace) {
    VERIFY_FORMAT(kEaters, kDefaults, "A  :=  B;", "A  :=  B;\r\n");
    VERIFY_FORMAT(
        kEaters,
        [](TSettings& s) {
            s.Obfuscate().Enabled = true;
            s.Obfuscate().RemoveWhiteSpace = false;
        },
        "A  :=  B;", "A  :=  B;\r\n");
    VERIFY_FORMAT(
        Stages<TRemoveIndent>(),
        [](TSettings& s) {
            s.Obfuscate().Enabled = true;
            s.Obfuscate().RemoveIndent = false;
        },
        Lines({"A;", "  B;"}), Lines({"A;", "  B;"}));
}

}  // namespace
}  // namespace qm::test
