#pragma once
// No line break after tokens that continue on the next line: routine and property words,
// declaration colons, "if", open property brackets; with the matching settings also inside
// assignments' expressions, between the names of one declaration, in parameter lists and in
// property declarations. The line break that ends a // comment always stays.

#include "rules/returns/ReturnRemover.h"

namespace qm {

class TNoReturnAfter : public TReturnRemover {
  public:
    TNoReturnAfter() { DisableFlags.Add(TFormatFlag::removereturn); }
    bool IsEnabled() const override;
    void BeforeUnit() override;

    // The first group of tests, on the token alone, applied with RemoveBadReturns; `sure` is
    // false when the answer also depends on whether a semicolon follows.
    static bool BadReturnAfter(const TToken& t, bool& sure);

  protected:
    // Notes the last solid token, then a cheap test of the token alone.
    bool CanProcess(const TToken& token) const override;
    TToken* Process(TToken* token) override;

  private:
    // A token among the names in front of a declaration's colon; not the section word nor
    // the gap that follows it or the previous declaration.
    bool DeclarationName(const TToken& t) const;
    // The later groups' tests on the token alone: whether the token after it is worth a look.
    bool JoinCandidate(const TToken& t) const;
    bool ReturnNotAllowedAfter(const TToken& t, int& runLength);

    // The settings, read once per unit.
    bool RemoveBadReturns = false;
    bool RemoveExpressionReturns = false;
    bool RemoveVarReturns = false;
    bool RemoveProcedureDefReturns = false;
    bool NoReturnsInProperty = false;

    // The most recent token offered to CanProcess that is neither a line break nor white
    // space (comments included). Kept by value: the token itself may be gone.
    mutable bool HasLastSolid = false;
    mutable TTokenType LastSolidType = ttUnknown;
    mutable TWordType LastSolidWord = wNone;
};

}  // namespace qm
