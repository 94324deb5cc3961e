#include "rules/alignment/AlignAssign.h"

#include "settings/Settings.h"

namespace qm {

bool TAlignAssign::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Align().AlignAssign;
}

bool TAlignAssign::LinesUp(const TToken& token, const TSettings& settings) {
    return settings.Align().AlignAssign && token.TokenType == ttAssign &&
           token.ProcedureState == psBody;
}

bool TAlignAssign::IsAlignToken(TToken& token, int) {
    if (token.TokenType != ttAssign) return false;
    // The first assignment of a block sets the level the others must have.
    if (TargetLevel < 0) TargetLevel = token.IndentLevel();
    return token.IndentLevel() == TargetLevel;
}

bool TAlignAssign::IsStatementEnd(const TToken& token) const {
    switch (token.TokenType) {
        case ttReservedWord:
        case ttSemicolon:
        case ttEOF:
            return true;
        case ttReturn:
            // A blank line, or a line with one token such as "begin".
            if (token.SolidIndexOnLine <= 1) return true;
            break;
        default:
            break;
    }
    return token.ProcedureState != psBody;
}

}  // namespace qm
