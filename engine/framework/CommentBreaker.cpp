#include "framework/CommentBreaker.h"

namespace qm {

TToken* TCommentBreaker::Process(TToken* token) {
    const std::size_t pair = token->Text.find("\r\n");
    if (pair == std::string::npos) return token;
    // The rest comes back through this stage and is split again.
    if (pair + 2 < token->Text.size()) {
        TToken* rest = NewToken(ttComment);
        rest->Text.assign(token->Text, pair + 2);
        rest->CopyContextFrom(*token);
        InsertBufferedToken(0, rest);
    }
    TToken* lineBreak = NewReturnToken();
    lineBreak->Text.assign("\r\n");  // the comment's own line break, whatever the unit's style
    InsertBufferedToken(0, lineBreak);
    token->Text.resize(pair);
    return token;
}

}  // namespace qm
