#include <gtest/gtest.h>

#include "rules/obfuscation/CommentEater.h"
#include "rules/obfuscation/WhiteSpaceEater.h"
#include "rules/obfuscation/NeedlessSpaceEater.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

const TSettingsEdit kObfuscate = [](TSettings& s) { s.Obfuscate().Enabled = true; };

TEST(CommentEater, KeepsCommentsThatCarryMeaning) {
    struct {
        std::string source, expected;
    } cases[] = {
        {Lines({"{$IFDEF X}", "{%Comment}", "{(*}", "A;", "{*)}", "//tyk:format=on", "B;",
                "//quillmark:indent=on", "C;"}),
         Lines({"{$IFDEF X}", "{%Comment}", "{(*}", "A;", "{*)}", "//tyk:format=on", "B;",
                "//quillmark:indent=on", "C;"})},
        // The form names of a program's uses clause stay; other comments there go.
        {Lines({"program P;", "uses", "  F in 'F.pas' {Form1}, // main", "  G (* x *);"}),
         Lines({"program P;", "uses", "  F in 'F.pas' {Form1},   G ;"})},
        // The control prefix is matched exactly here.
        {Lines({"//TYK:format=on", "A;", "// tyk:format=on", "B;"}), Lines({"A;", "B;"})},
        // Every line of a kept directive stays, every line of a removed comment goes.
        {Lines({"{$IF Defined(A) or", "  Defined(B)}", "{ a", "  b }", "X;"}),
         Lines({"{$IF Defined(A) or", "  Defined(B)}", "X;"})},
        // A comment in a unit's uses clause is no form name.
        {Lines({"unit U;", "interface", "uses A {x};"}),
         Lines({"unit U;", "interface", "uses A ;"})},
    };
    for (const auto& c : cases)
        VERIFY_FORMAT(Stages<TCommentEater>(), kObfuscate, c.source, c.expected);
}

TEST(CommentEater, TakesTheLineBreaksAfterAComment) {
    // A removed comment takes the line breaks and comments after it, up to white space.
    VERIFY_FORMAT(Stages<TCommentEater>(), kObfuscate,
                  Lines({"X := 1; // note", "  Y := 2;", "{a}", "", "(* b *)", "Z;"}),
                  Lines({"X := 1;   Y := 2;", "Z;"}));
    // A string left open runs to the end of its line, and the line break that ends it stays.
    VERIFY_FORMAT(Stages<TCommentEater>(), kObfuscate, Lines({"X := 'a''; {a}", "Y; {b}", "Z;"}),
                  Lines({"X := 'a''; {a}", "Y; Z;"}));
    // Kept comments stop the removal; a slash comment that stays keeps its line break.
    VERIFY_FORMAT(Stages<TCommentEater>(), kObfuscate,
                  Lines({"X; {a}", "//tyk:all=on", "{b}", "{$R *.res}", "Y;"}),
                  Lines({"X; //tyk:all=on", "{$R *.res}", "Y;"}));
}

TEST(CommentEater, KeepsACommentWhoseEndDependsOnTheMode) {
    // Whether "{a {b}" ends at its first "}" depends on the compiler's mode, which may come
    // from an included file: removed, such a comment could take code with it.
    struct {
        std::string source, expected;
    } cases[] = {
        {Lines({"{a {b}", "X;"}), Lines({"{a {b}", "X;"})},
        {Lines({"(* a (* b *) *)", "X;"}), Lines({"(* a (* b *) *)", "X;"})},
        // The inner opener on a later line of the comment.
        {Lines({"Y; { a", "  {b} c }", "X;"}), Lines({"Y; { a", "  {b} c }", "X;"})},
        // Once the unit sets its mode, the reading is certain and the comment goes.
        {Lines({"{$MODE Delphi}", "{a {b}", "X;"}), Lines({"{$MODE Delphi}", "X;"})},
        {Lines({"{$modeswitch nestedcomments+}", "{a {b} c}", "X;"}),
         Lines({"{$modeswitch nestedcomments+}", "X;"})},
    };
    for (const auto& c : cases)
        VERIFY_FORMAT(Stages<TCommentEater>(), kObfuscate, c.source, c.expected);
}

TEST(CommentEater, NeverJoinsTheTokensAroundAComment) {
    struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"a{x}b;", "a b;"},     {"a(*x*)b;", "a b;"},         {"a //x\r\nb;", "a b;"},
        {"a//x\r\nb;", "a b;"}, {"x := <{c}=;", "x := < =;"}, {"a{x}(b);", "a(b);"},
        {"a{x} b;", "a b;"},
    };
    for (const auto& c : cases)
        VERIFY_FORMAT(Stages<TCommentEater>(), kObfuscate, c.source,
                      std::string(c.expected) + "\r\n");
    // With blanks squeezed as well, only the needed blank remains.
    const TStageList squeeze = Stages<TCommentEater, TWhiteSpaceEater, TNeedlessSpaceEater>();
    VERIFY_FORMAT(squeeze, kObfuscate, "if a{x}then{y}b  :=  {z} -1;", "if a then b:=-1;\r\n");
}

TEST(CommentEater, LeavesSwitchedOffRegionsAndAsmAlone) {
    const std::string region = Lines({"//tyk:format=off", "  {a}", "  X;", "//tyk:format=on"});
    VERIFY_FORMAT(Stages<TCommentEater>(), kObfuscate, region + Lines({"{b}", "Y;"}),
                  region + Lines({"Y;"}));
    // A switching comment that goes does not take the region's first line break with it.
    VERIFY_FORMAT_UNSTABLE(Stages<TCommentEater>(), kObfuscate,
                           Lines({"//TYK:format=off", "{a}", "//tyk:format=on", "{b}"}),
                           Lines({"", "{a}", "//tyk:format=on"}));
    const std::string asmBlock =
        Lines({"procedure P; assembler;", "asm", "  MOV EAX, 1 {one}", "end;"});
    VERIFY_FORMAT(Stages<TCommentEater>(), kObfuscate, asmBlock, asmBlock);
}

TEST(CommentEater, OnlyWithObfuscationAndRemoveComments) {
    const std::string source = Lines({"A; {a}", "B;"});
    VERIFY_FORMAT(Stages<TCommentEater>(), kDefaults, source, source);
    VERIFY_FORMAT(
        Stages<TCommentEater>(),
        [](TSettings& s) {
            s.Obfuscate().Enabled = true;
            s.Obfuscate().RemoveComments = false;
        },
        source, source);
}

}  // namespace
}  // namespace qm::test
