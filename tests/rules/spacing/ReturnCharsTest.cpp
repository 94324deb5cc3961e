#include <gtest/gtest.h>

#include "rules/spacing/ReturnChars.h"
#include "settings/Settings.h"
#include "support/TokenStream.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

TEST(ReturnChars, ConvertsTheSourcesLineBreaks) {
    struct {
        TReturnCharsMode mode;
        const char* input;
        const char* expected;  // the writer ends the text with CR LF
    } cases[] = {
        {rcLeave, "a\r\nb\nc\rd\n\re", "a\r\nb\nc\rd\n\re\r\n"},
        {rcCarriageReturn, "a\r\nb\r\nc", "a\rb\rc\r\n"},
        {rcCarriageReturn, "a\nb\rc\n\rd", "a\nb\rc\n\rd\r\n"},
        {rcCrLf, "a\nb\nc", "a\r\nb\r\nc\r\n"},
        {rcCrLf, "a\rb\r\nc\n\rd", "a\r\nb\r\nc\n\rd\r\n"},
    };
    for (const auto& c : cases) {
        auto settings = MakeSettings([&](TSettings& s) { s.Returns().ReturnChars = c.mode; });
        EXPECT_EQ(Escaped(Format(c.input, Stages<TReturnChars>(), *settings)), Escaped(c.expected))
            << "mode " << int(c.mode) << ", input " << Escaped(c.input);
    }
}

TEST(ReturnChars, LeavesCommentsAndSwitchedOffRegions) {
    auto settings = MakeSettings([](TSettings& s) { s.Returns().ReturnChars = rcCrLf; });
    // A line break inside a comment that is not CR LF stays within the comment token.
    EXPECT_EQ(Escaped(Format("{a\nb}\nc", Stages<TReturnChars>(), *settings)),
              Escaped("{a\nb}\r\nc\r\n"));
    EXPECT_EQ(Escaped(Format("//tyk:format=off\na\nb\n//tyk:format=on\nc\nd",
                             Stages<TReturnChars>(), *settings)),
              Escaped("//tyk:format=off\na\nb\n//tyk:format=on\r\nc\r\nd\r\n"));
}

}  // namespace
}  // namespace qm::test
