#pragma once
// The base of every settings section, and the key table each section describes itself with.
// The one table per section drives reading, writing and setting a key by name, so the three
// cannot drift apart.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "settings/SettingsStream.h"

namespace qm {

enum class TKeyKind : std::uint8_t { Boolean, Byte, Integer, String, List };

// One key of a section: its stored name, kind, default and the member it fills. Only the
// pointer that matches the kind is set.
struct TSettingKey {
    std::string_view Name;
    TKeyKind Kind = TKeyKind::Integer;
    std::int32_t Default = 0;      // Boolean (0 or 1), Byte, Integer
    std::string_view TextDefault;  // String
    std::int32_t MaxValue = 0;     // Byte: the largest value a key setter accepts
    bool* Bool = nullptr;
    std::uint8_t* Byte = nullptr;
    std::int32_t* Int = nullptr;
    std::string* Text = nullptr;
    TStringList* List = nullptr;
};

using TKeyTable = std::vector<TSettingKey>;

inline TSettingKey NewKey(std::string_view name, TKeyKind kind, std::int32_t def) {
    TSettingKey k;
    k.Name = name;
    k.Kind = kind;
    k.Default = def;
    return k;
}

inline TSettingKey KeyBool(std::string_view name, bool& field, bool def) {
    TSettingKey k = NewKey(name, TKeyKind::Boolean, def ? 1 : 0);
    k.Bool = &field;
    return k;
}

inline TSettingKey KeyByte(std::string_view name, std::uint8_t& field, std::uint8_t def) {
    TSettingKey k = NewKey(name, TKeyKind::Byte, def);
    k.MaxValue = 255;
    k.Byte = &field;
    return k;
}

// An enumeration stored as one byte; `last` is its largest member.
template <class E>
TSettingKey KeyEnum(std::string_view name, E& field, E def, E last) {
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::uint8_t>);
    TSettingKey k = NewKey(name, TKeyKind::Byte, static_cast<std::int32_t>(def));
    k.MaxValue = static_cast<std::int32_t>(last);
    // Byte access to a one-byte enumeration's object representation.
    k.Byte = reinterpret_cast<std::uint8_t*>(&field);
    return k;
}

inline TSettingKey KeyInt(std::string_view name, std::int32_t& field, std::int32_t def) {
    TSettingKey k = NewKey(name, TKeyKind::Integer, def);
    k.Int = &field;
    return k;
}

inline TSettingKey KeyString(std::string_view name, std::string& field, std::string_view def) {
    TSettingKey k = NewKey(name, TKeyKind::String, 0);
    k.TextDefault = def;
    k.Text = &field;
    return k;
}

inline TSettingKey KeyList(std::string_view name, TStringList& field) {
    TSettingKey k = NewKey(name, TKeyKind::List, 0);
    k.List = &field;
    return k;
}

class TSetBase {
  public:
    virtual ~TSetBase() = default;
    TSetBase(const TSetBase&) = delete;
    TSetBase& operator=(const TSetBase&) = delete;

    // The section's storage name.
    const std::string& SectionName() const { return sectionName_; }

    // Abstract: each section writes and reads its keys; these fail an assertion.
    virtual void WriteToStream(TSettingsOutput& output) const;
    virtual void ReadFromStream(TSettingsInput& input);

    // The section's keys with pointers into this object.
    TKeyTable Keys() { return KeyTable(); }
    // The same for reading only: nothing may be written through the const object's table.
    TKeyTable Keys() const { return const_cast<TSetBase*>(this)->KeyTable(); }

    // Called after a key was set by name, for sections that keep derived state.
    virtual void KeyChanged(const TSettingKey&) {}

  protected:
    explicit TSetBase(std::string sectionName) : sectionName_(std::move(sectionName)) {}

    virtual TKeyTable KeyTable() = 0;

    // Reads every key of the table with its default; returns the names of the lists that were
    // found stored.
    std::vector<std::string_view> ReadKeys(TSettingsInput& input);
    void WriteKeys(TSettingsOutput& output) const;

  private:
    std::string sectionName_;
};

// A key's value as text: numbers in decimal, lists joined with ",".
std::string KeyValueText(const TSettingKey& key);
// Sets a key from text: booleans 0, 1, true or false; bytes and integers a number (bytes and
// enumerations in their range); strings as given; lists comma-separated entries, trimmed,
// empty ones dropped. False with a one-line reason when the text does not fit the kind.
bool SetKeyFromText(const TSettingKey& key, std::string_view text, std::string& error);

// Position of the first entry equal to the text ignoring case, or -1.
int IndexOfText(const TStringList& list, std::string_view text);

// Sorts ignoring case; entries equal ignoring case keep their order.
void SortText(TStringList& list);

}  // namespace qm
