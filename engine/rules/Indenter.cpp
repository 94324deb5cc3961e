#include "rules/Indenter.h"

#include "platform/Assert.h"
#include "platform/ClassName.h"

namespace qm {

std::int32_t TIndenter::IndentSpaces(const TToken&) {
    AssertFail(ClassNameOf(typeid(*this)) + " must override TIndenter.IndentSpaces");
}

void TIndenter::IndentToken(TToken* o, const TToken& t) {
    // A token the position stage skipped has no column to go by.
    if (t.Column < 0) return;
    std::int32_t n = IndentSpaces(t);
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
}

}  // namespace qm
