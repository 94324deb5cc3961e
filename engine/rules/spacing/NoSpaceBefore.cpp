/*
 * Deletes the gap in front of a token that takes none. DeleteGap drops every buffered gap token
 * that is not switched off, then replaces the current token.
 */
#include "rules/spacing/NoSpaceBefore.h"

namespace qm {

TNoSpaceBefore::TNoSpaceBefore() {
    DisableFlags.Add(TFormatFlag::removespace);
}

void TNoSpaceBefore::BeforeUnit() {
    TSpacingRule::BeforeUnit();
    AfterLineComment = false;
    OpenString.Reset();
    Previous = TTokenEdge{};
}

TToken* TNoSpaceBefore::ProcessToken(TToken* token) {
    TToken* out = TSpacingRule::ProcessToken(token);
    NoteHandedOn(*out);
    return out;
}

TToken* TNoSpaceBefore::DeleteGap(TToken* token, int after) {
    TToken* next = Ahead(after);
    if (!CanJoin(Previous, LeftEdge(*next))) return token;
    // "x .5": the dot belongs to the number behind it.
    if (next->TokenType == ttDot && BufferedToken(after + 1)->TokenType == ttNumber) return token;
    for (int i = after - 1; i >= 0; --i)
        if (!IsSwitchedOff(*BufferedToken(i))) DeleteBufferedToken(i);
    // The current token, the gap's first, is freed, and the next retrieved token is handed on in
    // its place.
    FreeToken(token);
    return TSpacingRule::RetrieveToken();
}

}  // namespace qm
