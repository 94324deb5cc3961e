#pragma once
// A stage as the pipeline runs it: the same rule, with the per-token hand-off compiled for the
// rule's own class. Every token passes every stage, so the calls that decide whether the rule
// wants a token (retrieve, filter, CanProcess) are made directly instead of through the
// virtual table, and can be inlined.

#include <cstdint>
#include <type_traits>

#include "framework/TokenSource.h"
#include "platform/Assert.h"

namespace qm {

template <class T>
class TStage final : public T {
  public:
    TToken* GetNextToken() override { return Next(); }

    std::uint32_t GetNextTokens(TToken** out, std::uint32_t max) override {
        if constexpr (T::kHandsOnInBulk)
            if (NothingHeld() && this->PullsInBatches) return InBulk(out, max);
        std::uint32_t n = 0;
        while (n < max) {
            TToken* token = Next();
            out[n++] = token;
            if (token->TokenType == ttEOF) break;
        }
        return n;
    }

  private:
    // Inlined into both callers whatever the rule's size: the hand-off is most of what a stage
    // costs per token.
    [[gnu::always_inline]] TToken* Next() {
        TToken* token = this->T::RetrieveToken();
        QM_ASSERT(token, "Null token retrieved");
        if constexpr (kOwnProcessToken && !T::kNotesHandedOn) {
            token = this->T::ProcessToken(token);
        } else {
            if (Accepts(*token)) token = this->T::Process(token);
            if constexpr (T::kNotesHandedOn) this->T::NoteHandedOn(*token);
        }
        QM_ASSERT(token, "Null token processed");
        return token;
    }

    // The filter of TTokenProcessor::ProcessToken, in the same order unless the rule asks for
    // CanProcess first.
    [[gnu::always_inline]] bool Accepts(const TToken& token) const {
        if constexpr (T::kCanProcessFirst)
            if (!this->T::CanProcess(token)) return false;
        if (!this->RuleEnabled || this->IsSwitchedOff(token) ||
            token.TokenIndex < this->ResumeIndex)
            return false;
        if constexpr (!T::kCanProcessFirst)
            if (!this->T::CanProcess(token)) return false;
        return !(token.InAsm && !this->ProcessesAsm);
    }

    // For a rule that hands on every token it pulls, one for one and in order, and looks at no
    // other token than the one it processes: the batch is pulled straight into the caller's
    // array and processed where it lies, as Next would process each token in turn. A token
    // inserted without context takes it from the token after it, as RetrieveToken does; the
    // last one of the batch pulls the next batch into the stage's own, which the next call
    // then hands on token by token.
    std::uint32_t InBulk(TToken** out, std::uint32_t max) {
        static_assert(!kOwnProcessToken && !T::kNotesHandedOn);
        const std::uint32_t n = this->Source->GetNextTokens(out, max);
        QM_ASSERT(n > 0 && out[n - 1], "Null token from source");
        for (std::uint32_t i = 0; i < n; ++i) {
            TToken* token = out[i];
            if constexpr (kBuffered) {
                if (!token->HasContext) {
                    const TToken* next = i + 1 < n ? out[i + 1] : this->AheadOfBulk();
                    if (next->HasContext) token->CopyContextFrom(*next);
                }
            }
            if (Accepts(*token)) {
                [[maybe_unused]] TToken* same = this->T::Process(token);
                QM_ASSERT(same == token, "A stage that hands on in bulk replaced a token");
            }
        }
        return n;
    }

    static constexpr bool kBuffered = std::is_base_of_v<TBufferedTokenProcessor, T>;

    // No token pulled and not yet handed on.
    bool NothingHeld() const {
        if constexpr (kBuffered)
            return this->BufferCount() == 0;
        else
            return this->PulledAheadCount() == 0;
    }

    // Whether the rule wraps the filter in a ProcessToken of its own.
    static constexpr bool kOwnProcessToken =
        !std::is_same_v<decltype(&TStage::ProcessToken), TToken* (TTokenProcessor::*)(TToken*)>;
};

}  // namespace qm
