#include "rules/capitalisation/SpecificWordCaps.h"

#include <string>

#include "settings/Settings.h"

namespace qm {

bool TSpecificWordCaps::IsEnabled() const {
    return !Settings->Obfuscate().Enabled && Settings->SpecificWordCaps().Enabled;
}

void TSpecificWordCaps::BeforeRun() {
    TTokenProcessor::BeforeRun();
    ChangeCount = 0;
    LastChange.clear();
    Spellings.Clear();
    if (!Settings) return;
    // Of entries equal ignoring case the last one gives the spelling.
    for (const std::string& word : Settings->SpecificWordCaps().Words)
        if (!word.empty()) Spellings.Add(word, word, false);
}

void TSpecificWordCaps::AfterRun() {
    TTokenProcessor::AfterRun();
    if (!LogSink || ChangeCount <= 0) return;
    if (ChangeCount == 1) {
        LogSink->LogMessage("Specific word caps: One change was made: " + LastChange);
    } else {
        {
            std::string text = "Specific word caps: ";
            text += std::to_string(ChangeCount);
            text += " changes were made";
            LogSink->LogMessage(text);
        }
    }
}

bool TSpecificWordCaps::CanProcess(const TToken& token) const {
    return TextualTokens.Contains(token.TokenType);
}

TToken* TSpecificWordCaps::Process(TToken* token) {
    // A directive in its place and the type of a variable declaration follow the case
    // settings, not the list.
    if (token->IsDirectiveInContext()) return token;
    if (token->TokenType == ttBuiltInType && token->DeclarationSection == dsVar &&
        token->AfterColon)
        return token;
    const std::string* spelling = Spellings.Find(token->Text);
    if (!spelling || *spelling == token->Text) return token;
    LastChange = token->Text + " - " + *spelling;
    token->Text.assign(*spelling);
    ++ChangeCount;
    return token;
}

}  // namespace qm
