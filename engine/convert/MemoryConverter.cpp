/*
 * Runs the converter over a string. Convert feeds Source through a string reader and writer into
 * Result, and ConvertText wraps that for a single call. FormatAhead runs ConvertText with the
 * owner's callbacks and this thread's notifier swapped for recorders, so every warning, error and
 * notice lands in a TFormattedUnit in the order it was raised.
 */
#include "convert/MemoryConverter.h"

#include <utility>

#include "platform/Assert.h"
#include "platform/UserNotifier.h"

namespace qm {

namespace {

// Records notices as Notice messages; any question sets Asked and answers Abort, which makes
// FormatAhead drop the unit.
class TRecordingNotifier : public TUserNotifier {
  public:
    explicit TRecordingNotifier(TFormattedUnit& unit) : unit_(unit) {}
    void ShowMessage(const std::string& text) override {
        unit_.Messages.push_back({TFormattedUnit::TKind::Notice, text});
    }
    TAnswer Ask(const std::string&) override {
        Asked = true;
        return TAnswer::Abort;
    }
    bool Asked = false;

  private:
    TFormattedUnit& unit_;
};

}  // namespace

TMemoryConverter::TMemoryConverter(std::unique_ptr<TPipeline> pipeline) {
    Build(std::move(pipeline));
}

std::unique_ptr<TCodeReader> TMemoryConverter::CreateReader() {
    return std::make_unique<TStringReader>();
}

std::unique_ptr<TCodeWriter> TMemoryConverter::CreateWriter() {
    return std::make_unique<TStringWriter>();
}

void TMemoryConverter::Convert() {
    StartRun();
    // The counters are reset on each call, so they describe only this text: ConvertedCount ends at
    // 1, or at 0 for an empty source.
    Aborted = false;
    ConvertedCount = 0;
    FailedCount = 0;
    Pipeline->UpdateEnabledAll();
    Result.clear();
    // An empty source counts as converted without running the pipeline, leaving Result empty.
    Converted = Source.empty();
    if (!Converted) {
        // The casts rely on CreateReader and CreateWriter above making a string reader and writer.
        static_cast<TStringReader&>(*Reader).SetText(std::move(Source));
        auto& writer = static_cast<TStringWriter&>(*Writer);
        // Cleared first so that FormatAhead can tell whether this unit's writer was closed with
        // text.
        writer.HasResult = false;
        Converted = ConvertUnit();
        Result = std::move(writer.Result);
        writer.Result.clear();
        ++ConvertedCount;
    }
    Source.clear();
    FinishRun();
    LogSink->CloseLog();
}

bool TMemoryConverter::ConvertText(const std::string& name, std::string source,
                                   std::string& result) {
    Name = name;
    Source = std::move(source);
    Convert();
    result = std::move(Result);
    Result.clear();
    return Converted;
}

std::optional<TFormattedUnit> TMemoryConverter::FormatAhead(const std::string& name,
                                                            std::string source) {
    TFormattedUnit unit;
    unit.Name = name;
    // A copy stays in the unit because source itself is moved into ConvertText below.
    unit.Source = source;
    TRecordingNotifier notifier(unit);
    TNotifierScope scope(notifier);
    // The owner's callbacks come back whatever happens.
    class TSavedCallbacks {
      public:
        // Each callback is taken out and left null, FormattedAhead included, and the destructor
        // puts each one back even when conversion throws.
        explicit TSavedCallbacks(TMemoryConverter& c)
            : c_(c),
              status_(std::exchange(c.OnStatusMessage, nullptr)),
              message_(std::exchange(c.OnMessage, nullptr)),
              error_(std::exchange(c.OnError, nullptr)),
              ahead_(std::exchange(c.FormattedAhead, nullptr)) {}
        ~TSavedCallbacks() {
            c_.OnStatusMessage = std::move(status_);
            c_.OnMessage = std::move(message_);
            c_.OnError = std::move(error_);
            c_.FormattedAhead = std::move(ahead_);
        }

      private:
        TMemoryConverter& c_;
        decltype(OnStatusMessage) status_;
        decltype(OnMessage) message_;
        decltype(OnError) error_;
        decltype(FormattedAhead) ahead_;
    } saved(*this);
    // Status lines are left out: the only one is the end of the run, which is not the unit's.
    OnMessage = [&unit](const std::string& text) {
        unit.Messages.push_back({TFormattedUnit::TKind::Warning, text});
    };
    OnError = [&unit](const std::string& text) {
        unit.Messages.push_back({TFormattedUnit::TKind::Error, text});
    };
    unit.Converted = ConvertText(name, std::move(source), unit.Result);
    // An empty source never reaches the writer, so Written stays false and the unit writes
    // nothing.
    unit.Written = !unit.Source.empty() && static_cast<const TStringWriter&>(*Writer).HasResult;
    // A unit that asked a question is dropped, since the answer could not be replayed.
    if (notifier.Asked) return std::nullopt;
    return unit;
}

}  // namespace qm
