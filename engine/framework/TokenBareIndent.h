#pragma once
// Bare statements: a statement after then, else, do or a case label that is not a begin block
// is raised one indentation level, so the indenters place it one step further in. Nested bare
// statements accumulate.

#include <cstdint>

#include "framework/TokenSource.h"

namespace qm {

class TTokenBareIndent : public TBufferedTokenProcessor {
  public:
    // Context, like the token context: the levels count in switched-off text too, so that
    // the code after it is placed as in a file formatted whole.
    TTokenBareIndent() { DisableFlags = {}; }
    void BeforeUnit() override;

  protected:
    bool CanProcess(const TToken& token) const override { return token.ProcedureState == psBody; }
    TToken* Process(TToken* token) override;

  private:
    bool IsBareStatementStart(const TToken& token);
    bool DoFollowsClosely();
    // Buffer position of the statement's last token; -1 when it is empty.
    int BareStatementEnd(const TToken& token);

    TWordTypeSet BlockStartWords;
    std::int32_t BaseLevel = 0;
};

}  // namespace qm
