#include "rules/returns/BlockStyles.h"

#include "settings/Settings.h"

namespace qm {

TBlockStyles::TBlockStyles() {
    DisableFlags.Add(TFormatFlag::addreturn);
    DisableFlags.Add(TFormatFlag::removereturn);
    DisableFlags.Add(TFormatFlag::blockstyle);
}

bool TBlockStyles::IsEnabled() const {
    return !Settings->Obfuscate().Enabled;
}

void TBlockStyles::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    LastSolidWord = wNone;
    SolidWordBefore = wNone;
    OpenString.Reset();
}

bool TBlockStyles::CanProcess(const TToken& t) const {
    switch (t.WordType) {
        case wDo:
        case wElse:
        case wEnd:
        case wThen:
            return true;
        default:
            return t.IsBodyColonOutsideCaseLabel() || t.IsCaseLabelColonOrElse();
    }
}

TToken* TBlockStyles::ProcessToken(TToken* token) {
    TToken* out = TBufferedTokenProcessor::ProcessToken(token);
    NoteHandedOn(*out);
    return out;
}

TBlockBreak TBlockStyles::StyleFor(const TToken& t, const TToken& next) const {
    const TSetReturns& returns = Settings->Returns();
    const bool nextIsBegin = next.WordType == wBegin;
    if (t.WordType == wEnd) return next.WordType == wElse ? returns.EndElse : bbLeave;
    if (t.TokenType != ttColon) {
        // "else if" always stays on one line.
        if (t.WordType == wElse && next.WordType == wIf && !t.AtCaseLabelLevel) return bbJoin;
        return nextIsBegin ? returns.BlockBegin : returns.Block;
    }
    // A case branch's begin block always starts on a line of its own.
    if (t.IsCaseLabelColonOrElse()) return nextIsBegin ? bbBreak : returns.CaseLabel;
    if (t.IsBodyColonOutsideCaseLabel()) {
        // The colon of "on E: Exception do" names the exception; it is no label.
        if (SolidWordBefore == wOn) return bbLeave;
        return nextIsBegin ? returns.LabelBegin : returns.Label;
    }
    return bbLeave;
}

void TBlockStyles::Break() {
    int i = 0;
    const TToken* t = SkipTokensOfTypes(i, TTokenTypeSet{ttWhiteSpace});
    // A line that already breaks, or goes on with a comment, is left alone.
    if (t->TokenType != ttReturn && t->TokenType != ttComment)
        InsertBufferedToken(i, NewReturnToken());
}

void TBlockStyles::Join() {
    // A comment stops the deletion: the line break after it stays.
    for (const TToken* t = BufferedToken(0);
         t->TokenType == ttReturn || t->TokenType == ttWhiteSpace; t = BufferedToken(0))
        DeleteBufferedToken(0);
    InsertBufferedToken(0, NewToken(ttWhiteSpace));
}

TToken* TBlockStyles::Process(TToken* token) {
    switch (StyleFor(*token, *NextSolidToken())) {
        case bbBreak:
            Break();
            break;
        case bbJoin:
            // Joining would let a string left open on this line run on into the next.
            if (!OpenString.Open()) Join();
            break;
        case bbLeave:
            break;
    }
    return token;
}

}  // namespace qm
