/*
 * Implements the pull protocol: GetNextToken runs RetrieveToken and then ProcessToken, and
 * processors take tokens from their source through a fixed batch array of 256 slots. A buffered
 * processor keeps tokens it has pulled but not handed on in a power-of-two ring for look-ahead.
 * Its positions run from the ring on into the untaken part of the batch, and tokens move into the
 * ring only when an insert or delete needs them there. ResetBuffer frees whatever was pulled but
 * not handed on.
 */
#include "framework/TokenSource.h"

#include "platform/Assert.h"
#include "platform/ClassName.h"
#include "tokens/StringHelpers.h"

namespace qm {

TToken* TTokenSource::GetNextToken() {
    TToken* token = RetrieveToken();
    QM_ASSERT(token, "Null token retrieved");
    token = ProcessToken(token);
    QM_ASSERT(token, "Null token processed");
    return token;
}

// The returned count includes the end-of-file token itself; for example, with max 256 and the end
// of file as the tenth token, ten tokens are filled and 10 is returned.
std::uint32_t TTokenSource::GetNextTokens(TToken** out, std::uint32_t max) {
    std::uint32_t n = 0;
    while (n < max) {
        TToken* token = GetNextToken();
        out[n++] = token;
        if (token->TokenType == ttEOF) break;
    }
    return n;
}

TToken* TTokenSource::RetrieveToken() {
    AssertFail("TTokenSource.RetrieveToken not overriden in" + ClassNameOf(typeid(*this)));
}

void TTokenProcessor::PullBatch() {
    QM_ASSERT(Source, "No source");
    // Empty before the pull: when a unit fails while the batch is filling, ResetBuffer must
    // find none of the tokens already handed on (freeing them twice would give one token to
    // two owners in the next unit).
    pulledHead_ = pulledCount_ = 0;
    // Never past the end of the unit: what follows it belongs to nobody yet.
    pulledCount_ = PullsInBatches ? Source->GetNextTokens(pulled_.data(), kBatchSize)
                                  : (pulled_[0] = Source->GetNextToken(), 1);
    QM_ASSERT(pulledCount_ > 0 && pulled_[pulledCount_ - 1], "Null token from source");
}

// Only the untaken slots, from pulledHead_ up to pulledCount_, are freed; tokens already handed on
// belong to later stages.
void TTokenProcessor::ResetBuffer() {
    while (pulledHead_ < pulledCount_)
        FreeToken(pulled_[pulledHead_++]);
    pulledHead_ = pulledCount_ = 0;
}

// Each test hands the token on unchanged, and Process is reached only when all of them pass; a
// null token also passes through untouched.
TToken* TTokenProcessor::ProcessToken(TToken* token) {
    if (!RuleEnabled || !token) return token;
    if (IsSwitchedOff(*token)) return token;
    if (token->TokenIndex < ResumeIndex) return token;
    if (!CanProcess(*token)) return token;
    if (token->InAsm && !ProcessesAsm) return token;
    return Process(token);
}

std::string TTokenProcessor::MessagePrefix(const TToken& token) const {
    std::string prefix(ExtractFileName(CurrentFileName()));
    if (token.LineNumber > 0) {
        prefix += " line ";
        prefix += std::to_string(token.LineNumber);
        prefix += ": ";
    }
    return prefix;
}

void TTokenProcessor::Warn(const TToken& token, const std::string& message) {
    std::string text = MessagePrefix(token) + message;
    if (LogSink) LogSink->LogWarning(text);
    if (OnMessage) OnMessage(text);
    if (OnWarning) OnWarning(token.SourceLine, message);
}

void TTokenBuffer::Grow() {
    // Capacity starts at 16 and doubles, so it stays a power of two and mask_ can replace a
    // modulo. For example, capacity 16 with head 14 and count 16 copies old slots 14, 15, 0…13
    // into new slots 0…15, with capacity 32 and head 0.
    std::size_t capacity = capacity_ ? capacity_ * 2 : 16;
    auto slots = std::make_unique<TToken*[]>(capacity);
    for (std::size_t i = 0; i < count_; ++i)
        slots[i] = slots_[(head_ + i) & mask_];
    slots_ = std::move(slots);
    capacity_ = capacity;
    mask_ = capacity - 1;
    head_ = 0;
}

void TTokenBuffer::PushBack(TToken* t) {
    if (count_ == capacity_) Grow();
    slots_[(head_ + count_) & mask_] = t;
    ++count_;
}

void TTokenBuffer::PushFront(TToken* t) {
    if (count_ == capacity_) Grow();
    // Adding capacity_ before subtracting one keeps the unsigned head from wrapping below zero;
    // with head 0 and capacity 16 it becomes 15.
    head_ = (head_ + capacity_ - 1) & mask_;
    slots_[head_] = t;
    ++count_;
}

// Insert and Erase move whichever side of the position is shorter, so that edits near either
// end of a long look-ahead cost little.
void TTokenBuffer::Insert(int i, TToken* t) {
    std::size_t pos = static_cast<std::size_t>(i);
    if (pos == 0) return PushFront(t);
    if (pos >= count_) return PushBack(t);
    if (count_ == capacity_) Grow();
    // For example, with count 10, inserting at pos 3 shifts the 3 tokens in front, while inserting
    // at pos 7 shifts the 3 tokens from 7 to 9 one place back.
    if (pos < count_ / 2) {
        // The head moves one place to the front, and the tokens before pos with it.
        head_ = (head_ + capacity_ - 1) & mask_;
        for (std::size_t k = 0; k < pos; ++k)
            slots_[(head_ + k) & mask_] = slots_[(head_ + k + 1) & mask_];
    } else {
        for (std::size_t k = count_; k > pos; --k)
            slots_[(head_ + k) & mask_] = slots_[(head_ + k - 1) & mask_];
    }
    slots_[(head_ + pos) & mask_] = t;
    ++count_;
}

TToken* TTokenBuffer::Erase(int i) {
    std::size_t pos = static_cast<std::size_t>(i);
    if (pos == 0) return PopFront();
    TToken* t = slots_[(head_ + pos) & mask_];
    // The tokens in front of pos slide one place toward it, overwriting the erased slot, and then
    // the head advances past the freed first slot.
    if (pos < count_ / 2) {
        for (std::size_t k = pos; k > 0; --k)
            slots_[(head_ + k) & mask_] = slots_[(head_ + k - 1) & mask_];
        head_ = (head_ + 1) & mask_;
    } else {
        for (std::size_t k = pos; k + 1 < count_; ++k)
            slots_[(head_ + k) & mask_] = slots_[(head_ + k + 1) & mask_];
    }
    --count_;
    return t;
}

TBufferedTokenProcessor::~TBufferedTokenProcessor() {
    ResetBuffer();
}

void TBufferedTokenProcessor::ResetBuffer() {
    while (!Buffer.Empty())
        FreeToken(Buffer.PopFront());
    TTokenProcessor::ResetBuffer();
}

void TBufferedTokenProcessor::TakeContextFromNext(TToken* token) {
    // Position 0 is pulled if nothing is buffered, so the look-ahead itself may fetch a new batch.
    TToken* next = BufferedToken(0);
    if (next->HasContext) token->CopyContextFrom(*next);
}

void TBufferedTokenProcessor::FillBuffer(int n) {
    while (Buffer.Count() < n)
        Buffer.PushBack(PullFromSource());
}

TToken* TBufferedTokenProcessor::BufferedTokenPulling(int i) {
    if (i < 0) return nullptr;
    FillBuffer(i + 1);
    return Buffer[i];
}

int TBufferedTokenProcessor::IndexOfBufferedToken(const TToken* token) const {
    for (int i = 0; i < Buffer.Count(); ++i)
        if (Buffer[i] == token) return i;
    // Positions past the ring continue into the batch, matching the numbering used by
    // BufferedToken.
    for (std::uint32_t k = 0; k < PulledAheadCount(); ++k)
        if (PulledAhead(k) == token) return Buffer.Count() + static_cast<int>(k);
    return -1;
}

void TBufferedTokenProcessor::MoveIntoBuffer(int n) {
    // Stops when the batch runs out, so it never triggers PullBatch; a position beyond the pulled
    // tokens stays unmoved.
    while (Buffer.Count() < n && PulledAheadCount() > 0)
        Buffer.PushBack(PullFromSource());
}

TToken* TBufferedTokenProcessor::SkipTokensOfTypes(int& i, TTokenTypeSet types) {
    TToken* t = BufferedToken(i);
    while (types.Contains(t->TokenType))
        t = BufferedToken(++i);
    return t;
}

TToken* TBufferedTokenProcessor::NextSolidToken() {
    int i = 0;
    return SkipTokensOfTypes(i, NotSolidTokens);
}

TToken* TBufferedTokenProcessor::NextSolidTokenAfter(const TToken* token) {
    // A token that is not found gives -1, so the scan starts at position 0.
    int i = IndexOfBufferedToken(token) + 1;  // 0 when not buffered
    return SkipTokensOfTypes(i, NotSolidTokens);
}

void TBufferedTokenProcessor::InsertBufferedToken(int i, TToken* token) {
    // Moving the tokens before i into the ring first places the insertion after them, rather than
    // ahead of batch tokens still outside the ring.
    MoveIntoBuffer(i);
    Buffer.Insert(i, token);
}

void TBufferedTokenProcessor::InsertReturnAhead() {
    int i = 0;
    SkipTokensOfTypes(i, TTokenTypeSet{ttWhiteSpace});
    InsertBufferedToken(i, NewReturnToken());
}

void TBufferedTokenProcessor::DeleteBufferedToken(int i) {
    // i + 1 tokens are needed so that position i itself is in the ring; the assert fires when i
    // lies past every pulled token, since nothing new is pulled here.
    MoveIntoBuffer(i + 1);
    QM_ASSERT(i >= 0 && i < Buffer.Count(), "DeleteBufferedToken: index out of range");
    FreeToken(Buffer.Erase(i));
}

}  // namespace qm
