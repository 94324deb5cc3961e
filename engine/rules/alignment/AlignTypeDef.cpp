/*
 * Decides which "=" tokens the type-declaration aligner lines up and where each declaration ends.
 * Only tokens of a type section outside any class part take part, and with InterfaceOnly set only
 * those in the interface section. The static LinesUp repeats the same tests for a caller that
 * holds just a token and the settings.
 */
#include "rules/alignment/AlignTypeDef.h"

#include "settings/Settings.h"

namespace qm {

bool TAlignTypeDef::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Align().AlignTypedef;
}

bool TAlignTypeDef::CanProcess(const TToken& token) const {
    if (token.DeclarationSection != dsType || token.ClassPart != cpNone) return false;
    return !Settings->Align().InterfaceOnly || token.FileSection == fsInterface;
}

bool TAlignTypeDef::LinesUp(const TToken& token, const TSettings& settings) {
    const TSetAlign& align = settings.Align();
    return align.AlignTypedef && token.WordType == wEquals && token.RoundBracketLevel == 0 &&
           token.SquareBracketLevel == 0 && token.DeclarationSection == dsType &&
           token.ClassPart == cpNone && (!align.InterfaceOnly || token.FileSection == fsInterface);
}

bool TAlignTypeDef::IsStatementEnd(const TToken& token) const {
    // Any token outside the type section ends the statement, so a block never runs past the
    // section.
    if (token.DeclarationSection != dsType) return true;
    switch (token.TokenType) {
        case ttSemicolon:
            // Not one that ends a parameter group or a record constant's field.
            return token.RoundBracketLevel == 0;
        case ttEOF:
            return true;
        case ttReturn:
            // A line break counts as an end only when SolidIndexOnLine is 0 or 1; breaks after
            // further solid tokens leave the declaration open.
            return token.SolidIndexOnLine <= 1;
        default:
            return false;
    }
}

}  // namespace qm
