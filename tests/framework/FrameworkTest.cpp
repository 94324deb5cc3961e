/*
 * Tests for the token framework: an integer list used as a stack and score table, a ring buffer of
 * token pointers, a buffered processor that looks ahead, the filter deciding which tokens reach
 * Process, message prefixes, and pipelines that chain processors. TChain wires a string reader
 * into a tokeniser and one probe, while TProbeChain feeds the same tokeniser kind into a pipeline
 * of probes. Each Drain pulls tokens until the end-of-file token, appending their text and freeing
 * each one. TProbe re-exports protected look-ahead members and records every text its Process
 * receives, so a test can compare what reached Process with what came out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "framework/IntList.h"
#include "framework/Pipeline.h"
#include "platform/Assert.h"
#include "support/TokenStream.h"
#include "tokens/Reader.h"
#include "framework/Tokeniser.h"

namespace qm::test {
namespace {

TEST(IntList, StackAndScoreOperations) {
    TIntList l;
    // An empty list does not fail: IndexOfMax gives -1, and Peek and Pop both read as 0.
    EXPECT_EQ(l.IndexOfMax(), -1);
    EXPECT_EQ(l.Peek(), 0);
    EXPECT_EQ(l.Pop(), 0);
    for (int v : {5, 9, 9, 2})
        l.Add(v);
    // With 5, 9, 9, 2 the tie between the two 9s goes to the later index, 2.
    EXPECT_EQ(l.IndexOfMax(), 2);
    // Indexes 7 and -1 lie outside 0..3, and neither call changes a value: the sum stays 5+9+9+2 =
    // 25.
    l.AddAt(7, 100);
    l.AddAt(-1, 100);
    EXPECT_EQ(l.Get(0) + l.Get(1) + l.Get(2) + l.Get(3), 25);
    // AddAt adds to the stored value, so index 3 goes from 2 to 12 and becomes the maximum; Pop
    // then removes that last 12 and Peek reads the 9 below it.
    l.AddAt(3, 10);
    EXPECT_EQ(l.IndexOfMax(), 3);
    EXPECT_EQ(l.Pop(), 12);
    EXPECT_EQ(l.Peek(), 9);
    EXPECT_EQ(l.Count(), 3);
}

// Each operation is mirrored on a std::deque. Pushes outnumber removals, so the ring has to grow
// as well as wrap its start past either end.
TEST(TokenBuffer, RingKeepsOrderAcrossWrapAndGrowth) {
    std::vector<TToken> pool(100);
    TTokenBuffer b;
    std::deque<TToken*> model;
    // Mixed operations at both ends and in the middle, compared with a deque.
    for (int i = 0; i < 100; ++i) {
        TToken* t = &pool[static_cast<std::size_t>(i)];
        switch (i % 5) {
            case 0:
                b.PushBack(t);
                model.push_back(t);
                break;
            case 1:
                b.PushFront(t);
                model.push_front(t);
                break;
            case 2: {
                // Near the front, the middle and the back: each side of the ring moves.
                const int n = b.Count();
                // (i/5)%3 picks the place: 0 gives index 1 (or 0 while empty), 1 the middle, 2 the
                // end. With n = 4 that is 1, 2 or 4.
                const int at = (i / 5) % 3 == 0 ? std::min(1, n) : (i / 5) % 3 == 1 ? n / 2 : n;
                b.Insert(at, t);
                model.insert(model.begin() + at, t);
                break;
            }
            case 3:
                b.PushBack(t);
                model.push_back(t);
                break;
            case 4:
                EXPECT_EQ(b.PopFront(), model.front());
                model.pop_front();
                if (b.Count() > 3) {
                    // Erase alternates between index 2 and the second from the back, which
                    // exercises the shift toward either side.
                    const int at = (i / 5) % 2 == 0 ? 2 : b.Count() - 2;
                    EXPECT_EQ(b.Erase(at), model[static_cast<std::size_t>(at)]);
                    model.erase(model.begin() + at);
                }
                break;
        }
        // Every step compares the whole buffer, so ASSERT stops at the first divergence instead of
        // piling up errors.
        ASSERT_EQ(b.Count(), static_cast<int>(model.size()));
        for (int k = 0; k < b.Count(); ++k)
            ASSERT_EQ(b[k], model[static_cast<std::size_t>(k)]);
    }
}

// A processor that exposes the look-ahead operations and records what it was given.
class TProbe : public TBufferedTokenProcessor {
  public:
    using TBufferedTokenProcessor::BufferedToken;
    using TBufferedTokenProcessor::DeleteBufferedToken;
    using TBufferedTokenProcessor::InsertReturnAhead;
    using TBufferedTokenProcessor::MessagePrefix;
    using TBufferedTokenProcessor::NextSolidToken;
    using TBufferedTokenProcessor::NextSolidTokenAfter;
    using TBufferedTokenProcessor::Warn;
    std::vector<std::string> processed;

  protected:
    // Each token is passed on unchanged, so the probe only observes.
    TToken* Process(TToken* t) override {
        processed.push_back(t->Text);
        return t;
    }
};

struct TChain {
    TStringReader reader;
    TLog log;
    TTokeniser tokeniser;
    TProbe probe;
    // The wiring runs reader to tokeniser to probe, and UpdateEnabled has to come last for Process
    // to be called at all.
    explicit TChain(const std::string& text) {
        reader.SetText(text);
        tokeniser.SetReader(&reader);
        tokeniser.SetLog(&log);
        probe.SetSource(&tokeniser);
        probe.UpdateEnabled();
    }
    // The end-of-file token is freed and its text appended too, before the loop returns.
    std::string Drain() {
        std::string out;
        for (;;) {
            TToken* t = probe.GetNextToken();
            bool eof = t->TokenType == ttEOF;
            out += t->Text;
            FreeToken(t);
            if (eof) return out;
        }
    }
};

// Nothing is pulled before it is asked for; then a batch at a time (here the whole short text
// with its end-of-file token).
TEST(BufferedProcessor, LooksAheadLazily) {
    TChain c("a b;c");
    // Index -1 gives nullptr without pulling anything. Index 3 fills the buffer with all six
    // tokens: "a", blank, "b", ";", "c" and end of file.
    EXPECT_EQ(c.probe.BufferedToken(-1), nullptr);
    EXPECT_EQ(c.probe.BufferCount(), 0);
    EXPECT_EQ(c.probe.BufferedToken(3)->Text, ";");
    EXPECT_EQ(c.probe.BufferCount(), 6);
    EXPECT_EQ(c.probe.NextSolidToken()->Text, "a");
    // NextSolidToken skips the blank between "a" and "b".
    EXPECT_EQ(c.probe.NextSolidTokenAfter(c.probe.BufferedToken(0))->Text, "b");
    c.probe.DeleteBufferedToken(1);  // the blank
    // After the delete only five tokens remain buffered, so index 9 throws.
    EXPECT_THROW(c.probe.DeleteBufferedToken(9), EAssertionFailed);
    EXPECT_EQ(c.Drain(), "ab;c");
}

TEST(BufferedProcessor, InsertedTokensTakeTheContextOfTheNextToken) {
    TChain c("  x");
    // Give the buffered tokens a context, then insert a line break before "x".
    for (int i = 0; i < 2; ++i) {
        TToken* t = c.probe.BufferedToken(i);
        t->HasContext = true;
        t->SetNestingLevel(5);
        t->TokenIndex = i;
    }
    // The return goes in at index 1, before "x", and copies its HasContext and nesting level 5.
    c.probe.InsertReturnAhead();
    EXPECT_EQ(c.probe.BufferedToken(1)->TokenType, ttReturn);
    TToken* first = c.probe.GetNextToken();
    TToken* inserted = c.probe.GetNextToken();
    EXPECT_EQ(first->Text, "  ");
    EXPECT_TRUE(inserted->HasContext);
    EXPECT_EQ(inserted->NestingLevel(), 5);
    FreeToken(first);
    FreeToken(inserted);
    // Only "x" and the end-of-file token remain.
    EXPECT_EQ(c.Drain(), "x");
}

// Tokens stamped as format-off, as in asm, or with a TokenIndex below ResumeIndex are passed on
// but not processed. Here b, c and d (index 0 < 5) are skipped, while the blanks at 11, 13 and 15
// get through.
TEST(Processor, FilterDecidesWhichTokensReachProcess) {
    TChain c("a b c d");
    // Stamp by hand: b is in a format=off region, c is inside asm, d is before ResumeIndex.
    const char* names[] = {"a", " ", "b", " ", "c", " ", "d"};
    for (int i = 0; i < 7; ++i) {
        TToken* t = c.probe.BufferedToken(i);
        ASSERT_EQ(t->Text, names[i]);
        t->HasContext = true;
        t->TokenIndex = i == 6 ? 0 : 10 + i;
    }
    c.probe.BufferedToken(2)->FormatFlags = {TFormatFlag::format};
    c.probe.BufferedToken(4)->InAsm = true;
    c.probe.ResumeIndex = 5;
    c.Drain();
    EXPECT_EQ(c.probe.processed, (std::vector<std::string>{"a", " ", " ", " "}));
}

TEST(Processor, DisabledRuleStartsOnlyAfterUpdate) {
    TChain c("a");
    // Cleared after the constructor's UpdateEnabled, the flag keeps every token from Process,
    // though Drain still passes them on.
    c.probe.RuleEnabled = false;
    c.Drain();
    EXPECT_TRUE(c.probe.processed.empty());
}

TEST(Processor, MessagePrefixAndWarnings) {
    TChain c("x");
    std::vector<std::string> messages;
    c.probe.SetFileNameGetter([] { return std::string("/src/dir/Unit1.pas"); });
    c.probe.SetOnMessage([&](const std::string& m) { messages.push_back(m); });
    TToken t;
    t.LineNumber = 0;
    EXPECT_EQ(c.probe.MessagePrefix(t), "Unit1.pas");
    t.LineNumber = 12;
    EXPECT_EQ(c.probe.MessagePrefix(t), "Unit1.pas line 12: ");
    // Warn puts the prefix before the text and hands the result to the OnMessage callback.
    c.probe.Warn(t, "Real type used");
    EXPECT_EQ(messages, (std::vector<std::string>{"Unit1.pas line 12: Real type used"}));
}

// The text "a b" through a pipeline of probes.
struct TProbeChain {
    explicit TProbeChain(int probeCount) {
        reader.SetText("a b");
        tokeniser.SetReader(&reader);
        tokeniser.SetLog(&log);
        for (int i = 0; i < probeCount; ++i) {
            // The pipeline owns each probe; the raw pointers kept in probes stay valid only while
            // it lives.
            auto probe = std::make_unique<TProbe>();
            probes.push_back(probe.get());
            pipeline.AddProcessor(std::move(probe));
        }
    }
    // Every token's text, up to the end of the file.
    std::string Drain() {
        std::string out;
        for (;;) {
            TToken* t = pipeline.GetNextToken();
            const bool eof = t->TokenType == ttEOF;
            out += t->Text;
            FreeToken(t);
            if (eof) return out;
        }
    }
    TStringReader reader;
    TLog log;
    TTokeniser tokeniser;
    TPipeline pipeline;
    std::vector<TProbe*> probes;
};

TEST(Pipeline, ChainsProcessorsInOrder) {
    // A pipeline with no processors has nothing to pull from and throws.
    EXPECT_THROW(TPipeline().GetNextToken(), EAssertionFailed);
    TProbeChain c(2);
    TProbe* p1 = c.probes[0];
    TProbe* p2 = c.probes[1];
    // SetSource links the first probe to the tokeniser and each later one to the probe before it.
    c.pipeline.SetSource(&c.tokeniser);
    EXPECT_EQ(p1->Source, &c.tokeniser);
    EXPECT_EQ(p2->Source, p1);
    c.pipeline.SetLog(&c.log);
    EXPECT_EQ(p2->LogSink, &c.log);
    c.pipeline.UpdateEnabledAll();
    // Only the processors are switched on; the pipeline's own flag stays false.
    EXPECT_FALSE(c.pipeline.RuleEnabled);
    EXPECT_TRUE(p1->RuleEnabled && p2->RuleEnabled);
    EXPECT_EQ(c.Drain(), "a b");
    EXPECT_EQ(p1->processed, p2->processed);
}

TEST(Pipeline, RemovedProcessorsLeaveTheChain) {
    TProbeChain c(3);
    c.pipeline.SetSource(&c.tokeniser);
    TProbe* middle = c.probes[1];
    // Removing the middle probe relinks the third to the first.
    c.pipeline.RemoveProcessors([&](const TTokenProcessor& p) { return &p == middle; });
    ASSERT_EQ(c.pipeline.ProcessorCount(), 2);
    EXPECT_EQ(c.probes[2]->Source, c.probes[0]);
    c.pipeline.UpdateEnabledAll();
    EXPECT_EQ(c.Drain(), "a b");
    EXPECT_EQ(c.probes[0]->processed, c.probes[2]->processed);
}

TEST(TokenSource, UnimplementedRetrieveNamesTheClass) {
    class TNothing : public TTokenSource {};
    TNothing n;
    try {
        // The base class has no RetrieveToken of its own; the error names the subclass that lacks
        // it.
        n.GetNextToken();
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with(
            "TTokenSource.RetrieveToken not overriden inTNothing (TokenSource, line "))
            << e.what();
    }
}

}  // namespace
}  // namespace qm::test
