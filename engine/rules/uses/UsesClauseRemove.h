#pragma once
// Deletes the units of the Uses.Remove list from the uses clauses of a unit.

#include "rules/uses/UsesClauseEditor.h"
#include "rules/capitalisation/WordTable.h"

namespace qm {

class TUsesClauseRemove : public TUsesClauseEditor {
  public:
    bool IsEnabled() const override;
    void BeforeRun() override;
    void AfterRun() override;

  protected:
    TToken* Process(TToken* token) override;

  private:
    TWordTable Removed;
};

}  // namespace qm
