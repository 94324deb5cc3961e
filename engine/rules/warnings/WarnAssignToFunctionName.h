#pragma once
// The name of a function used inside its own body (an assignment to its name, or a recursive
// call): assigning to Result is clearer. Procedures, constructors and destructors have no
// result, so their names are left alone. The name counts written alone or qualified
// with the unit's name, not after another qualifier.

#include <string>
#include <vector>

#include "rules/warnings/Warn.h"

namespace qm {

class TWarnAssignToFunctionName : public TWarn {
  public:
    void BeforeUnit() override;

  protected:
    TToken* Process(TToken* token) override;

  private:
    void PushRoutineName(const TToken& routineWord);
    void CheckBodyToken(const TToken& token);

    // Names of the routines whose headers were seen and whose bodies may follow; the last is
    // the innermost.
    std::vector<std::string> RoutineNames;
    bool AfterDot = false;
    std::string UnitName;
    std::string PreviousWord;
};

}  // namespace qm
