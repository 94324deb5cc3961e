#pragma once
// The pull protocol of the engine: a token source hands out one token per request; a processor
// pulls from the source in front of it, filters and transforms; a buffered processor can look
// ahead.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/Log.h"
#include "tokens/Token.h"

namespace qm {

class TSettings;

using TFileNameGetter = std::function<std::string()>;
using TMessageHandler = std::function<void(const std::string&)>;
// A warning about the code: the source line it is about (from 1, 0 when unknown) and the text.
using TWarningHandler = std::function<void(std::int32_t sourceLine, const std::string& message)>;

class TTokenSource {
  public:
    TTokenSource() = default;
    virtual ~TTokenSource() = default;
    TTokenSource(const TTokenSource&) = delete;
    TTokenSource& operator=(const TTokenSource&) = delete;

    virtual void SetSettings(const TSettings* settings) { Settings = settings; }
    virtual void SetFileNameGetter(TFileNameGetter getter) { FileNameGetter = std::move(getter); }
    virtual void SetOnMessage(TMessageHandler handler) { OnMessage = std::move(handler); }
    virtual void SetOnWarning(TWarningHandler handler) { OnWarning = std::move(handler); }

    // Pull one token: RetrieveToken, then ProcessToken; neither may yield null.
    virtual TToken* GetNextToken();
    // Pulls up to max tokens into out, as that many GetNextToken calls would, stopping after
    // the end-of-file token; returns how many. A stage that pulls in batches gets them this
    // way, in one call.
    virtual std::uint32_t GetNextTokens(TToken** out, std::uint32_t max);

    virtual void BeforeUnit() {}
    virtual void AfterUnit() {}
    virtual void BeforeRun() {}
    virtual void AfterRun() {}

    const TSettings* Settings = nullptr;
    TFileNameGetter FileNameGetter;
    TMessageHandler OnMessage;
    // Warnings again, with the line of the source they are about, for editors.
    TWarningHandler OnWarning;
    // Format-control flags that switch this stage off for a token.
    TFormatFlags DisableFlags{TFormatFlag::format};

  protected:
    virtual TToken* RetrieveToken();
    virtual TToken* ProcessToken(TToken* token) { return token; }

    std::string CurrentFileName() const {
        return FileNameGetter ? FileNameGetter() : std::string();
    }
};

class TTokenProcessor : public TTokenSource {
  public:
    virtual void SetSource(TTokenSource* source) { Source = source; }
    virtual void SetLog(TLog* log) { LogSink = log; }

    // The rule's settings test, consulted once per run through UpdateEnabled.
    virtual bool IsEnabled() const { return true; }
    void UpdateEnabled() { RuleEnabled = IsEnabled(); }

    void BeforeUnit() override { ResumeIndex = 0; }
    void AfterUnit() override { ResetBuffer(); }
    // Frees the tokens pulled but not handed on.
    virtual void ResetBuffer();

    TTokenSource* Source = nullptr;
    TLog* LogSink = nullptr;
    bool RuleEnabled = false;
    // Tokens with a lower TokenIndex pass through untouched: a rule that dealt with a stretch of
    // tokens at once sets it past them.
    std::int32_t ResumeIndex = 0;
    // Tokens inside asm blocks are left alone unless this is set.
    bool ProcessesAsm = false;
    // Whether this stage pulls tokens from its source in batches. A batch lets the stages in
    // front work through many tokens in a row instead of the whole chain nesting once per
    // token; a stage whose source reports to the user turns it off, so that the messages of
    // neighbouring stages stay in the order of the code.
    bool PullsInBatches = true;

    // A rule that must see every token it hands on, whatever its filter let through, sets this
    // and hides NoteHandedOn; its ProcessToken calls it after the filter, and the pipeline's
    // stage calls it directly, so the filter stays inline there.
    static constexpr bool kNotesHandedOn = false;
    void NoteHandedOn(const TToken&) {}
    // A rule whose CanProcess changes nothing and turns most tokens away sets this: the
    // pipeline's stage then asks it before the rest of the filter. The filter's answer is the
    // same, it is only reached sooner.
    static constexpr bool kCanProcessFirst = false;
    // A rule that hands on every token it pulls, one for one and in order, and whose Process
    // looks at no other token, sets this: its stage then processes whole batches where they lie.
    static constexpr bool kHandsOnInBulk = false;

  protected:
    TToken* RetrieveToken() override { return PullFromSource(); }
    // The next token from the source, through the batch.
    TToken* PullFromSource() {
        if (pulledHead_ == pulledCount_) PullBatch();
        return pulled_[pulledHead_++];
    }
    // The tokens of the current batch not taken yet, in order: look-ahead can read them where
    // they are.
    std::uint32_t PulledAheadCount() const { return pulledCount_ - pulledHead_; }
    TToken* PulledAhead(std::uint32_t k) const { return pulled_[pulledHead_ + k]; }
    // The per-token filter: disabled rule, format-control flags, ResumeIndex, CanProcess, asm.
    TToken* ProcessToken(TToken* token) override;

    // A cheap test whether Process wants the token.
    virtual bool CanProcess(const TToken&) const { return true; }
    // The rule's work; returns the token to hand on.
    virtual TToken* Process(TToken* token) { return token; }

    // The token's format flags switch this stage off. The filter asks it of the token being
    // processed; a stage that changes tokens further ahead must ask it of those too, or it
    // would reach into a switched-off region.
    bool IsSwitchedOff(const TToken& token) const {
        return token.FormatFlags.Intersects(DisableFlags);
    }

    // "<file> line <n>: " for messages about a token.
    std::string MessagePrefix(const TToken& token) const;
    // Reports a warning about a token to the log, to OnMessage and to OnWarning.
    void Warn(const TToken& token, const std::string& message);

  private:
    static constexpr std::uint32_t kBatchSize = 256;
    void PullBatch();
    std::array<TToken*, kBatchSize> pulled_{};
    std::uint32_t pulledHead_ = 0, pulledCount_ = 0;
};

// The tokens a processor has pulled but not yet handed on: a ring with O(1) operations at both
// ends and random access.
class TTokenBuffer {
  public:
    int Count() const { return static_cast<int>(count_); }
    bool Empty() const { return count_ == 0; }
    TToken* operator[](int i) const {
        return slots_[(head_ + static_cast<std::size_t>(i)) & mask_];
    }
    void PushBack(TToken* t);
    void PushFront(TToken* t);
    TToken* PopFront() {
        TToken* t = slots_[head_];
        head_ = (head_ + 1) & mask_;
        --count_;
        return t;
    }
    void Insert(int i, TToken* t);
    TToken* Erase(int i);
    void Clear() { head_ = count_ = 0; }

  private:
    void Grow();
    std::unique_ptr<TToken*[]> slots_;
    std::size_t capacity_ = 0, mask_ = 0, head_ = 0, count_ = 0;
};

class TBufferedTokenProcessor : public TTokenProcessor {
  public:
    ~TBufferedTokenProcessor() override;

    // Tokens still buffered belong to nobody else; they are freed.
    void ResetBuffer() override;

    // The tokens pulled and not handed on, whether moved into the buffer or not.
    int BufferCount() const { return Buffer.Count() + static_cast<int>(PulledAheadCount()); }

  protected:
    // A token inserted without context takes the context of the token after it.
    TToken* RetrieveToken() override {
        TToken* token = Buffer.Empty() ? PullFromSource() : Buffer.PopFront();
        if (!token->HasContext) TakeContextFromNext(token);
        return token;
    }

    // The token after a batch handed on in bulk, pulled into this stage's own batch.
    TToken* AheadOfBulk() { return BufferedToken(0); }
    // Pull until the buffer holds at least n tokens.
    void FillBuffer(int n);
    // The token at buffer position i (pulling as needed); null for a negative i. The positions
    // run on from the buffer into the tokens of the batch not taken yet.
    TToken* BufferedToken(int i) {
        if (i >= 0) {
            if (i < Buffer.Count()) return Buffer[i];
            const auto k = static_cast<std::uint32_t>(i - Buffer.Count());
            if (k < PulledAheadCount()) return PulledAhead(k);
        }
        return BufferedTokenPulling(i);
    }
    // Position of that very token among those buffered, or -1.
    int IndexOfBufferedToken(const TToken* token) const;
    // From position i on, skip tokens of the given types; returns the first other token.
    TToken* SkipTokensOfTypes(int& i, TTokenTypeSet types);
    TToken* NextSolidToken();
    TToken* NextSolidTokenAfter(const TToken* token);
    bool NextSolidIsSemicolon() { return NextSolidToken()->TokenType == ttSemicolon; }
    bool NextSolidWordIs(TWordType w) { return NextSolidToken()->WordType == w; }
    bool NextSolidTypeIs(TTokenType t) { return NextSolidToken()->TokenType == t; }
    void InsertBufferedToken(int i, TToken* token);
    void PushFrontToken(TToken* token) { Buffer.PushFront(token); }
    // Insert a line break before the first buffered token that is not white space.
    void InsertReturnAhead();
    // Remove the token at position i and free it.
    void DeleteBufferedToken(int i);

    TTokenBuffer Buffer;

  private:
    void TakeContextFromNext(TToken* token);
    // Moves tokens of the batch into the buffer until it holds n (or the batch is used up), so
    // that they can be edited there.
    void MoveIntoBuffer(int n);
    TToken* BufferedTokenPulling(int i);
};

}  // namespace qm
