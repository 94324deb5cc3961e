#include <gtest/gtest.h>

#include "rules/spacing/ReturnChars.h"
#include "settings/Settings.h"
#include "support/TokenStream.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

// Every line break takes one style: the mode's, or with rcLeave the source's own for the
// line breaks the writer adds (CR LF when the source has none). LF CR is two line breaks.
TEST(ReturnChars, OneStylePerFile) {
    struct {
        TReturnCharsMode mode;
        const char* input;
        const char* expected;
    } cases[] = {
        {rcLeave, "a\r\nb\nc\rd\n\re", "a\r\nb\nc\rd\n\re\r\n"},
        {rcLeave, "a\nb", "a\nb\n"},
        {rcLeave, "a\rb", "a\rb\r"},
        {rcLeave, "a", "a\r\n"},
        {rcCarriageReturn, "a\r\nb\r\nc", "a\rb\rc\r"},
        {rcCarriageReturn, "a\nb\rc\n\rd", "a\rb\rc\r\rd\r"},
        {rcCrLf, "a\nb\nc", "a\r\nb\r\nc\r\n"},
        {rcCrLf, "a\rb\r\nc\n\rd", "a\r\nb\r\nc\r\n\r\nd\r\n"},
        {rcLf, "a\r\nb\rc\n\rd", "a\nb\nc\n\nd\n"},
        {rcLf, "a", "a\n"},
    };
    for (const auto& c : cases) {
        auto settings = MakeSettings([&](TSettings& s) { s.Returns().ReturnChars = c.mode; });
        EXPECT_EQ(Escaped(Format(c.input, Stages<TReturnChars>(), *settings)), Escaped(c.expected))
            << "mode " << int(c.mode) << ", input " << Escaped(c.input);
    }
}

// Comments and asm blocks follow the mode too; switched-off regions keep their bytes.
TEST(ReturnChars, CommentsAndAsmButNotSwitchedOffRegions) {
    auto settings = MakeSettings([](TSettings& s) { s.Returns().ReturnChars = rcCrLf; });
    EXPECT_EQ(Escaped(Format("{a\nb\rc}\nc", Stages<TReturnChars>(), *settings)),
              Escaped("{a\r\nb\r\nc}\r\nc\r\n"));
    EXPECT_EQ(Escaped(Format("begin asm\nnop\nend\nend.", Stages<TReturnChars>(), *settings)),
              Escaped("begin asm\r\nnop\r\nend\r\nend.\r\n"));
    EXPECT_EQ(Escaped(Format("//tyk:format=off\na\nb\n//tyk:format=on\nc\nd",
                             Stages<TReturnChars>(), *settings)),
              Escaped("//tyk:format=off\na\nb\n//tyk:format=on\r\nc\r\nd\r\n"));
}

}  // namespace
}  // namespace qm::test
