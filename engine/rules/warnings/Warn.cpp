#include "rules/warnings/Warn.h"

#include <algorithm>
#include <utility>

#include "settings/Settings.h"

namespace qm {

void TWarningQueue::Add(const TToken& token, int stage, std::string text, std::string message) {
    entries_.push_back(
        {token.TokenIndex, stage, token.SourceLine, std::move(text), std::move(message)});
}

void TWarningQueue::Flush(TLog* log, const TMessageHandler& onMessage,
                          const TWarningHandler& onWarning) {
    // Stable: two warnings of one stage about one token keep the order they were given in.
    std::stable_sort(entries_.begin(), entries_.end(), [](const TEntry& a, const TEntry& b) {
        return a.TokenIndex != b.TokenIndex ? a.TokenIndex < b.TokenIndex : a.Stage < b.Stage;
    });
    // Taken out first: a handler that throws leaves nothing to report twice.
    std::vector<TEntry> entries = std::move(entries_);
    entries_.clear();
    for (const TEntry& e : entries) {
        if (log) log->LogWarning(e.Text);
        if (onMessage) onMessage(e.Text);
        if (onWarning) onWarning(e.SourceLine, e.Message);
    }
}

bool TWarn::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Clarify().Warnings;
}

void TWarn::ShareQueue(std::shared_ptr<TWarningQueue> queue, int stage) {
    queue_ = std::move(queue);
    stage_ = stage;
    PullsInBatches = queue_ != nullptr;
}

void TWarn::BeforeUnit() {
    TBufferedTokenProcessor::BeforeUnit();
    if (queue_) queue_->Clear();
}

void TWarn::AfterUnit() {
    TBufferedTokenProcessor::AfterUnit();
    // Every token has passed: the first warning stage to get here reports for all of them.
    if (queue_) queue_->Flush(LogSink, OnMessage, OnWarning);
}

void TWarn::Warn(const TToken& token, const std::string& message) {
    if (!queue_) return TTokenProcessor::Warn(token, message);
    queue_->Add(token, stage_, MessagePrefix(token) + message, message);
}

}  // namespace qm
