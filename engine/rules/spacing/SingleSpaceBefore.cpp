/*
 * The slower test for the rarer cases and the gap edit of the rule that puts one blank in front of
 * selected tokens.
 */
#include "rules/spacing/SingleSpaceBefore.h"

namespace qm {

TSingleSpaceBefore::TSingleSpaceBefore() {
    DisableFlags.Add(TFormatFlag::addspace);
    DisableFlags.Add(TFormatFlag::removespace);
    DisableFlags.Add(TFormatFlag::removereturn);
}

bool TSingleSpaceBefore::NeedsSingleSpaceBeforeSlow(const TToken& token) {
    if (token.TokenType == ttDirective && token.IsDirectiveInContext()) return true;
    if (token.TokenType == ttLiteralString && token.IsCharacterCodeLiteral()) return true;
    return token.WordType == wDefault && token.InPropertyDecl;
}

void TSingleSpaceBefore::SetSingleSpace(TToken* gapStart, TToken* after) {
    // A gap next to a switched-off stretch is left as written.
    if (IsSwitchedOff(*gapStart) || IsSwitchedOff(*after)) return;
    if (gapStart->TokenType == ttWhiteSpace) {
        // A tab or several blanks become one blank.
        if (gapStart->Text != " ") gapStart->Text.assign(1, ' ');
    } else if (CanSplit(*gapStart, *after)) {
        // Also after a line break: the space then starts the line.
        InsertBufferedToken(1, NewSpaces(1));
    }
}

}  // namespace qm
