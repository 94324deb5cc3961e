/*
 * Indents line starts inside procedure headers, local declarations and bodies. Process notes each
 * token and records block openers by nesting level in blockOpeners_, and when the next buffered
 * token starts a line this stage owns, indents it with SpacesFor. ClosesBegin reads that record to
 * decide whether an end gets the extra begin/end spaces; BeforeUnit empties it for each unit.
 */
#include "rules/indentation/IndentProcedures.h"

#include "settings/Settings.h"

namespace qm {

bool TIndentProcedures::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Indent().IndentProcedures;
}

bool TIndentProcedures::OwnsLineStart(const TToken& t, const TSettings& settings) {
    return t.ProcedureState != psNone && t.TypeDeclKind == tdNone && !t.IsProceduralTypeHeader() &&
           CommentPasses(t, settings.Indent().KeepCommentsWithCodeInProcs);
}

void TIndentProcedures::BeforeUnit() {
    TIndenter::BeforeUnit();
    blockOpeners_.clear();
}

TToken* TIndentProcedures::Process(TToken* token) {
    NoteToken(*token);
    NoteBlockOpener(*token);
    const TToken* next = BufferedToken(0);
    if (Owns(*next)) {
        IndentToken(token, *next);
        NoteBlockOpener(*next);  // it is not handed to this stage again
    }
    return token;
}

void TIndentProcedures::NoteBlockOpener(const TToken& t) {
    const TWordType w = t.WordType;
    // Besides the opener words, the of of a case statement counts, as it opens the case's block.
    if (!BlockOpenerWords.Contains(w) && !(w == wOf && t.StatementKind == wCase)) return;
    // The opener carries the level outside its block, the closing end the level inside.
    const auto level = static_cast<std::size_t>(t.NestingLevel()) + 1;
    // The vector grows on demand with kUnknown slots; a later opener at the same level overwrites
    // the earlier one.
    if (level >= blockOpeners_.size()) blockOpeners_.resize(level + 1, kUnknown);
    blockOpeners_[level] = w == wBegin ? kBegin : kOtherBlock;
}

bool TIndentProcedures::ClosesBegin(const TToken& end) const {
    const auto level = static_cast<std::size_t>(end.NestingLevel());
    // An end whose level was never recorded, or whose opener is unknown, is taken to close a
    // begin.
    return level >= blockOpeners_.size() || blockOpeners_[level] != kOtherBlock;
}

std::int32_t TIndentProcedures::SectionStartSpaces(const TToken& n) {
    const TWordType w = n.WordType;
    const bool starts =
        (DeclarationSectionWords.Contains(w) && n.ProcedureState == psDeclarations) ||
        (n.ProcedureState == psHeader && ProcedureWords.Contains(w)) ||
        (w == wBegin && n.ProcedureState == psBody && n.NestingLevel() == 0);
    // Falls back to the base rule when the token starts no section or this stage does not own it.
    if (starts && Owns(n)) return IndentSpaces(n);
    return TIndenter::SectionStartSpaces(n);
}

std::int32_t TIndentProcedures::BodyLevel(const TToken& t) {
    // With IndentLevel 1 and ProcedureLevel 1 a statement is at level 1; an end there drops to 0,
    // and a continuation line rises to 2.
    std::int32_t level = t.IndentLevel() + t.ProcedureLevel() - 1;
    // The closing words carry the nesting of the block they close.
    const TWordType w = t.WordType;
    if (w == wEnd || w == wExcept || w == wFinally || w == wUntil) --level;
    // A statement that starts with a bracket is no continuation.
    if (t.TokenType == ttOpenBracket && !t.IsInExpression()) --level;
    if (t.IsStatementContinuation()) ++level;
    return level;
}

std::int32_t TIndentProcedures::IndentSpaces(const TToken& t) {
    return SpacesFor(t, *Settings, t.WordType == wEnd && ClosesBegin(t));
}

std::int32_t TIndentProcedures::SpacesFor(const TToken& t, const TSettings& settings,
                                          bool closesBegin) {
    const TSetIndent& indent = settings.Indent();
    const TWordType w = t.WordType;
    std::int32_t level = 0;
    switch (t.ProcedureState) {
        case psHeader:
        case psAfterHeader:
            // A top-level header starts at the margin, its continuation lines one level in.
            level = t.ProcedureLevel();
            if (!ProcedureWords.Contains(w) && t.ProcedureLevel() == 0) level = 1;
            break;
        case psDeclarations:
            level = t.ProcedureLevel();
            if (DeclarationSectionWords.Contains(w)) --level;
            if (t.IsStatementContinuation() && t.RecordDepth == 0) ++level;
            level += t.RecordDepth + t.VariantCaseCount;
            // Each variant case adds a level, but the case word itself stands one level out.
            if (t.VariantCaseCount > 0 && w == wCase) --level;
            break;
        case psBody:
            level = BodyLevel(t);
            break;
        case psNone:
        case psProcedureValue:
            level = 0;
            break;
    }
    std::int32_t spaces = indent.SpacesForIndentLevel(level);
    // The extra spaces go only to a begin, or an end closing one, that is already indented, so one
    // at the margin stays there.
    if ((w == wBegin || (w == wEnd && closesBegin)) && spaces > 0 && indent.IndentBeginEnd)
        spaces += indent.IndentbeginEndSpaces;
    return spaces;
}

}  // namespace qm
