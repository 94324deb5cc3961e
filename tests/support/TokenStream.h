#pragma once
// Runs source text through the tokeniser and, optionally, the token context, and collects the
// tokens as plain values so tests can look at every field.

#include <string>
#include <vector>

#include "framework/TokenSource.h"
#include "tokens/Token.h"

namespace qm::test {

struct TTokenValue {
    TTokenType Type;
    std::string Text;
};

// Token types and texts, without the final end-of-file token.
std::vector<TTokenValue> Tokenise(const std::string& source);

// Copies of every token after the given processors (the first pulls from the tokeniser),
// without the final end-of-file token.
// Settings default to all defaults.
std::vector<TToken> RunChain(const std::string& source,
                             std::vector<std::unique_ptr<TTokenProcessor>> processors,
                             const TSettings* settings = nullptr);

// Copies of every token after the token context.
std::vector<TToken> ContextTokens(const std::string& source);

// The n-th (from 0) token whose text equals the given text, ignoring case.
const TToken& Find(const std::vector<TToken>& tokens, const std::string& text, int n = 0);

std::string Escaped(const std::string& text);

}  // namespace qm::test
