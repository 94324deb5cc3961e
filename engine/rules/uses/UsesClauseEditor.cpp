/*
 * Shared steps of the uses-clause editors. ProcessToken counts each section's uses clauses as they
 * pass. ReadEntryAhead finds, in the buffer, the unit entry after a separator. RemoveUnitAhead
 * deletes that entry and tells what becomes of the separator. CloseEmptyClause and
 * DeleteEmptyClause remove a clause left with no units, unless insertion will fill it. EntryStart
 * and EntryEnd are buffer positions, so RemoveUnitAhead and EntryIsSwitchedOff need them from a
 * ReadEntryAhead made on the same buffer state.
 */
#include "rules/uses/UsesClauseEditor.h"

#include <algorithm>

#include "settings/Settings.h"

namespace qm {

void TUsesClauseEditor::BeforeRun() {
    TBufferedTokenProcessor::BeforeRun();
    // ChangeCount is reset per run, not per unit, so it sums the changes of all units.
    ChangeCount = 0;
}

void TUsesClauseEditor::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    interfaceClauses_ = implementationClauses_ = 0;
}

TToken* TUsesClauseEditor::ProcessToken(TToken* token) {
    // The clause is counted before the base class handles the word, so at its own uses word the
    // first clause of a section already sees a count of 1.
    if (IsUsesWord(*token)) {
        if (token->FileSection == fsInterface)
            ++interfaceClauses_;
        else if (token->FileSection == fsImplementation)
            ++implementationClauses_;
    }
    return TBufferedTokenProcessor::ProcessToken(token);
}

bool TUsesClauseEditor::InsertionWillFill(const TToken& usesWord) const {
    const TSetUses& uses = Settings->Uses();
    // Either flag switches the insertion of both lists on.
    const bool enabled = uses.InsertInterfaceEnabled || uses.InsertImplementationEnabled;
    const bool interface = usesWord.FileSection == fsInterface;
    const auto& names = interface ? uses.InsertInterface : uses.InsertImplementation;
    const int clauses = interface ? interfaceClauses_ : implementationClauses_;
    // Only the first clause of a section qualifies, and only when its list holds at least one
    // non-empty name.
    return enabled && clauses == 1 &&
           std::any_of(names.begin(), names.end(), [](const std::string& n) { return !n.empty(); });
}

bool TUsesClauseEditor::CanProcess(const TToken& token) const {
    return token.InUsesClause &&
           (token.FileSection == fsInterface || token.FileSection == fsImplementation);
}

bool TUsesClauseEditor::ReadEntryAhead() {
    int i = 0;
    // i ends at the first solid token, the start of the entry.
    TToken* token = SkipTokensOfTypes(i, NotSolidTokens);
    // Directive words (name, index, ...) are no reserved words and can name units.
    if (token->TokenType != ttWord && token->TokenType != ttDirective) return false;
    EntryStart = i;
    EntryName = token->Text;
    int last = i;
    // Each turn adds one ".part"; for "System.Classes" EntryName is "System.Classes" and EntryEnd
    // is the position of "Classes". Comments between the parts fall inside the entry range. A dot
    // with no word after it is left out.
    for (;;) {
        int dot = last + 1;
        if (SkipTokensOfTypes(dot, NotSolidTokens)->TokenType != ttDot) break;
        int part = dot + 1;
        TToken* word = SkipTokensOfTypes(part, NotSolidTokens);
        if (!TextualTokens.Contains(word->TokenType)) break;
        EntryName += '.';
        EntryName += word->Text;
        last = part;
    }
    int in = last + 1;
    // An "in" with no string after it is not part of the entry.
    if (SkipTokensOfTypes(in, NotSolidTokens)->WordType == wIn) {
        int file = in + 1;
        if (SkipTokensOfTypes(file, NotSolidTokens)->TokenType == ttLiteralString) last = file;
    }
    EntryEnd = last;
    return true;
}

bool TUsesClauseEditor::EntryIsSwitchedOff() {
    for (int k = EntryStart; k <= EntryEnd; ++k)
        if (IsSwitchedOff(*BufferedToken(k))) return true;
    return false;
}

TUsesClauseEditor::TRemoval TUsesClauseEditor::RemoveUnitAhead(const TToken& separator) {
    const int p = EntryStart;
    // Each deletion at p shifts the following tokens down to p, so p always holds the next entry
    // token.
    for (int n = EntryEnd - EntryStart + 1; n > 0; --n)
        DeleteBufferedToken(p);
    // The comma after the unit goes with it, and the blanks around that comma.
    auto deletable = [this](TToken* token, TTokenType type) {
        return token->TokenType == type && !IsSwitchedOff(*token);
    };
    for (TToken* token = BufferedToken(p);
         deletable(token, ttComma) || deletable(token, ttWhiteSpace); token = BufferedToken(p))
        DeleteBufferedToken(p);
    int next = p;
    TToken* solid = SkipTokensOfTypes(next, NotSolidTokens);
    // A comma after a comment or line break goes with the blanks after it; the comment or line
    // break stays.
    if (deletable(solid, ttComma)) {
        // A comment or line break stood between the unit and its comma.
        DeleteBufferedToken(next);
        while (deletable(BufferedToken(next), ttWhiteSpace))
            DeleteBufferedToken(next);
        next = p;
        solid = SkipTokensOfTypes(next, NotSolidTokens);
    }
    // Removing B from "uses A, B;" reaches ";" after a comma, so the comma before B must go;
    // removing A from "uses A;" empties the clause; removing A from "uses A, B;" reaches B, so
    // uses stays.
    if (solid->TokenType != ttSemicolon) return TRemoval::Kept;
    if (separator.TokenType == ttComma) return TRemoval::DropSeparator;
    return IsUsesWord(separator) ? TRemoval::ClauseEmpty : TRemoval::Kept;
}

TToken* TUsesClauseEditor::DropToken(TToken* token) {
    FreeToken(token);
    // RetrieveToken supplies the token that takes the freed one's place.
    return RetrieveToken();
}

TToken* TUsesClauseEditor::CloseEmptyClause(TToken* usesWord) {
    if (InsertionWillFill(*usesWord)) return usesWord;
    return DeleteEmptyClause(usesWord);
}

TToken* TUsesClauseEditor::DeleteEmptyClause(TToken* usesWord) {
    int semicolon = 0;
    TToken* end = SkipTokensOfTypes(semicolon, NotSolidTokens);
    // The clause stays when its semicolon is not the next solid token or is switched off.
    if (end->TokenType != ttSemicolon || IsSwitchedOff(*end)) return usesWord;
    DeleteBufferedToken(semicolon);
    // This deletes the blanks after the word uses and, with the semicolon gone, those that
    // followed it, up to the first token of another kind.
    for (TToken* token = BufferedToken(0);
         token->TokenType == ttWhiteSpace && !IsSwitchedOff(*token); token = BufferedToken(0))
        DeleteBufferedToken(0);
    return DropToken(usesWord);
}

}  // namespace qm
