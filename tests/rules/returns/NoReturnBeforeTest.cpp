#include <gtest/gtest.h>

#include "rules/returns/NoReturnBefore.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

struct TCase {
    std::string input;
    std::string expected;
};

void VerifyAll(std::initializer_list<TCase> cases) {
    for (const TCase& c : cases)
        VERIFY_FORMAT(Stages<TNoReturnBefore>(), kDefaults, c.input, c.expected);
}

std::string Body(std::initializer_list<std::string> lines) {
    return Lines({"procedure P;", "begin"}) + Lines(lines) + Lines({"end;"});
}

TEST(NoReturnBefore, ContinuationsJoinThePreviousLine) {
    VerifyAll({
        // Operators, semicolons, assignments, then and do; the indentation stays.
        {Body({"  x := a", "    + b", "    ;", "  if a", "  then b;", "  y", ":= 1;"}),
         Body({"  x := a    + b    ;", "  if a  then b;", "  y:= 1;"})},
        // The structure word of a type definition.
        {Lines({"type", "  TFoo =", "    class(TObject)", "  end;", "  TR =", "    record",
                "  end;"}),
         Lines({"type", "  TFoo =    class(TObject)", "  end;", "  TR =    record", "  end;"})},
        // "class procedure" after a type section is a class method, not a type.
        {Lines({"type", "  TB = class", "  end;", "class procedure TB.X;"}),
         Lines({"type", "  TB = class", "  end;", "class procedure TB.X;"})},
    });
    // Every line break of a blank run goes, with or without indentation between them; the
    // blanks on both sides of one become one gap.
    VERIFY_FORMAT(Stages<TNoReturnBefore>(), kDefaults,
                  Body({"  w := 3", "", ";", "  v := 4", "  ", "  ;"}),
                  Body({"  w := 3;", "  v := 4  ;"}));
    // A sign or an address operator starting its operand is no continuation.
    VERIFY_FORMAT(Stages<TNoReturnBefore>(), kDefaults,
                  Body({"  FreeLibrary(h);", "  @Init := nil;", "  x :=", "    -1;"}),
                  Body({"  FreeLibrary(h);", "  @Init := nil;", "  x :=", "    -1;"}));
}

TEST(NoReturnBefore, NeverPullsCodeIntoACommentNorRunsTokensTogether) {
    VerifyAll({
        // The line break that ends a // comment stays, also when the comment was pulled up.
        {Body({"  z := 1 // c", "    + 2;", "  x := a", "  // d", "  + b;"}),
         Body({"  z := 1 // c", "    + 2;", "  x := a  // d", "  + b;"})},
        {Body({"  y := c", "  { d }", "  + e;"}), Body({"  y := c  { d }  + e;"})},
        // Without indentation a blank keeps the words apart.
        {Body({"  while x", "do y;", "  if a", "and b then c;"}),
         Body({"  while x do y;", "  if a and b then c;"})},
    });
    // A comment inside a switched-off region still protects its line break.
    VERIFY_FORMAT(Stages<TNoReturnBefore>(), kDefaults,
                  Body({"  //tyk:removereturn=off", "  x := 1 //tyk:removereturn=on", "  + 2;"}),
                  Body({"  //tyk:removereturn=off", "  x := 1 //tyk:removereturn=on", "  + 2;"}));
}

}  // namespace
}  // namespace qm::test
