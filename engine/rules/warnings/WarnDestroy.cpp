#include "rules/warnings/WarnDestroy.h"

#include "platform/CharClass.h"

namespace qm {

TToken* TWarnDestroy::Process(TToken* token) {
    // Only the token straight after the dot: the spacing rules have removed blanks there.
    if (SameText(BufferedToken(0)->Text, "destroy"))
        Warn(*token,
             "Destroy should not normally be called. You may want to use FreeAndNil(MyObj), or "
             "MyObj.Free, or MyForm.Release");
    return token;
}

}  // namespace qm
