/*
 * Runs the TRemoveBlankLinesAfterProcHeader stage alone on CR LF sources and checks that blank
 * lines between a routine header, its const and var sections and begin go, unless the setting is
 * off.
 */
#include <gtest/gtest.h>

#include "rules/returns/RemoveBlankLinesAfterProcHeader.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

TEST(RemoveBlankLinesAfterProcHeader, HeaderDeclarationsAndBeginCloseUp) {
    const auto stages = Stages<TRemoveBlankLinesAfterProcHeader>();
    // The blank line between a and b stays: only blank lines next to the header, a section word or
    // begin go.
    VERIFY_FORMAT(
        stages, kDefaults,
        "procedure P; stdcall;\r\n\r\n\r\nconst\r\n  C = 1;\r\n\r\nvar\r\n  a: Integer;\r\n"
        "\r\n  b: Integer;\r\n\r\nbegin\r\nend;",
        Lines({"procedure P; stdcall;", "const", "  C = 1;", "var", "  a: Integer;", "",
               "  b: Integer;", "begin", "end;"}));
    // Blank lines in front of a nested routine stay; a comment's line break is the one kept.
    VERIFY_FORMAT(stages, kDefaults,
                  "procedure P; // p\r\n\r\n\r\n  procedure Q;\r\n  begin\r\n  end; // q\r\n\r\n"
                  "begin\r\nend;",
                  Lines({"procedure P; // p", "", "", "  procedure Q;", "  begin", "  end; // q",
                         "begin", "end;"}));
    // With RemoveProcHeaderBlankLines off, the blank line between header and begin survives.
    VERIFY_FORMAT(
        stages, [](TSettings& s) { s.Returns().RemoveProcHeaderBlankLines = false; },
        "procedure P;\r\n\r\nbegin\r\nend;", Lines({"procedure P;", "", "begin", "end;"}));
}

}  // namespace
}  // namespace qm::test
