#include <gtest/gtest.h>

#include "rules/spacing/SingleSpaceBefore.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

std::string Program(const std::string& body) {
    return "program P;\r\nbegin\r\n" + body + "end.\r\n";
}

TEST(SingleSpaceBefore, OneSpaceBeforeOperatorsAndKeywords) {
    struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"a:=b;", "a :=b;"},
        {"a   :=b+c*d;", "a :=b +c *d;"},
        {"if a=b then;", "if a =b then;"},
        {"if a<>b then;", "if a <>b then;"},
        {"x := y+#13;", "x := y + #13;"},
        {"x := y mod\t2;", "x := y mod\t2;"},
        {"x := - y;", "x := - y;"},
        {"x := p^;", "x := p ^;"},
    };
    for (const auto& c : cases)
        VERIFY_FORMAT(Stages<TSingleSpaceBefore>(), kDefaults,
                      Program(std::string("  ") + c.input + "\r\n"),
                      Program(std::string("  ") + c.expected + "\r\n"));
}

TEST(SingleSpaceBefore, DirectivesAndPropertyDefaults) {
    VERIFY_FORMAT(Stages<TSingleSpaceBefore>(), kDefaults,
                  Lines({"type", "  T = class", "    procedure M;   virtual;",
                         "    property X: Integer read F  write F   default 0;", "  end;"}),
                  Lines({"type", "  T = class", "    procedure M; virtual;",
                         "    property X: Integer read F write F default 0;", "  end;"}));
}

TEST(SingleSpaceBefore, GapsAtLineStarts) {
    // The space goes in front of an operator that starts a line; indentation in front of it
    // becomes one blank (the indentation stages redo it).
    VERIFY_FORMAT(Stages<TSingleSpaceBefore>(), kDefaults,
                  Program(Lines({"  a := b", "+c", "    + d;"})),
                  Program(Lines({"  a := b", " +c", " + d;"})));
    // The gap between the first two tokens of a unit is never looked at.
    VERIFY_FORMAT(Stages<TSingleSpaceBefore>(), kDefaults, "a:=b:=c", "a:=b :=c\r\n");
}

TEST(SingleSpaceBefore, SwitchedOffRegionsKeepTheirFirstLine) {
    // The gap after a control comment's line break is settled while the comment is processed;
    // it opens the region, so it is left as written. The comment that ends the region is
    // itself switched off, so the line after it is left alone too.
    VERIFY_FORMAT(Stages<TSingleSpaceBefore>(), kDefaults,
                  Program(Lines({"  a := b", "//tyk:addspace=off", "+c", "+d", "//tyk:addspace=on",
                                 "+e", "+f;"})),
                  Program(Lines({"  a := b", "//tyk:addspace=off", "+c", "+d", "//tyk:addspace=on",
                                 "+e", " +f;"})));
}

}  // namespace
}  // namespace qm::test
