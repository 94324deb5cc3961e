#pragma once
// The per-user settings store and the INI-style view the settings are read through.
//
// The store stands in for the HKEY_CURRENT_USER hive: a text file in the format the registry
// editor exports keys in (.reg), so a user can write one by hand or bring an export along. It is
// only ever read. Key and value names compare ignoring case, as in the registry.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Registry value types, numbered as the export format writes them in "hex(N):".
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

struct TRegValue {
    std::string Name;  // as written in the store
    std::uint32_t Type = kRegSz;
    std::string Text;      // string types only: the text in UTF-8, up to its first NUL
    bool HasData = false;  // false for a value stored without any data bytes
    int Line = 0;          // line of the store file that set it
};

class TRegStore {
  public:
    // An empty registry.
    TRegStore() = default;

    // Reads a store file. A file that does not exist is an empty registry; one that cannot be
    // read or understood raises EQuillmarkError naming the file and the line.
    static TRegStore LoadFile(const std::string& path);
    // Parses store text (raw file bytes); `origin` names it in error messages.
    static TRegStore Parse(std::string_view bytes, std::string origin);

    const std::string& Origin() const { return origin_; }
    // Paths are relative to HKEY_CURRENT_USER; a leading "\" is allowed, case is ignored.
    bool KeyExists(std::string_view keyPath) const;
    const TRegValue* FindValue(std::string_view keyPath, std::string_view name) const;
    // The names of the values in a key, as written; empty for a missing key.
    std::vector<std::string> ValueNames(std::string_view keyPath) const;
    // " (<origin>, line <n>)", for error messages about what a store line holds.
    std::string Where(int line) const;

  private:
    std::string origin_;
    // Folded key path -> folded value name -> value.
    std::map<std::string, std::map<std::string, TRegValue>> keys_;

    friend class TRegParser;
};

// The registry class's INI view over one opened key: a section is a sub-key of it, an ident a
// value in that sub-key. Reads never change the store; a missing sub-key or value gives the
// default. Reading a value whose type is not a string type raises
// "Invalid data type for '<ident>'", unless the value holds no data at all.
class TRegIniFile {
  public:
    // Opens keyPath under HKEY_CURRENT_USER. The store must outlive this object.
    TRegIniFile(const TRegStore& store, std::string_view keyPath);

    const std::string& KeyPath() const { return key_; }
    bool ValueExists(std::string_view section, std::string_view ident) const;
    // The names of the values in a section (the registry view's ReadSection).
    std::vector<std::string> ReadSection(std::string_view section) const;
    std::string ReadString(std::string_view section, std::string_view ident,
                           std::string_view def) const;
    // Text that is not an integer (see TryParseRegInteger) gives the default.
    std::int32_t ReadInteger(std::string_view section, std::string_view ident,
                             std::int32_t def) const;
    // Read as an integer with the default 1 or 0; any value other than 0 is true.
    bool ReadBool(std::string_view section, std::string_view ident, bool def) const;

  private:
    std::string SectionPath(std::string_view section) const;
    const TRegValue* Find(std::string_view section, std::string_view ident) const;

    const TRegStore* store_;
    std::string key_;
};

// Integer text as the registry view accepts it: optional leading blanks, an optional sign, then
// decimal digits, or hexadecimal digits after "$", "0x" or "x". Nothing may follow, and the
// value must lie in the 32-bit signed range.
bool TryParseRegInteger(std::string_view text, std::int32_t& value);

// Conversions used for the export format's UTF-16LE data. Invalid UTF-8 bytes are taken as
// Latin-1 characters; invalid UTF-16 (a lone surrogate) makes Utf16LeToUtf8 return false.
std::string Utf8ToUtf16Le(std::string_view utf8);
bool Utf16LeToUtf8(std::string_view utf16le, std::string& utf8);

}  // namespace qm
