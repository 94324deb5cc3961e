/*
 * Raises the bare-indent level of every token in a statement that follows then, else, do or a case
 * label inside a routine body, looking ahead in the buffer for where that statement ends.
 * BeforeUnit chooses whether try opens a block like begin; Process checks each starter, finds the
 * end and raises the levels, so nested bare statements add up.
 */
#include "framework/TokenBareIndent.h"

#include "settings/Settings.h"

namespace qm {

void TTokenBareIndent::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    BaseLevel = 0;
    BlockStartWords =
        Settings->Indent().TryLikeBegin ? TWordTypeSet{wBegin, wTry} : TWordTypeSet{wBegin};
}

// Whether "do" stands among the next tokens up to and including the second solid one.
bool TTokenBareIndent::DoFollowsClosely() {
    int solid = 0;
    // Blanks and line breaks are skipped without counting; the scan stops at the second solid
    // token or at end of file.
    for (int i = 0; solid < 2; ++i) {
        const TToken* t = BufferedToken(i);
        if (!t->IsSolid()) continue;
        ++solid;
        if (t->WordType == wDo) return true;
        if (t->TokenType == ttEOF) break;
    }
    return false;
}

bool TTokenBareIndent::IsBareStatementStart(const TToken& token) {
    if (token.ProcedureState != psBody) return false;
    const TWordType w = token.WordType;
    // A case label or case else with do among its next two solid tokens does not start a bare
    // statement.
    const bool caseLabel = token.IsCaseLabelColonOrElse() && !DoFollowsClosely();
    if (!(w == wDo || w == wElse || w == wThen || caseLabel)) return false;
    const TToken* next = NextSolidToken();
    // A begin block is indented by its own nesting, except under a case label in Borland style.
    if (BlockStartWords.Contains(next->WordType))
        return caseLabel && Settings->Indent().BorlandCaseIndent;
    // "else if" chains stay at one level.
    if (w == wElse && !caseLabel && next->WordType == wIf) return false;
    return true;
}

int TTokenBareIndent::BareStatementEnd(const TToken& token) {
    const bool caseElse = token.AtCaseLabelLevel && token.WordType == wElse;
    const bool atCaseLevel = token.AtCaseLabelLevel;
    const bool ifBranch = (token.WordType == wThen || token.WordType == wElse) && !caseElse;
    const bool elseEnds = token.TokenType != ttColon && !caseElse;

    BaseLevel = BufferedToken(0)->IndentLevel();
    int pending = 0;
    int i = 0;
    for (;; ++i) {
        const TToken* t = BufferedToken(i);
        const int level = t->IndentLevel();
        const bool semicolon = t->TokenType == ttSemicolon;
        if (ifBranch) {
            // In a then or else branch, each if at the base level waits for its own else: in "then
            // if A then B else C;" the inner else only lowers pending, and the semicolon ends the
            // statement.
            if (t->WordType == wIf && level == BaseLevel) ++pending;
            if (semicolon && level <= BaseLevel) pending = 0;
        }
        const bool endWord = t->WordType == wEnd || (elseEnds && t->WordType == wElse);
        if (((semicolon && !caseElse) || endWord) && level <= BaseLevel && pending <= 0) break;
        if (atCaseLevel && t->TokenType == ttColon && level <= BaseLevel && pending <= 0) break;
        // That else belongs to an inner if.
        if (ifBranch && t->WordType == wElse && level == BaseLevel && pending > 0) --pending;
        if (t->ProcedureState == psNone) break;  // the body was left
        if (t->TokenType == ttEOF) break;
    }
    // The breaking token is not part of the statement, so the end is one before it; it is -1 when
    // the first token breaks, leaving nothing to raise.
    return i - 1;
}

TToken* TTokenBareIndent::Process(TToken* token) {
    if (!IsBareStatementStart(*token)) return token;
    const int last = BareStatementEnd(*token);
    for (int i = 0; i <= last; ++i) {
        TToken* t = BufferedToken(i);
        t->SetBareIndentLevel(t->BareIndentLevel() + 1);
    }
    ResumeIndex = token->TokenIndex + 1;
    return token;
}

}  // namespace qm
