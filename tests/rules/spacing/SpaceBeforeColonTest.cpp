/*
 * Checks TSpaceBeforeColon, which sets how many blanks stand in front of a colon, taking the count
 * from the context the colon is found in. DistinctCounts gives each of six contexts its own count,
 * so each colon in the expected text of CountsByContext shows which context it was filed under.
 * The second test covers a zero count and colons that start a line. There the count is placed
 * after the line break, and the break itself is kept.
 */
#include <gtest/gtest.h>

#include "rules/spacing/SpaceBeforeColon.h"
#include "settings/Settings.h"
#include "support/VerifyFormat.h"

namespace qm::test {
namespace {

// A different count for each context, so that every colon shows which one it got. A record
// field in a type section counts as a function result (after the "=", outside brackets).
void DistinctCounts(TSettings& s) {
    // Traced from the expected text: parameters get 1, routine results 2, var and const names 3,
    // class fields 4, case labels 5, and goto labels 6.
    s.Spaces().SpacesBeforeColonParam = 1;
    s.Spaces().SpacesBeforeColonFn = 2;
    s.Spaces().SpacesBeforeColonVar = 3;
    s.Spaces().SpacesBeforeColonClass = 4;
    s.Spaces().SpacesBeforeColonCaseLabel = 5;
    s.Spaces().SpacesBeforeColonLabel = 6;
}

// The record field "f" gets two blanks, the count for function results. The class field "F   :" is
// cut from three blanks to four-minus-nothing, that is, rewritten to exactly four, so the rule
// sets the count rather than adding to the blanks already there.
TEST(SpaceBeforeColon, CountsByContext) {
    VERIFY_FORMAT(Stages<TSpaceBeforeColon>(), DistinctCounts,
                  Lines({"unit U;",
                         "interface",
                         "type",
                         "  TP = function(a: Integer): Integer;",
                         "  TR = record",
                         "    f: Integer;",
                         "  end;",
                         "  TC = class",
                         "    F   : Integer;",
                         "  end;",
                         "var",
                         "  v: Integer;",
                         "const",
                         "  c: Integer = 1;",
                         "function F(a: Integer): Integer;",
                         "implementation",
                         "function F(a: Integer): Integer;",
                         "var",
                         "  l: Integer;",
                         "label L1;",
                         "begin",
                         "  case a of 1: ; end;",
                         "  L1: ;",
                         "end;",
                         "end."}),
                  Lines({"unit U;",
                         "interface",
                         "type",
                         "  TP = function(a : Integer)  : Integer;",
                         "  TR = record",
                         "    f  : Integer;",
                         "  end;",
                         "  TC = class",
                         "    F    : Integer;",
                         "  end;",
                         "var",
                         "  v   : Integer;",
                         "const",
                         "  c   : Integer = 1;",
                         "function F(a : Integer)  : Integer;",
                         "implementation",
                         "function F(a : Integer)  : Integer;",
                         "var",
                         "  l   : Integer;",
                         "label L1;",
                         "begin",
                         "  case a of 1     : ; end;",
                         "  L1      : ;",
                         "end;",
                         "end."}));
}

// All counts keep their defaults here. Both "x  : y" and the var colon lose their two blanks, so
// the default count in both contexts is zero.
TEST(SpaceBeforeColon, ZeroCountRemovesTheSpace) {
    // Also without Spaces.FixSpacing, and for a colon outside any known context.
    VERIFY_FORMAT(
        Stages<TSpaceBeforeColon>(), [](TSettings& s) { s.Spaces().FixSpacing = false; },
        Lines({"program P;", "x  : y;", "var", "  v  : Integer;", "begin", "end."}),
        Lines({"program P;", "x: y;", "var", "  v: Integer;", "begin", "end."}));
    // A colon that starts a line gets its count after the line break; the line break stays.
    VERIFY_FORMAT(Stages<TSpaceBeforeColon>(), DistinctCounts,
                  Lines({"program P;", "x", ": y;", "var", "  v", ": Integer;", "  w",
                         "  : Integer;", "begin", "end."}),
                  Lines({"program P;", "x", ": y;", "var", "  v", "   : Integer;", "  w",
                         "   : Integer;", "begin", "end."}));
}

}  // namespace
}  // namespace qm::test
