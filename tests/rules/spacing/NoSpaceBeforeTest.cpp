#include <gtest/gtest.h>

#include "rules/spacing/NoSpaceBefore.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

std::string Program(const std::string& body) {
    return "program P;\r\nbegin\r\n" + body + "end.\r\n";
}

TEST(NoSpaceBefore, RemovesTheGapBeforeClosingPunctuation) {
    struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"a := b ;", "a := b;"},
        {"Foo(a , b ) ;", "Foo(a, b);"},
        {"x := a [1 ] . b;", "x := a [1]. b;"},
        {"x := p ^ ^.y;", "x := p^^.y;"},
        {"x := 'a' , 'b' ;", "x := 'a', 'b';"},
        // the dot of a real number, and a number that would take the dot
        {"x := a .5;", "x := a .5;"},
        {"x := 1 .e;", "x := 1 .e;"},
    };
    for (const auto& c : cases)
        VERIFY_FORMAT(Stages<TNoSpaceBefore>(), kDefaults,
                      Program(std::string("  ") + c.input + "\r\n"),
                      Program(std::string("  ") + c.expected + "\r\n"));
    // A hat outside code is a pointer type, not a dereference.
    VERIFY_FORMAT(Stages<TNoSpaceBefore>(), kDefaults, Lines({"type", "  P = ^ T;", "  Q = R ^;"}),
                  Lines({"type", "  P = ^ T;", "  Q = R ^;"}));
}

TEST(NoSpaceBefore, LineBreaksInFrontOfPunctuation) {
    // The whole gap goes, line breaks and indentation alike.
    VERIFY_FORMAT(Stages<TNoSpaceBefore>(), kDefaults, Program(Lines({"  Foo(a", ",b", ")", ";"})),
                  Program(Lines({"  Foo(a,b);"})));
    VERIFY_FORMAT(Stages<TNoSpaceBefore>(), kDefaults,
                  Program(Lines({"  a := b", "    ;", "  Foo(a", "", "    , b   ", "  );"})),
                  Program(Lines({"  a := b;", "  Foo(a, b);"})));
    // The line break that ends a "//" comment, and further ones right after it, stay; white
    // space after them does not.
    VERIFY_FORMAT(
        Stages<TNoSpaceBefore>(), kDefaults,
        Program(Lines({"  a := b // c", ";", "  c := d (* e *)", ", f // g", "", "  ) ;"})),
        Program(Lines({"  a := b // c", ";", "  c := d (* e *), f // g", "", ");"})));
    // The comment that switches removing spaces back on is itself still in the switched-off
    // region; the line break after it must stay all the same.
    VERIFY_FORMAT(
        Stages<TNoSpaceBefore>(), kDefaults,
        Program(Lines({"  //tyk:removespace=off", "  a := b ;", "//tyk:removespace=on", ";"})),
        Program(Lines({"  //tyk:removespace=off", "  a := b ;", "//tyk:removespace=on", ";"})));
}

}  // namespace
}  // namespace qm::test
