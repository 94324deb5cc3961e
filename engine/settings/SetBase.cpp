/*
 * Walks a section's key table to read, write, print and set keys, so each section only declares
 * its table and members. ReadKeys and WriteKeys loop over the table from Keys() and switch on each
 * key's kind to reach the one pointer that kind fills. KeyValueText and SetKeyFromText do the same
 * for a single key as text. The default stream methods only fail an assertion, so every section
 * must override both.
 */
#include "settings/SetBase.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/CharClass.h"
#include "platform/ClassName.h"
#include "platform/RegIniFile.h"

namespace qm {

// Reached only when a section does not override it; typeid of *this puts the dynamic class in the
// message, as ReadFromStream below also does.
void TSetBase::WriteToStream(TSettingsOutput&) const {
    QM_ASSERT(false,
              "Class " + ClassNameOf(typeid(*this)) + " must override TSetBase.WriteToStream");
}

void TSetBase::ReadFromStream(TSettingsInput&) {
    QM_ASSERT(false,
              "Class " + ClassNameOf(typeid(*this)) + " must override TSetBase.ReadFromStream");
}

// Each key's member gets the stored value or its default. A list's name is collected only when
// GetValue reports it stored, so a section can put in built-in entries for lists that were not
// found.
std::vector<std::string_view> TSetBase::ReadKeys(TSettingsInput& input) {
    std::vector<std::string_view> storedLists;
    for (const TSettingKey& key : Keys()) {
        switch (key.Kind) {
            case TKeyKind::Boolean:
                *key.Bool = input.GetValue(key.Name, key.Default != 0);
                break;
            // Reading checks only the byte range, not key.MaxValue: a stored 300 takes the
            // default, while a stored 200 is kept even for an enumeration key.
            case TKeyKind::Byte: {
                // A number that does not fit the one-byte field is as unusable as one that
                // does not fit 32 bits: it takes the default.
                std::int32_t v = input.GetValue(key.Name, key.Default);
                *key.Byte = static_cast<std::uint8_t>(v >= 0 && v <= 255 ? v : key.Default);
                break;
            }
            case TKeyKind::Integer:
                *key.Int = input.GetValue(key.Name, key.Default);
                break;
            case TKeyKind::String:
                *key.Text = input.GetValue(key.Name, key.TextDefault);
                break;
            case TKeyKind::List:
                if (input.GetValue(key.Name, *key.List)) storedLists.push_back(key.Name);
                break;
        }
    }
    return storedLists;
}

// Writes the keys in table order inside one section; bytes and enumerations go out as integers,
// the form ReadKeys reads back.
void TSetBase::WriteKeys(TSettingsOutput& output) const {
    output.BeginSection(SectionName());
    for (const TSettingKey& key : Keys()) {
        switch (key.Kind) {
            case TKeyKind::Boolean:
                output.WriteBoolean(key.Name, *key.Bool);
                break;
            case TKeyKind::Byte:
                output.WriteInteger(key.Name, *key.Byte);
                break;
            case TKeyKind::Integer:
                output.WriteInteger(key.Name, *key.Int);
                break;
            case TKeyKind::String:
                output.WriteString(key.Name, *key.Text);
                break;
            case TKeyKind::List:
                output.WriteList(key.Name, *key.List);
                break;
        }
    }
    output.EndSection();
}

// Example: a list of "pas" and "pp" gives "pas,pp", and an empty list gives an empty string;
// entries are joined as they are, with no escaping.
std::string KeyValueText(const TSettingKey& key) {
    switch (key.Kind) {
        case TKeyKind::Boolean:
            return *key.Bool ? "1" : "0";
        case TKeyKind::Byte:
            return std::to_string(*key.Byte);
        case TKeyKind::Integer:
            return std::to_string(*key.Int);
        case TKeyKind::String:
            return *key.Text;
        case TKeyKind::List: {
            std::string joined;
            for (const std::string& entry : *key.List) {
                if (!joined.empty()) joined += ',';
                joined += entry;
            }
            return joined;
        }
    }
    return {};
}

namespace {

// Used for list entries, so an entry of blanks alone trims to empty and is dropped.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || IsControl(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || IsControl(s.back())))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// On failure the member keeps its value and error holds the reason; a list is cleared first and
// never fails.
bool SetKeyFromText(const TSettingKey& key, std::string_view text, std::string& error) {
    std::string name(key.Name);
    switch (key.Kind) {
        case TKeyKind::Boolean:
            // "1" and "0" match exactly and the words ignoring case, so "TRUE" sets true and "yes"
            // fails.
            if (text == "1" || SameText(text, "true")) {
                *key.Bool = true;
            } else if (text == "0" || SameText(text, "false")) {
                *key.Bool = false;
            } else {
                error = name + " expects 0, 1, true or false, not '" + std::string(text) + "'";
                return false;
            }
            return true;
        case TKeyKind::Byte: {
            std::int32_t v = 0;
            // The bound is key.MaxValue, not 255: for an enumeration key whose last member is
            // wcLeave (3), "4" is refused though it fits a byte.
            if (!TryParseRegInteger(text, v) || v < 0 || v > key.MaxValue) {
                error = name + " expects a number from 0 to " + std::to_string(key.MaxValue) +
                        ", not '" + std::string(text) + "'";
                return false;
            }
            *key.Byte = static_cast<std::uint8_t>(v);
            return true;
        }
        case TKeyKind::Integer: {
            std::int32_t v = 0;
            if (!TryParseRegInteger(text, v)) {
                error = name + " expects a 32-bit integer, not '" + std::string(text) + "'";
                return false;
            }
            *key.Int = v;
            return true;
        }
        case TKeyKind::String:
            *key.Text = text;
            return true;
        case TKeyKind::List: {
            // Example: " pas, ,pp," gives "pas" and "pp". Running while start <= size visits the
            // empty piece after a final comma. After the last piece start becomes size + 1, which
            // ends the loop.
            key.List->clear();
            std::size_t start = 0;
            while (start <= text.size()) {
                std::size_t end = text.find(',', start);
                if (end == std::string_view::npos) end = text.size();
                std::string_view entry = TrimBlanks(text.substr(start, end - start));
                if (!entry.empty()) key.List->emplace_back(entry);
                start = end + 1;
            }
            return true;
        }
    }
    return false;
}

// Linear scan where the first match wins, so later entries that differ only in case are never
// found.
int IndexOfText(const TStringList& list, std::string_view text) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (SameText(list[i], text)) return static_cast<int>(i);
    return -1;
}

// stable_sort keeps the written order of entries that CompareText ranks equal, such as "Foo" and
// "FOO".
void SortText(TStringList& list) {
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return CompareText(a, b) < 0;
    });
}

}  // namespace qm
