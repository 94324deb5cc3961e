#pragma once
// Puts the units of the Uses.Replace list in place of the first unit of the Uses.Find list
// found in a source file, and deletes every later unit of that list.

#include <string>
#include <vector>

#include "rules/uses/UsesClauseEditor.h"
#include "rules/capitalisation/WordTable.h"

namespace qm {

class TUsesClauseFindReplace : public TUsesClauseEditor {
  public:
    bool IsEnabled() const override;
    void BeforeRun() override;
    void AfterRun() override;
    void BeforeUnit() override;

    // The first found unit of this source file has been replaced.
    bool Replaced = false;

  protected:
    TToken* Process(TToken* token) override;

  private:
    // Gives the entry ahead the replacement units, one name token each.
    void ReplaceEntryAhead();

    TWordTable Found;
    std::vector<std::string> Replacement;
};

}  // namespace qm
