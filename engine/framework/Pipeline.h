#pragma once
// A chain of processors that is itself a token source: each processor pulls from the one
// before it, the first from the pipeline's own source.

#include <functional>
#include <memory>
#include <vector>

#include "framework/TokenSource.h"

namespace qm {

class TPipeline : public TTokenProcessor {
  public:
    void SetSettings(const TSettings* settings) override;
    void SetFileNameGetter(TFileNameGetter getter) override;
    void SetOnMessage(TMessageHandler handler) override;
    void SetOnWarning(TWarningHandler handler) override;
    void SetSource(TTokenSource* source) override;
    void SetLog(TLog* log) override;

    TToken* GetNextToken() override;

    void BeforeUnit() override;
    void AfterUnit() override;
    void BeforeRun() override;
    void AfterRun() override;
    void ResetBuffer() override;

    // Chains p after the last processor (or the pipeline's source); the pipeline owns it.
    virtual void AddProcessor(std::unique_ptr<TTokenProcessor> p);
    // Every processor consults its settings test once. A processor that is off for the run
    // would hand every token on untouched, so the chain is wired around it.
    void UpdateEnabledAll();

    // Takes the processors that match out of the chain and destroys them: what a set of
    // stages costs is measured by running the chain without them.
    void RemoveProcessors(const std::function<bool(const TTokenProcessor&)>& match);

    int ProcessorCount() const { return static_cast<int>(Processors.size()); }
    TTokenProcessor& Processor(int i) const { return *Processors[static_cast<std::size_t>(i)]; }

  protected:
    std::vector<std::unique_ptr<TTokenProcessor>> Processors;

  private:
    static bool IsPosition(const TTokenProcessor& p);
    // Chains the processors that take part: all of them until the first UpdateEnabledAll,
    // then the enabled ones.
    void Rewire();
    bool skipDisabled_ = false;
    // Where the pipeline's tokens come from: its last working processor.
    TTokenSource* tail_ = nullptr;
};

}  // namespace qm
