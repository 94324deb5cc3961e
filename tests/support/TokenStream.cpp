/*
 * Test helpers that run in-memory text through a fresh tokeniser, either alone or behind a
 * pipeline of processors, and copy the tokens out as values. Each run builds its own string
 * reader, log and tokeniser, pulls tokens until the end-of-file token, and returns everything
 * before it. Each pulled token is released with FreeToken once its fields are copied, so callers
 * never hold engine-owned pointers. Find and Escaped support assertions by picking a token by text
 * and making control characters visible.
 */
#include "support/TokenStream.h"

#include <stdexcept>

#include "framework/Pipeline.h"
#include "framework/TokenContext.h"
#include "platform/CharClass.h"
#include "settings/Settings.h"
#include "tokens/Reader.h"
#include "framework/Tokeniser.h"

namespace qm::test {

std::vector<TTokenValue> Tokenise(const std::string& source) {
    TStringReader reader;
    reader.SetText(source);
    TLog log;
    TTokeniser tokeniser;
    tokeniser.SetReader(&reader);
    tokeniser.SetLog(&log);
    std::vector<TTokenValue> out;
    for (;;) {
        TToken* t = tokeniser.GetNextToken();
        // The end-of-file test is taken before FreeToken, since the token must not be read after
        // it is released.
        bool eof = t->TokenType == ttEOF;
        if (!eof) out.push_back({t->TokenType, t->Text});
        FreeToken(t);
        if (eof) break;
    }
    return out;
}

std::vector<TToken> RunChain(const std::string& source,
                             std::vector<std::unique_ptr<TTokenProcessor>> processors,
                             const TSettings* settings) {
    // Built once and shared by every call; it is used only when the caller passes no settings.
    static const std::unique_ptr<TSettings> defaults = TSettings::Defaults();
    TStringReader reader;
    reader.SetText(source);
    TLog log;
    TTokeniser tokeniser;
    tokeniser.SetReader(&reader);
    tokeniser.SetLog(&log);
    TPipeline pipeline;
    pipeline.SetSource(&tokeniser);
    for (auto& p : processors)
        pipeline.AddProcessor(std::move(p));
    pipeline.SetLog(&log);
    pipeline.SetSettings(settings ? settings : defaults.get());
    // Settings are set before enabling and BeforeUnit runs before the first pull; AfterUnit
    // follows the end-of-file token.
    pipeline.UpdateEnabledAll();
    pipeline.BeforeUnit();
    std::vector<TToken> out;
    for (;;) {
        TToken* t = pipeline.GetNextToken();
        bool eof = t->TokenType == ttEOF;
        // Copies the whole token, including the context fields the processors filled in.
        if (!eof) out.push_back(*t);
        FreeToken(t);
        if (eof) break;
    }
    pipeline.AfterUnit();
    return out;
}

std::vector<TToken> ContextTokens(const std::string& source) {
    std::vector<std::unique_ptr<TTokenProcessor>> chain;
    chain.push_back(std::make_unique<TTokenContext>());
    return RunChain(source, std::move(chain));
}

const TToken& Find(const std::vector<TToken>& tokens, const std::string& text, int n) {
    for (const TToken& t : tokens)
        if (SameText(t.Text, text) && n-- == 0) return t;
    throw std::out_of_range("no token " + text);
}

std::string Escaped(const std::string& text) {
    std::string r;
    // Read as unsigned so bytes from 128 up stay positive, miss the c < 32 test and pass through
    // unchanged.
    for (unsigned char c : text) {
        if (c == '\r')
            r += "\\r";
        else if (c == '\n')
            r += "\\n";
        else if (c == '\t')
            r += "\\t";
        else if (c < 32 || c == 127) {
            char buf[8];
            // For example, byte 7 becomes the four characters \x07.
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            r += buf;
        } else
            r += static_cast<char>(c);
    }
    return r;
}

}  // namespace qm::test
