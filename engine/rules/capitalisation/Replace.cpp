/*
 * Rewrites word tokens whose text matches a find word, ignoring case, into the paired replacement,
 * then logs the number of changes after the run.
 */
#include "rules/capitalisation/Replace.h"

#include <algorithm>
#include <string>

#include "settings/Settings.h"

namespace qm {

bool TReplace::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->Replace().Enabled;
}

void TReplace::BeforeRun() {
    TTokenProcessor::BeforeRun();
    // The table is rebuilt at the start of each run from the current settings.
    Replacements.Clear();
    if (!Settings) return;
    const TSetReplace& replace = Settings->Replace();
    // Lists of unequal length are paired by index up to the shorter one, e.g. three find words and
    // two replacements give two pairs.
    const std::size_t n = std::min(replace.FindWords.size(), replace.ReplaceWords.size());
    for (std::size_t i = 0; i < n; ++i)
        Replacements.Add(replace.FindWords[i], replace.ReplaceWords[i], true);
}

void TReplace::AfterRun() {
    TTokenProcessor::AfterRun();
    if (LogSink && ChangeCount > 0) {
        std::string text = "Replace: ";
        text += std::to_string(ChangeCount);
        text += " changes were made";
        LogSink->LogMessage(text);
    }
}

TToken* TReplace::Process(TToken* token) {
    if (token->Text.empty()) return token;
    const std::string* replacement = Replacements.Find(token->Text);
    if (!replacement) return token;
    token->Text.assign(*replacement);
    ++ChangeCount;
    return token;
}

}  // namespace qm
