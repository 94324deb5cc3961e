/*
 * Deletes a white-space or line-break token when the token after it must follow without a gap,
 * unless the neighbours may not join or a dot starts a number. ProcessToken records every token
 * handed on, and CanProcess and Process use that record to keep the line breaks after "//"
 * comments and inside open strings. BeforeUnit clears the record between units.
 */
#include "rules/NoSpaceBefore.h"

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
    if (out->TokenType == ttComment && out->CommentStyle == csDoubleSlash)
        AfterLineComment = true;
    else if (out->TokenType != ttReturn)
        AfterLineComment = false;
    Previous = RightEdge(*out);
    OpenString.Note(*out);
    return out;
}

bool TNoSpaceBefore::CanProcess(const TToken& token) const {
    // White space always ends a run of line breaks after a "//" comment.
    if (token.TokenType == ttWhiteSpace) return true;
    return token.TokenType == ttReturn && !AfterLineComment && !OpenString.Open();
}

bool TNoSpaceBefore::NeedsNoSpaceBefore(const TToken& token) {
    switch (token.TokenType) {
        case ttSemicolon:
        case ttComma:
        case ttCloseBracket:
        case ttCloseSquareBracket:
        case ttDot:
            return true;
        default:
            return token.WordType == wHat && token.ProcedureState == psBody;
    }
}

TToken* TNoSpaceBefore::Process(TToken* token) {
    TToken* next = Ahead(0);
    // CanJoin decides from the edges of the last token handed on and the next token whether the
    // two may touch.
    if (!NeedsNoSpaceBefore(*next) || !CanJoin(Previous, LeftEdge(*next))) return token;
    // "x .5": the dot belongs to the number behind it.
    if (next->TokenType == ttDot && BufferedToken(1)->TokenType == ttNumber) return token;
    FreeToken(token);
    // The deleted token is replaced by the next one from the buffer.
    return TSpacingRule::RetrieveToken();
}

}  // namespace qm
