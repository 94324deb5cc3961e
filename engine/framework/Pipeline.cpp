/*
 * Holds an ordered chain of processors. Setters and the unit and run hooks are forwarded to every
 * processor, disabled ones included, while Rewire links the stages source to source and records
 * the last as tail_, which GetNextToken pulls from. Once UpdateEnabledAll has run, the links skip
 * disabled stages and repeated position stages.
 */
#include "framework/Pipeline.h"

#include "framework/Position.h"
#include "platform/Assert.h"

namespace qm {

void TPipeline::SetSettings(const TSettings* settings) {
    TTokenProcessor::SetSettings(settings);
    for (auto& p : Processors)
        p->SetSettings(settings);
}

void TPipeline::SetFileNameGetter(TFileNameGetter getter) {
    TTokenProcessor::SetFileNameGetter(getter);
    for (auto& p : Processors)
        p->SetFileNameGetter(getter);
}

void TPipeline::SetOnMessage(TMessageHandler handler) {
    TTokenProcessor::SetOnMessage(handler);
    for (auto& p : Processors)
        p->SetOnMessage(handler);
}

void TPipeline::SetOnWarning(TWarningHandler handler) {
    TTokenProcessor::SetOnWarning(handler);
    for (auto& p : Processors)
        p->SetOnWarning(handler);
}

void TPipeline::SetSource(TTokenSource* source) {
    TTokenProcessor::SetSource(source);
    // Rewiring makes the first linked stage read from the new source.
    Rewire();
}

void TPipeline::SetLog(TLog* log) {
    TTokenProcessor::SetLog(log);
    for (auto& p : Processors)
        p->SetLog(log);
}

TToken* TPipeline::GetNextToken() {
    QM_ASSERT(!Processors.empty(), "Pipeline has no processors");
    // tail_ is whatever Rewire linked last; when every stage is skipped, it is Source itself.
    TToken* token = tail_->GetNextToken();
    QM_ASSERT(token, "Null token from pipeline");
    return token;
}

void TPipeline::BeforeUnit() {
    TTokenProcessor::BeforeUnit();
    for (auto& p : Processors)
        p->BeforeUnit();
}

void TPipeline::AfterUnit() {
    TTokenProcessor::AfterUnit();
    for (auto& p : Processors)
        p->AfterUnit();
}

void TPipeline::BeforeRun() {
    for (auto& p : Processors)
        p->BeforeRun();
}

void TPipeline::AfterRun() {
    for (auto& p : Processors)
        p->AfterRun();
}

void TPipeline::ResetBuffer() {
    for (auto& p : Processors)
        p->ResetBuffer();
}

void TPipeline::AddProcessor(std::unique_ptr<TTokenProcessor> p) {
    // The new stage reads from the previous last stage, or from Source when it is the first;
    // Rewire then relinks it past any skipped stages.
    p->SetSource(Processors.empty() ? Source : Processors.back().get());
    Processors.push_back(std::move(p));
    Rewire();
}

void TPipeline::RemoveProcessors(const std::function<bool(const TTokenProcessor&)>& match) {
    // Removed stages are destroyed, and Rewire closes the gap they leave.
    std::erase_if(Processors, [&](const auto& p) { return match(*p); });
    Rewire();
}

void TPipeline::UpdateEnabledAll() {
    for (auto& p : Processors)
        p->UpdateEnabled();
    // From here on Rewire leaves out disabled stages; nothing here clears the flag, so later
    // AddProcessor or RemoveProcessors calls skip them too.
    skipDisabled_ = true;
    Rewire();
}

bool TPipeline::IsPosition(const TTokenProcessor& p) {
    return dynamic_cast<const TPosition*>(&p) != nullptr;
}

void TPipeline::Rewire() {
    // Buffers are empty between runs, so a processor can leave or join the chain then.
    // A position stage right behind another would number the same tokens the same way: with
    // the disabled rules gone, it is left out too.
    TTokenSource* source = Source;
    bool afterPosition = false;
    for (auto& owned : Processors) {
        TTokenProcessor& p = *owned;
        if (skipDisabled_) {
            // With A, position P1, disabled B, position P2 and C, B is skipped, P2 then directly
            // follows P1 and is skipped too, leaving A, P1, C.
            if (!p.RuleEnabled) continue;
            const bool position = IsPosition(p);
            if (position && afterPosition) continue;
            afterPosition = position;
        }
        // SetSource is called only when the link actually changes.
        if (p.Source != &*source) p.SetSource(source);
        source = &p;
    }
    tail_ = source;
}

}  // namespace qm
