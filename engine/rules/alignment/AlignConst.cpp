/*
 * Lines up the equals signs of consecutive constant declarations. CanProcess and LinesUp admit
 * only tokens in const sections, the equals only outside brackets, and only interface tokens when
 * InterfaceOnly is set. IsStatementEnd closes a declaration at a top-level semicolon, a reserved
 * word, the end of the file, a blank or one-token line, or on leaving the const section.
 */
#include "rules/alignment/AlignConst.h"

#include "settings/Settings.h"

namespace qm {

bool TAlignConst::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Align().AlignConst;
}

bool TAlignConst::CanProcess(const TToken& token) const {
    if (token.DeclarationSection != dsConst) return false;
    return !Settings->Align().InterfaceOnly || token.FileSection == fsInterface;
}

bool TAlignConst::LinesUp(const TToken& token, const TSettings& settings) {
    const TSetAlign& align = settings.Align();
    return align.AlignConst && token.WordType == wEquals && token.RoundBracketLevel == 0 &&
           token.SquareBracketLevel == 0 && token.DeclarationSection == dsConst &&
           (!align.InterfaceOnly || token.FileSection == fsInterface);
}

bool TAlignConst::IsStatementEnd(const TToken& token) const {
    if (token.DeclarationSection != dsConst) return true;
    switch (token.TokenType) {
        case ttSemicolon:
            // Not one that ends a parameter group or a record constant's field.
            return token.RoundBracketLevel == 0;
        case ttReservedWord:
        case ttEOF:
            return true;
        case ttReturn:
            return token.SolidIndexOnLine <= 1;
        default:
            return false;
    }
}

}  // namespace qm
