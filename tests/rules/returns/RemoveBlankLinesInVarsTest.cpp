#include <gtest/gtest.h>

#include "rules/returns/RemoveBlankLinesInVars.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

const TSettingsEdit kOn = [](TSettings& s) { s.Returns().RemoveVarBlankLines = true; };

TEST(RemoveBlankLinesInVars, LocalDeclarationsCloseUp) {
    const auto stages = Stages<TRemoveBlankLinesInVars>();
    // Blank lines go, except in front of a nested routine.
    VERIFY_FORMAT(stages, kOn,
                  "procedure P;\r\nvar\r\n\r\n  a: Integer;\r\n\r\n\r\n  b: Integer;\r\n\r\n"
                  "  procedure Q;\r\n  begin\r\n  end;\r\n\r\nbegin\r\nend;",
                  Lines({"procedure P;", "var", "  a: Integer;", "  b: Integer;", "",
                         "  procedure Q;", "  begin", "  end;", "begin", "end;"}));
    // Global declarations are not touched.
    VERIFY_FORMAT(stages, kOn, "var\r\n  a: Integer;\r\n\r\n  b: Integer;",
                  Lines({"var", "  a: Integer;", "", "  b: Integer;"}));
}

TEST(RemoveBlankLinesInVars, KeepsTheLineBreakOfCommentsAndSwitchedOffRegions) {
    const auto stages = Stages<TRemoveBlankLinesInVars>();
    // The line break that ends a comment is the one kept.
    VERIFY_FORMAT(
        stages, kOn,
        "procedure P;\r\nvar\r\n  a: Integer; // c\r\n\r\n  b: Integer;\r\nbegin\r\nend;",
        Lines({"procedure P;", "var", "  a: Integer; // c", "  b: Integer;", "begin", "end;"}));
    // Blank lines right after a comment that switches removal off stay.
    VERIFY_FORMAT(stages, kOn,
                  "procedure P;\r\nvar\r\n  a: Integer; //tyk:removereturn=off\r\n\r\n\r\n"
                  "  b: Integer;\r\nbegin\r\nend;",
                  Lines({"procedure P;", "var", "  a: Integer; //tyk:removereturn=off", "", "",
                         "  b: Integer;", "begin", "end;"}));
}

}  // namespace
}  // namespace qm::test
