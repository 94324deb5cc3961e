/*
 * Ensures one blank before operators, word operators, contextual directives, character-code
 * literals, and default in a property declaration. Process works on the gap ahead: given the gap
 * token and the token after it, it shrinks white space to one blank. Otherwise it inserts one
 * blank after a line break or between touching tokens when they can be split. The end of the file
 * and tokens in switched-off regions are left alone.
 */
#include "rules/SingleSpaceBefore.h"

namespace qm {

namespace {
constexpr TWordTypeSet kSpaceBeforeWords{wDo,
                                         wDownto,
                                         wOf,
                                         wThen,
                                         wTo,
                                         wAnd,
                                         wAs,
                                         wDiv,
                                         wIn,
                                         wIs,
                                         wMod,
                                         wNot,
                                         wOr,
                                         wShl,
                                         wShr,
                                         wXor,
                                         wTimes,
                                         wDivide,
                                         wEquals,
                                         wGreaterThan,
                                         wLessThan,
                                         wGreaterThanOrEqual,
                                         wLessThanOrEqual,
                                         wNotEqual};
}  // namespace

TSingleSpaceBefore::TSingleSpaceBefore() {
    DisableFlags.Add(TFormatFlag::addspace);
    DisableFlags.Add(TFormatFlag::removespace);
    DisableFlags.Add(TFormatFlag::removereturn);
}

bool TSingleSpaceBefore::NeedsSingleSpaceBefore(const TToken& token) {
    if (!token.IsSolid()) return false;
    if (token.TokenType == ttOperator || token.TokenType == ttAssign) return true;
    if (token.TokenType == ttDirective && token.IsDirectiveInContext()) return true;
    if (kSpaceBeforeWords.Contains(token.WordType)) return true;
    if (token.TokenType == ttLiteralString && token.IsCharacterCodeLiteral()) return true;
    // default gets a space only inside a property declaration.
    return token.WordType == wDefault && token.InPropertyDecl;
}

TToken* TSingleSpaceBefore::Process(TToken* token) {
    TToken* gapStart = Ahead(0);
    // At the end of the file there is no second token to look at.
    if (gapStart->TokenType == ttEOF) return token;
    TToken* after = Ahead(1);
    // When either side of the gap is switched off by a format flag, the gap stays as written.
    if (!NeedsSingleSpaceBefore(*after) || IsSwitchedOff(*gapStart) || IsSwitchedOff(*after))
        return token;
    if (gapStart->TokenType == ttWhiteSpace) {
        if (gapStart->Text != " ") gapStart->Text.assign(1, ' ');
    } else if (CanSplit(*gapStart, *after)) {
        // Also after a line break: the space then starts the line.
        InsertBufferedToken(1, NewSpaces(1));
    }
    return token;
}

}  // namespace qm
