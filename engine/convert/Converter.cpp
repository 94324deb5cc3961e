/*
 * Ties the engine's parts into one path: the tokeniser reads from the reader, the pipeline pulls
 * tokens from the tokeniser, and the writer pulls from the pipeline. All of them log to one sink
 * and get the file name through getters that call OriginalFileName when it is needed. A subclass
 * calls Build, then the owner calls SetSettings, StartRun, ConvertUnit once per unit, and
 * FinishRun. ConvertUnit either formats the text or replays a unit formatted ahead. Any failure
 * goes through DropFailedUnit, which clears reader and writer and, for a chain built here, swaps
 * in a new one set up as the old one was.
 */
#include "convert/Converter.h"

#include "platform/Assert.h"
#include "platform/ClassName.h"
#include "platform/UserNotifier.h"
#include "settings/Settings.h"

namespace qm {

// The writer, which holds the pipeline by raw pointer, is released before the pipeline.
TConverter::~TConverter() {
    Reader.reset();
    Writer.reset();
    Tokeniser.reset();
    LogSink.reset();
    Pipeline.reset();
}

std::string TConverter::OriginalFileName() {
    AssertFail(ClassNameOf(typeid(*this)) + " Must override TCOnverter.OriginalFileName");
}

std::unique_ptr<TCodeReader> TConverter::CreateReader() {
    AssertFail(ClassNameOf(typeid(*this)) + " Must override TConverter.CreateReader");
}

std::unique_ptr<TCodeWriter> TConverter::CreateWriter() {
    AssertFail(ClassNameOf(typeid(*this)) + " Must override TCOnverter.CreateWriter");
}

void TConverter::Convert() {
    AssertFail(ClassNameOf(typeid(*this)) + " Must override TCOnverter.Convert");
}

void TConverter::Build(std::unique_ptr<TPipeline> pipeline) {
    YesToAll = false;
    MessagesAsDialogs = true;
    Reader = CreateReader();
    QM_ASSERT(Reader, "No reader");
    Writer = CreateWriter();
    QM_ASSERT(Writer, "No writer");
    Tokeniser = std::make_unique<TTokeniser>();
    LogSink = std::make_unique<TLog>();
    // Only a chain built here is replaced after a failed unit; a chain passed in is kept as it is.
    ownsChain_ = !pipeline;
    Pipeline = pipeline ? std::move(pipeline) : std::make_unique<TTokenProcessPipeline>();
    Tokeniser->SetFileNameGetter([this] { return OriginalFileName(); });
    Tokeniser->SetReader(Reader.get());
    Tokeniser->SetLog(LogSink.get());
    WirePipeline();
    Writer->SetFileNameGetter([this] { return OriginalFileName(); });
    // There are no settings until SetSettings is called, and ConvertUnit asserts on this.
    Settings = nullptr;
}

void TConverter::WirePipeline() {
    Pipeline->SetLog(LogSink.get());
    Pipeline->SetOnMessage([this](const std::string& text) { ShowWarning(text); });
    Pipeline->SetOnWarning([this](std::int32_t sourceLine, const std::string& message) {
        if (OnCodeWarning) OnCodeWarning(sourceLine, message);
    });
    Pipeline->SetFileNameGetter([this] { return OriginalFileName(); });
    Pipeline->SetSource(Tokeniser.get());
    Writer->SetPipeline(Pipeline.get());
}

// A unit that fails part way leaves its stages wherever they stood, and some of what they
// remember is only cleared as a unit ends normally; the next unit gets a chain as new.
void TConverter::RenewPipeline() {
    if (!ownsChain_) return;  // a chain given to the converter is its owner's to manage
    Pipeline = std::make_unique<TTokenProcessPipeline>();
    WirePipeline();
    if (!Settings) return;
    // The new chain has missed the settings, the enabling and the BeforeRun that StartRun gave the
    // old one, so all three are repeated here.
    Pipeline->SetSettings(Settings);
    Pipeline->UpdateEnabledAll();
    Pipeline->BeforeRun();
}

// Hands the same pointer to the pipeline, the tokeniser and the log sink; the caller keeps the
// settings alive while they are in use.
void TConverter::SetSettings(const TSettings* settings) {
    Settings = settings;
    Pipeline->SetSettings(settings);
    Tokeniser->SetSettings(settings);
    LogSink->Settings = settings;
}

void TConverter::ShowWarning(const std::string& text) {
    if (OnMessage)
        OnMessage(text);
    else
        SendStatusMessage(text);
}

void TConverter::SendStatusMessage(const std::string& text) {
    if (OnStatusMessage) OnStatusMessage(text);
}

void TConverter::ShowMessageOrStatus(const std::string& text) {
    if (MessagesAsDialogs)
        UserNotifier().ShowMessage(text);
    else
        SendStatusMessage(text);
}

void TConverter::ReportError(const std::string& text) {
    if (OnError)
        OnError(text);
    else
        SendStatusMessage(text);
}

void TConverter::StartRun() {
    QM_ASSERT(Tokeniser && Pipeline, "Converter not built");
    Tokeniser->BeforeRun();
    Pipeline->BeforeRun();
}

void TConverter::StartUnit() {
    QM_ASSERT(Tokeniser && Pipeline, "Converter not built");
    Tokeniser->BeforeUnit();
    Pipeline->BeforeUnit();
}

void TConverter::EndUnit() {
    QM_ASSERT(Tokeniser && Pipeline, "Converter not built");
    Tokeniser->AfterUnit();
    Pipeline->AfterUnit();
}

void TConverter::FinishFile() {
    Reader->Clear();
    Pipeline->ResetBuffer();
    Writer->Close();
}

bool TConverter::ConvertUnit() {
    QM_ASSERT(Settings, "Converter has no settings");
    try {
        Writer->ClearText();
        // A limit below one token is no limit anyone means: the default stands.
        const std::int32_t limit = Settings->File().MaxTokens;
        // For example, a MaxTokens of 0 or -5 gives kMaxTokens.
        Writer->MaxTokens = limit > 0 ? limit : TCodeWriter::kMaxTokens;
        StartUnit();
        if (const auto ahead = TakeFormattedAhead()) {
            // A replayed unit that failed is counted and cleaned up just as a thrown failure would
            // be.
            if (!Replay(*ahead)) return DropFailedUnit();
        } else {
            Writer->WriteAll();
        }
        // Output is closed before the stages hear that the unit has ended.
        FinishFile();
        EndUnit();
        return true;
    } catch (const std::exception& e) {
        ReportError("Could not convert the unit: " + std::string(e.what()));
    }
    // Reached only after an exception.
    return DropFailedUnit();
}

// Drops what the failed unit left behind, so the next one starts clean.
bool TConverter::DropFailedUnit() {
    ++FailedCount;
    Reader->Clear();
    Writer->Discard();
    try {
        // A failure while ending the unit is swallowed, so the chain is still renewed and the
        // caller still gets false.
        EndUnit();
    } catch (const std::exception&) {
    }
    RenewPipeline();
    return false;
}

std::shared_ptr<const TFormattedUnit> TConverter::TakeFormattedAhead() {
    if (!FormattedAhead) return nullptr;
    const std::string name = OriginalFileName();
    auto unit = FormattedAhead(name);
    if (!unit) return nullptr;
    // Loads the source as the tokeniser would on its first call; a failure here is the unit's.
    Reader->ReadFromSource();
    // Any difference in the name, or in a single byte of the source, means the unit is formatted
    // here instead.
    if (unit->Name != name || unit->Source != Reader->SourceText) return nullptr;
    return unit;
}

bool TConverter::Replay(const TFormattedUnit& unit) {
    for (const TFormattedUnit::TMessage& message : unit.Messages) {
        switch (message.Kind) {
            case TFormattedUnit::TKind::Warning:
                ShowWarning(message.Text);
                break;
            case TFormattedUnit::TKind::Error:
                ReportError(message.Text);
                break;
            case TFormattedUnit::TKind::Notice:
                UserNotifier().ShowMessage(message.Text);
                break;
        }
    }
    // The unit's messages are said again even when it failed.
    if (!unit.Converted) return false;
    // Closing finishes the text once more, which leaves finished text as it is.
    Writer->SetFinishedText(unit.Result);
    Writer->Closed = !unit.Written;
    return true;
}

void TConverter::FinishRun() {
    // For example, 1 converted file gives "Finished processing 1 file", and a run aborted after 3
    // gives "Aborted after 3 files".
    std::string text = (Aborted ? "Aborted after " : "Finished processing ") +
                       std::to_string(ConvertedCount) + (ConvertedCount == 1 ? " file" : " files");
    SendStatusMessage(text);
    Tokeniser->AfterRun();
    Pipeline->AfterRun();
    LogSink->EmptyLine();
    LogSink->LogHeader(text);
}

}  // namespace qm
