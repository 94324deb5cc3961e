#include "rules/alignment/AlignComment.h"

#include "settings/Settings.h"

namespace qm {

bool TAlignComment::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Align().AlignComment;
}

bool TAlignComment::CanProcess(const TToken& token) const {
    return !Settings->Align().InterfaceOnly || token.FileSection == fsInterface;
}

bool TAlignComment::IsAlignToken(TToken& token, int position) {
    // A whole comment that ends its line; blanks after it do not count, as they are not
    // written.
    if (!token.IsCompleteComment()) return false;
    int next = position + 1;
    return SkipTokensOfTypes(next, TTokenTypeSet{ttWhiteSpace})->TokenType == ttReturn;
}

void TAlignComment::BeforeUnit() {
    TAlignStatements::BeforeUnit();
    CodeOnLine = false;
}

TToken* TAlignComment::ProcessToken(TToken* token) {
    TToken* out = TAlignStatements::ProcessToken(token);
    NoteHandedOn(*out);
    return out;
}

bool TAlignComment::SetsTarget(int position) {
    for (int i = position; i >= 0; --i) {
        const TToken* t = TokenBefore(i);
        if (t == nullptr || t->TokenType == ttReturn) return false;
        if (t->TokenType != ttWhiteSpace && t->TokenType != ttComment) return true;
    }
    return CodeOnLine;  // the tokens in front of the block have been handed on
}

std::int32_t TAlignComment::NaturalColumn(int position) {
    const TToken* comment = BufferedToken(position);
    const TToken* before = TokenBefore(position);
    if (before == nullptr || before->TokenType != ttWhiteSpace) return comment->Column + 1;
    return before->Column + 1;
}

}  // namespace qm
