/*
 * Checks that the tokeniser neither drops nor adds bytes. Each corpus file with one of four
 * extensions is tokenised on worker threads, the token texts are joined, including the end-of-file
 * token's text, and the result is compared with the file; a mismatch reports the offset of the
 * first differing byte. The test is skipped when no files are found, expects more than 9000 files
 * otherwise, and records the file and byte counts as test properties.
 */
#include <gtest/gtest.h>

#include "framework/Log.h"
#include "support/Corpus.h"
#include "tokens/FileReader.h"
#include "tokens/Reader.h"
#include "framework/Tokeniser.h"

namespace qm::test {
namespace {

// Every corpus file, cut into tokens and joined again, gives back its exact bytes.
TEST(Corpus, EveryFileRoundTripsThroughTheTokeniser) {
    auto files = CorpusFiles({".pas", ".pp", ".inc", ".dpr"});
    if (files.empty()) GTEST_SKIP() << "corpus not installed";
    // Atomic because the lambda runs on several threads at once.
    std::atomic<std::size_t> bytes{0};
    auto failures = ForEachFileInParallel(files, [&](const std::string& file) -> std::string {
        std::string text = ReadWholeFile(file);
        // Empty files pass at once and add nothing to the byte count.
        if (text.empty()) return "";
        bytes += text.size();
        TStringReader reader;
        reader.SetText(text);
        TLog log;
        TTokeniser tokeniser;
        tokeniser.SetReader(&reader);
        tokeniser.SetLog(&log);
        std::string joined;
        joined.reserve(text.size());
        for (;;) {
            TToken* t = tokeniser.GetNextToken();
            bool eof = t->TokenType == ttEOF;
            // The end-of-file token's text is appended before the loop ends, so it is part of the
            // comparison.
            joined += t->Text;
            FreeToken(t);
            if (eof) break;
        }
        if (joined == text) return "";
        std::size_t at =
            std::mismatch(joined.begin(), joined.end(), text.begin()).first - joined.begin();
        return "differs at byte " + std::to_string(at);
    });
    EXPECT_TRUE(failures.empty()) << failures.size() << " files, first: " << failures.front();
    EXPECT_GT(files.size(), 9000u);
    RecordProperty("files", static_cast<int>(files.size()));
    RecordProperty("bytes", static_cast<int>(bytes.load()));
}

}  // namespace
}  // namespace qm::test
