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
    // A whole comment with the line break right after it.
    return token.IsCompleteComment() && BufferedToken(position + 1)->TokenType == ttReturn;
}

}  // namespace qm
