#include <gtest/gtest.h>

#include "rules/obfuscation/FixCase.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

TSettingsEdit Caps(TWordCase caps) {
    return [caps](TSettings& s) {
        s.Obfuscate().Enabled = true;
        s.Obfuscate().Caps = caps;
    };
}

TEST(FixCase, ForcesOneCaseOnWordsOnly) {
    // The mixed-case strings, comment and hex literals must come back unchanged; the names TForm
    // and Register keep their spelling in both cases, while the register directive after the
    // heading follows the case.
    const std::string source =
        Lines({"unit aB;", "interface", "type T = class(TForm) end;",
               "procedure Register; register;", "implementation", "procedure Register;", "begin",
               "  x := 'Mixed' + #$aB; {Cm}", "  Y := $aB AND nil;", "end;", "end."});
    VERIFY_FORMAT(
        Stages<TFixCase>(), Caps(wcUpper), source,
        Lines({"UNIT AB;", "INTERFACE", "TYPE T = CLASS(TForm) END;",
               "PROCEDURE Register; REGISTER;", "IMPLEMENTATION", "PROCEDURE Register;", "BEGIN",
               "  X := 'Mixed' + #$aB; {Cm}", "  Y := $aB AND NIL;", "END;", "END."}));
    VERIFY_FORMAT(
        Stages<TFixCase>(), Caps(wcLower), source,
        Lines({"unit ab;", "interface", "type t = class(TForm) end;",
               "procedure Register; register;", "implementation", "procedure Register;", "begin",
               "  x := 'Mixed' + #$aB; {Cm}", "  y := $aB and nil;", "end;", "end."}));
    // Capital-first only raises the first letter: aB becomes AB, and becomes And, nil becomes Nil.
    VERIFY_FORMAT(Stages<TFixCase>(), Caps(wcCapitalFirst), "x := aB and nil;",
                  "X := AB And Nil;\r\n");
    VERIFY_FORMAT(Stages<TFixCase>(), Caps(wcLeave), "x := aB;", "x := aB;\r\n");
}

}  // namespace
}  // namespace qm::test
