#include <gtest/gtest.h>

#include "rules/returns/RemoveReturnsBeforeEnd.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

TEST(RemoveReturnsBeforeEnd, BlankLinesBeforeEndGo) {
    const auto stages = Stages<TRemoveReturnsBeforeEnd>();
    VERIFY_FORMAT(stages, kDefaults,
                  "procedure P;\r\nbegin\r\n  x := 1;\r\n\r\n  \r\n\r\nend;\r\n\r\nprocedure Q;",
                  Lines({"procedure P;", "begin", "  x := 1;", "  end;", "", "procedure Q;"}));
    // Blank lines before other statements stay; the line break that ends a comment stays.
    VERIFY_FORMAT(stages, kDefaults,
                  "procedure P;\r\nbegin\r\n  x := 1;\r\n\r\n  y := 2; // done\r\n\r\n\r\nend;",
                  Lines({"procedure P;", "begin", "  x := 1;", "", "  y := 2; // done", "end;"}));
}

}  // namespace
}  // namespace qm::test
