#pragma once
// Section "SpecificWordCaps": words whose spelling is enforced wherever they occur.

#include <string>
#include <string_view>

#include "settings/SetBase.h"

namespace qm {

class TSetAnyWordCaps : public TSetBase {
  public:
    TSetAnyWordCaps() : TSetBase("SpecificWordCaps") {}

    bool Enabled = false;
    TStringList Words;  // sorted ignoring case

    // The built-in spellings, taken when the store holds no list.
    static const TStringList& DefaultWords();

    // Reads the keys; without a stored list adds the built-in words; then sorts.
    void ReadFromStream(TSettingsInput& input) override;
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }
    void KeyChanged(const TSettingKey& key) override;

    // False for an empty word.
    bool HasWord(std::string_view word) const;
    // The list's spelling of the word (the last entry equal to it ignoring case), or the word.
    std::string FixWord(std::string_view word) const;

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
