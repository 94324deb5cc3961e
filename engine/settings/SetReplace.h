#pragma once
// Section "Replace": word-for-word replacements, each entry "find;replacement".

#include <string>
#include <string_view>
#include <utility>

#include "settings/SetBase.h"

namespace qm {

class TSetReplace : public TSetBase {
  public:
    TSetReplace() : TSetBase("Replace") {}

    bool Enabled = false;
    TStringList Words;
    // Derived from Words by BuildReplaceLists: entry i of ReplaceWords replaces entry i of
    // FindWords.
    TStringList FindWords;
    TStringList ReplaceWords;

    // Reads the keys, then builds the derived lists.
    void ReadFromStream(TSettingsInput& input) override;
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }
    void KeyChanged(const TSettingKey& key) override;

    // The text before the first ";" and the text after it, each trimmed of blanks and control
    // characters; both empty when there is no ";".
    static std::pair<std::string, std::string> SplitWord(std::string_view entry);
    // Rebuilds FindWords and ReplaceWords from the entries of Words with both halves non-empty.
    void BuildReplaceLists();
    bool HasWord(std::string_view word) const;
    // The replacement of the first matching find word, or the word itself.
    std::string ReplacementFor(std::string_view word) const;

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
