#include <gtest/gtest.h>

#include "framework/CommentBreaker.h"
#include "framework/Position.h"
#include "framework/TokenBareIndent.h"
#include "framework/TokenContext.h"
#include "settings/Settings.h"
#include "support/TokenStream.h"

namespace qm::test {
namespace {

std::vector<TToken> Stages(const std::string& source, const TSettings* settings = nullptr) {
    std::vector<std::unique_ptr<TTokenProcessor>> chain;
    chain.push_back(std::make_unique<TTokenContext>());
    chain.push_back(std::make_unique<TTokenBareIndent>());
    chain.push_back(std::make_unique<TCommentBreaker>());
    chain.push_back(std::make_unique<TPosition>());
    return RunChain(source, std::move(chain), settings);
}

TEST(Position, NumbersColumnsLinesAndSolidTokens) {
    auto tokens = Stages("a := b;\r\n  {c} d\r\n");
    const TToken& b = Find(tokens, "b");
    EXPECT_EQ(b.Column, 5);
    EXPECT_EQ(b.LineNumber, 1);
    EXPECT_EQ(b.SolidIndexOnLine, 3);
    const TToken& d = Find(tokens, "d");
    EXPECT_EQ(d.Column, 6);
    EXPECT_EQ(d.LineNumber, 2);
    EXPECT_EQ(d.SolidIndexOnLine, 2);  // a comment counts as solid
    EXPECT_TRUE(Find(tokens, "{c}").IsFirstSolidOnLine());
    // White space carries the count of solid tokens before it on its line.
    EXPECT_EQ(tokens[1].SolidIndexOnLine, 1);
}

TEST(Position, SkipsSwitchedOffRegionsAndObfuscation) {
    auto tokens = Stages("//tyk:format=off\r\na\r\n//tyk:format=on\r\nb");
    // The region's line breaks are not counted.
    EXPECT_EQ(Find(tokens, "b").LineNumber, 2);
    EXPECT_EQ(Find(tokens, "a").LineNumber, -1);
    auto obfuscated = TSettings::Defaults();
    obfuscated->Obfuscate().Enabled = true;
    EXPECT_EQ(Find(Stages("x y", obfuscated.get()), "y").Column, -1);
}

TEST(CommentBreaker, SplitsCommentsAtEveryCrLf) {
    struct {
        const char* source;
        const char* listing;
    } cases[] = {
        {"{a\r\nb\r\nc}", "{a|\r\n|b|\r\n|c}"},
        {"{a\r\n}", "{a|\r\n|}"},
        {"(*a\nb*)", "(*a\nb*)"},  // a lone LF does not split
        {"// x", "// x"},
    };
    for (const auto& c : cases) {
        std::string listing;
        for (const TToken& t : Stages(c.source)) {
            if (!listing.empty()) listing += '|';
            listing += t.Text;
        }
        EXPECT_EQ(listing, c.listing) << Escaped(c.source);
    }
    // Every part keeps the comment's context; the break takes its context from the next part.
    auto tokens = Stages("program P;\r\nbegin\r\n{a\r\nb}\r\nend.");
    for (const char* part : {"{a", "b}"}) {
        EXPECT_EQ(Find(tokens, part).ProcedureState, psBody) << part;
        EXPECT_EQ(Find(tokens, part).CommentStyle, csCurlyBrace) << part;
    }
}

// Indent levels of the solid tokens: "text:level" joined by blanks.
std::string Levels(const std::string& body, const TSettings* settings = nullptr) {
    std::string r;
    for (const TToken& t : Stages("program P;\nbegin\n" + body + "\nend.", settings)) {
        if (!t.IsSolid() || t.ProcedureState != psBody || t.WordType == wBegin) continue;
        if (!r.empty()) r += ' ';
        r += t.Text + ":" + std::to_string(t.IndentLevel());
    }
    return r;
}

TEST(TokenBareIndent, RaisesBareStatements) {
    struct {
        const char* body;
        const char* levels;
    } cases[] = {
        // nested ifs: the inner else belongs to the inner if
        {"if A then\nif B then X else Y;",
         "if:1 A:1 then:1 if:2 B:2 then:2 X:3 else:2 Y:3 ;:1 end:1"},
        {"if A then begin X; end;", "if:1 A:1 then:1 X:2 ;:2 end:2 ;:1 end:1"},
        {"if A then X else if B then Y;",
         "if:1 A:1 then:1 X:2 else:1 if:1 B:1 then:1 Y:2 ;:1 end:1"},
        // the bare part of a do ends at the else of the if inside it
        {"while A do if B then X else Y;",
         "while:1 A:1 do:1 if:2 B:2 then:2 X:3 else:1 Y:2 ;:1 end:1"},
        // a case's else part is raised as a whole up to the case's end
        {"case A of 1: X; else Y; Z; end;",
         "case:1 A:1 of:1 1:2 ::2 X:3 ;:2 else:2 Y:3 ;:3 Z:3 ;:3 end:2 ;:1 end:1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Levels(c.body), c.levels) << c.body;
}

TEST(TokenBareIndent, SettingsForTryAndCaseBlocks) {
    auto s = TSettings::Defaults();
    s->Indent().TryLikeBegin = false;
    EXPECT_EQ(Levels("if A then try X; finally end;", s.get()),
              "if:1 A:1 then:1 try:2 X:3 ;:3 finally:3 end:3 ;:1 end:1");
    s->Indent().TryLikeBegin = true;
    EXPECT_EQ(Levels("if A then try X; finally end;", s.get()),
              "if:1 A:1 then:1 try:1 X:2 ;:2 finally:2 end:2 ;:1 end:1");
    // A case branch's begin block is raised under its label only in Borland style.
    s->Indent().BorlandCaseIndent = true;
    EXPECT_EQ(Levels("case A of 1: begin X; end; end;", s.get()),
              "case:1 A:1 of:1 1:2 ::2 X:4 ;:4 end:4 ;:2 end:2 ;:1 end:1");
    s->Indent().BorlandCaseIndent = false;
    EXPECT_EQ(Levels("case A of 1: begin X; end; end;", s.get()),
              "case:1 A:1 of:1 1:2 ::2 X:3 ;:3 end:3 ;:2 end:2 ;:1 end:1");
}

}  // namespace
}  // namespace qm::test
