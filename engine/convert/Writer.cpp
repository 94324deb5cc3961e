/*
 * Builds a unit's output text token by token. WriteAll pulls every token from the pipeline and
 * appends it, dropping lone NULs and blanks that end a line. FinaliseText then trims the end and
 * adds the final line breaks, unless the end lies outside the formatted lines or the text came
 * finished. A subclass's Close hands the text on.
 */
#include "convert/Writer.h"

#include "platform/Assert.h"
#include "platform/CharClass.h"
#include "platform/ClassName.h"
#include "settings/Settings.h"

namespace qm {

void TCodeWriter::AppendText(const std::string& text) {
    // A token made of one NUL is not written; only the flag remembers it for the next append.
    if (text.size() == 1 && text[0] == '\0') {
        droppedNul_ = true;
        return;
    }
    if (droppedNul_ && !text.empty()) {
        // "unit\0A" must not come out as "unitA"; "1\0;" comes out as "1;".
        if (!OutputText.empty() && ReadTogether(OutputText.back(), text.front()))
            OutputText += ' ';
        droppedNul_ = false;
    }
    OutputText += text;
    Closed = false;
}

void TCodeWriter::AppendToken(const TToken& token) {
    const bool keptAsIs = token.InAsm || token.FormatFlags.Contains(TFormatFlag::format);
    // At a line break, the blanks gathered since blanksFrom_ are cut off, unless the break itself
    // is kept as it is.
    if (token.TokenType == ttReturn && blanksFrom_ != std::string::npos && !keptAsIs)
        OutputText.resize(blanksFrom_);
    const std::size_t from = OutputText.size();
    AppendText(token.Text);
    // Recording where the last string ends stops FinaliseText from trimming back into it.
    if (token.TokenType == ttLiteralString) stringEnd_ = OutputText.size();
    // A non-blank or kept token ends a run of blanks, and the first blank after one starts it;
    // after "x  " blanksFrom_ points at the first space.
    if (token.TokenType != ttWhiteSpace || keptAsIs)
        blanksFrom_ = std::string::npos;
    else if (blanksFrom_ == std::string::npos)
        blanksFrom_ = from;
    ++TokenCount;
}

void TCodeWriter::WriteAll() {
    QM_ASSERT(Pipeline, "Writer has no pipeline");
    TokenCount = 0;
    droppedNul_ = false;
    blanksFrom_ = std::string::npos;
    stringEnd_ = 0;
    for (;;) {
        TToken* token = Pipeline->GetNextToken();
        QM_ASSERT(token, "Null token in writer");
        const bool eof = token->TokenType == ttEOF;
        if (!eof) AppendToken(*token);
        // The end of the text lies outside the lines being formatted: it stays as it is.
        keepEnd_ = eof && token->FormatFlags.Contains(TFormatFlag::format) && Pipeline->Settings &&
                   !Pipeline->Settings->File().LineRanges.empty();
        FreeToken(token);
        // Only tokens other than the end are counted, so exactly MaxTokens tokens plus the end
        // pass and one more throws.
        if (TokenCount > MaxTokens)
            throw EQuillmarkError("Too many tokens: " +
                                  (FileNameGetter ? FileNameGetter() : std::string("the text")) +
                                  " has more than " + std::to_string(MaxTokens) +
                                  " (the setting File.MaxTokens raises the limit)");
        if (eof) break;
    }
}

void TCodeWriter::FinaliseText() {
    // Finished text is left as given, once; clearing the flag makes the next unit finalise
    // normally.
    if (finished_) {
        finished_ = false;
        return;
    }
    if (keepEnd_) return;
    std::size_t end = OutputText.size();
    // Bytes up to 32 (blanks, tabs, line breaks, other controls) are trimmed from the end, never
    // before stringEnd_.
    while (end > stringEnd_ && static_cast<unsigned char>(OutputText[end - 1]) <= 32)
        --end;
    OutputText.resize(end);
    QM_ASSERT(Pipeline, "Writer has no pipeline");
    QM_ASSERT(Pipeline->Settings, "Writer has no settings");
    for (int i = 0; i < Pipeline->Settings->Returns().NumReturnsAfterFinalEnd; ++i)
        OutputText += InsertedLineBreak();
}

void TCodeWriter::SetFinishedText(std::string text) {
    OutputText = std::move(text);
    finished_ = true;
}

void TCodeWriter::Close() {
    // The base Close only fails an assertion naming the concrete class, so every writer that gets
    // closed must override it.
    AssertFail(ClassNameOf(typeid(*this)) + " must override TCodeWriter.Close");
}

void TCodeWriter::Discard() {
    ClearText();
    Closed = true;
}

void TStringWriter::Close() {
    // Closing twice, or with nothing appended since, leaves Result and HasResult as they were.
    if (Closed) return;
    FinaliseText();
    Result = std::move(OutputText);
    HasResult = true;
    OutputText.clear();
    Closed = true;
}

}  // namespace qm
