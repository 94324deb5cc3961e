#pragma once
// Settings sources and outputs: what a section reads its keys from and writes them to.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

using TStringList = std::vector<std::string>;

// A source of named sections and typed values with defaults. Every operation here is abstract
// and fails an assertion naming the class that did not override it.
class TSettingsInput {
  public:
    virtual ~TSettingsInput() = default;

    // A new source for the named section, or none.
    virtual std::unique_ptr<TSettingsInput> ExtractSection(std::string_view name);
    // The source holds a value of that name.
    virtual bool HasTag(std::string_view name);
    // The string value, empty when absent.
    virtual std::string GetValue(std::string_view name);
    virtual std::string GetValue(std::string_view name, std::string_view def);
    virtual std::int32_t GetValue(std::string_view name, std::int32_t def);
    virtual bool GetValue(std::string_view name, bool def);
    // Fills the list and returns true when a stored list was found; otherwise leaves it as is.
    virtual bool GetValue(std::string_view name, TStringList& list);

    // A string literal default would otherwise convert to bool.
    std::string GetValue(std::string_view name, const char* def) {
        return GetValue(name, std::string_view(def));
    }
};

// A sink for sections and typed values; the store-format writer is one.
class TSettingsOutput {
  public:
    virtual ~TSettingsOutput() = default;
    virtual void BeginSection(std::string_view name) = 0;
    virtual void EndSection() = 0;
    virtual void WriteString(std::string_view name, std::string_view value) = 0;
    virtual void WriteInteger(std::string_view name, std::int32_t value) = 0;
    virtual void WriteBoolean(std::string_view name, bool value) = 0;
    virtual void WriteList(std::string_view name, const TStringList& list) = 0;
};

}  // namespace qm
