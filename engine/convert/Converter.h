#pragma once
// Runs the engine over one source text at a time: owns the reader, the tokeniser, the chain of
// stages, the log sink and the writer, wires them together once and converts unit after unit.
// Subclasses say where the text comes from and goes to.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "convert/FormattedUnit.h"
#include "convert/Writer.h"
#include "framework/Log.h"
#include "chain/TokenProcessPipeline.h"
#include "tokens/Reader.h"
#include "framework/Tokeniser.h"

namespace qm {

class TSettings;

class TConverter {
  public:
    virtual ~TConverter();
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    virtual std::string OriginalFileName();
    virtual std::unique_ptr<TCodeReader> CreateReader();
    virtual std::unique_ptr<TCodeWriter> CreateWriter();
    virtual void Convert();

    void SetSettings(const TSettings* settings);
    void SendStatusMessage(const std::string& text);
    // A message box while MessagesAsDialogs is set, else a status line.
    void ShowMessageOrStatus(const std::string& text);
    // A file could not be converted: OnError when set, else a status line.
    void ReportError(const std::string& text);

    void StartRun();
    void StartUnit();
    void EndUnit();
    void FinishFile();
    // Converts the unit that reader and writer are set up for; a failure is reported, not
    // raised. True when the unit was converted.
    bool ConvertUnit();
    void FinishRun();

    std::unique_ptr<TTokeniser> Tokeniser;
    std::unique_ptr<TPipeline> Pipeline;
    std::unique_ptr<TLog> LogSink;
    const TSettings* Settings = nullptr;
    bool YesToAll = false;
    bool MessagesAsDialogs = true;
    // Status lines; unset unless the owner sets it.
    std::function<void(const std::string&)> OnStatusMessage;
    // Warnings about the code; go to OnStatusMessage when unset.
    std::function<void(const std::string&)> OnMessage;
    // The same warnings with the source line they are about (from 1; 0 when unknown) and
    // without the file name, for editors; not replayed from units formatted ahead.
    std::function<void(std::int32_t sourceLine, const std::string& message)> OnCodeWarning;
    // Failures to convert a file; go to OnStatusMessage when unset.
    std::function<void(const std::string&)> OnError;
    bool Aborted = false;
    std::int32_t ConvertedCount = 0;
    // Units that failed in this run.
    std::int32_t FailedCount = 0;
    std::unique_ptr<TCodeReader> Reader;
    std::unique_ptr<TCodeWriter> Writer;
    // Offers a unit formatted ahead of time for the named file, or null; whoever sets it sees
    // to the unit's having been formatted with this converter's chain and settings. ConvertUnit
    // takes it only when it was formatted under that name from the very bytes the reader now
    // holds, and formats the text itself otherwise; unset, every unit is formatted here.
    std::function<std::shared_ptr<const TFormattedUnit>(const std::string& name)> FormattedAhead;

  protected:
    TConverter() = default;
    // Builds and wires the working parts; subclasses call it at the end of their constructor,
    // once CreateReader and CreateWriter can be dispatched to them. Without a pipeline the
    // engine's full chain is built.
    void Build(std::unique_ptr<TPipeline> pipeline = nullptr);

  private:
    void WirePipeline();
    void RenewPipeline();
    bool ownsChain_ = false;  // the chain was built here, not given

    void ShowWarning(const std::string& text);
    // The offered unit when it matches the loaded source, else null.
    std::shared_ptr<const TFormattedUnit> TakeFormattedAhead();
    // Says again what the unit said and hands its text to the writer; false for a unit that
    // failed.
    bool Replay(const TFormattedUnit& unit);
    bool DropFailedUnit();
};

}  // namespace qm
