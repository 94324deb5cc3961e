#pragma once
// The code warnings: stages at the end of the chain that look for suspicious constructs and
// report them with the file name and line, without changing a token.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/TokenSource.h"

namespace qm {

// The warnings of the stages that stand together, held until the unit is done and then
// reported in the order of the code. Holding them lets those stages take their tokens in
// batches like the others: a batch would otherwise report one stage's warnings for many
// tokens before the next stage's.
class TWarningQueue {
  public:
    void Add(const TToken& token, int stage, std::string text, std::string message);
    // Reports the held warnings, ordered by the token they are about and then by the stage's
    // place in the chain, to the log, to onMessage and to onWarning; then forgets them.
    void Flush(TLog* log, const TMessageHandler& onMessage, const TWarningHandler& onWarning);
    void Clear() { entries_.clear(); }

  private:
    struct TEntry {
        std::int32_t TokenIndex;
        int Stage;
        std::int32_t SourceLine;
        std::string Text;     // with the file and line in front
        std::string Message;  // the warning alone
    };
    std::vector<TEntry> entries_;
};

class TWarn : public TBufferedTokenProcessor {
  public:
    TWarn() {
        DisableFlags.Add(TFormatFlag::warnings);
        // Alone, a warning stage reports at once and takes one token at a time from the one
        // in front, so that neighbouring stages' messages stay in the order of the code.
        PullsInBatches = false;
    }
    bool IsEnabled() const override;
    void BeforeUnit() override;
    void AfterUnit() override;

    // Holds this stage's warnings in the queue the warning stages share; `stage` is its place
    // among them.
    void ShareQueue(std::shared_ptr<TWarningQueue> queue, int stage);

  protected:
    void Warn(const TToken& token, const std::string& message);

  private:
    std::shared_ptr<TWarningQueue> queue_;
    int stage_ = 0;
};

}  // namespace qm
