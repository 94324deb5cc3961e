#include "rules/indentation/Indenter.h"

#include "platform/Assert.h"
#include "platform/ClassName.h"

namespace qm {

std::int32_t TIndenter::IndentSpaces(const TToken&) {
    AssertFail(ClassNameOf(typeid(*this)) + " must override TIndenter.IndentSpaces");
}

void TIndenter::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    lineEmpty_ = false;
    blankAbove_ = false;
    codeAhead_ = nullptr;
    codeAheadIndex_ = -1;
}

void TIndenter::NoteToken(const TToken& o) {
    switch (o.TokenType) {
        case ttReturn:
            if (lineEmpty_) blankAbove_ = true;
            lineEmpty_ = true;
            break;
        case ttWhiteSpace:
            break;
        case ttComment:
            lineEmpty_ = false;
            break;
        default:
            lineEmpty_ = false;
            blankAbove_ = false;
            break;
    }
}

std::int32_t TIndenter::SectionStartSpaces(const TToken& n) {
    const TWordType w = n.WordType;
    if (FileSectionWords.Contains(w)) return 0;
    if (n.TypeDeclKind != tdNone) return -1;
    if (DeclarationSectionWords.Contains(w) && n.ProcedureState == psNone) return 0;
    // The header of a top-level routine.
    if (n.ProcedureState == psHeader && n.ProcedureLevel() == 0 &&
        (ProcedureWords.Contains(w) || (w == wClass && n.IsClassMethod)))
        return 0;
    return -1;
}

const TToken* TIndenter::CodeAfter(const TToken& t) {
    if (codeAhead_ != nullptr && t.TokenIndex >= 0 && codeAheadIndex_ > t.TokenIndex)
        return codeAhead_;
    // Scanned once per block of comment lines: the answer serves the block's later lines.
    for (int i = 1;; ++i) {
        const TToken* n = BufferedToken(i);
        const TTokenType type = n->TokenType;
        if (type == ttWhiteSpace || type == ttReturn || type == ttComment) continue;
        codeAhead_ = n->TokenIndex >= 0 ? n : nullptr;
        codeAheadIndex_ = n->TokenIndex;
        return n;
    }
}

std::int32_t TIndenter::IntroducedSectionSpaces(const TToken& comment) {
    const TToken* n = CodeAfter(comment);
    if (n->TokenType == ttEOF) return -1;
    const std::int32_t spaces = SectionStartSpaces(*n);
    if (spaces < 0) return -1;
    // Directly under a declaration a comment may be a commented-out member of that section;
    // after a blank line or the header of a routine (not of a method in a class) it belongs
    // to what follows.
    const bool afterRoutineHeader =
        comment.TypeDeclKind == tdNone &&
        (comment.ProcedureState == psHeader || comment.ProcedureState == psAfterHeader);
    const bool introduces =
        blankAbove_ || afterRoutineHeader || FileSectionWords.Contains(n->WordType);
    return introduces ? spaces : -1;
}

void TIndenter::IndentToken(TToken* o, const TToken& t) {
    // A token the position stage skipped has no column to go by.
    if (t.Column < 0) return;
    std::int32_t n = t.TokenType == ttComment ? IntroducedSectionSpaces(t) : -1;
    if (n < 0) n = IndentSpaces(t);
    if (n < 0) {
        if (LogSink)
            LogSink->LogError("Bad indent level of " + std::to_string(n) + " on Token " +
                              t.Describe());
        n = 0;
    }
    const std::int32_t c = t.Column;
    if (n < c) {
        if (o->TokenType == ttWhiteSpace) {
            // When the line's leading white space is made of several tokens, only the last one
            // can still be changed here.
            const std::int32_t keep = static_cast<std::int32_t>(o->Text.size()) - (c - n);
            o->Text.assign(static_cast<std::size_t>(keep > 0 ? keep : 0), ' ');
        }
    } else if (n > c) {
        if (o->TokenType == ttWhiteSpace) {
            o->Text.append(static_cast<std::size_t>(n - c), ' ');
        } else {
            TToken* blanks = NewToken(ttWhiteSpace);
            blanks->Text.assign(static_cast<std::size_t>(n - c), ' ');
            InsertBufferedToken(0, blanks);
        }
    }
    ResumeIndex = t.TokenIndex + 1;
    NoteToken(t);  // it is not handed to this stage again
}

}  // namespace qm
