#pragma once
// Appends the units of the Uses.InsertInterface and Uses.InsertImplementation lists to the end
// of the first uses clause of the interface and implementation sections, leaving out units the
// clause already names.

#include <string>
#include <vector>

#include "rules/uses/UsesClauseEditor.h"

namespace qm {

class TUsesClauseInsert : public TUsesClauseEditor {
  public:
    bool IsEnabled() const override;
    void AfterRun() override;
    void BeforeUnit() override;

    // Units still to be inserted into each section in this source file.
    std::vector<std::string> PendingInterface;
    std::vector<std::string> PendingImplementation;
    bool InterfaceDone = false;
    bool ImplementationDone = false;

  protected:
    TToken* Process(TToken* token) override;

  private:
    // The clause being read names at least one unit.
    bool ClauseHasUnit = false;
};

}  // namespace qm
