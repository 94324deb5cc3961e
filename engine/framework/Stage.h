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

    // Whether the rule wraps the filter in a ProcessToken of its own.
    static constexpr bool kOwnProcessToken =
        !std::is_same_v<decltype(&TStage::ProcessToken), TToken* (TTokenProcessor::*)(TToken*)>;
};

}  // namespace qm
