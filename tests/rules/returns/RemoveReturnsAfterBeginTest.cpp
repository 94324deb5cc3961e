#include <gtest/gtest.h>

#include "rules/returns/RemoveReturnsAfterBegin.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

TEST(RemoveReturnsAfterBegin, BlankLinesAfterBeginGo) {
    const auto stages = Stages<TRemoveReturnsAfterBegin>();
    // Three blank lines shrink to none; the blanks on them end a line, so they go too.
    VERIFY_FORMAT(stages, kDefaults, "procedure P;\r\nbegin\r\n\r\n  \r\n\r\n  x := 1;\r\nend;",
                  Lines({"procedure P;", "begin", "  x := 1;", "end;"}));
    // Only directly after begin: after a comment on its line the blank lines stay, and so
    // does the line break that ends the comment.
    VERIFY_FORMAT(stages, kDefaults, "procedure P;\r\nbegin // go\r\n\r\n  x := 1;\r\nend;",
                  Lines({"procedure P;", "begin // go", "", "  x := 1;", "end;"}));
    // Code on begin's line is left there.
    VERIFY_FORMAT(stages, kDefaults, "procedure P;\r\nbegin x := 1;\r\n\r\nend;",
                  Lines({"procedure P;", "begin x := 1;", "", "end;"}));
    // Switched off.
    VERIFY_FORMAT(
        stages, [](TSettings& s) { s.Returns().RemoveReturns = false; },
        "procedure P;\r\nbegin\r\n\r\n  x := 1;\r\nend;",
        Lines({"procedure P;", "begin", "", "  x := 1;", "end;"}));
}

}  // namespace
}  // namespace qm::test
