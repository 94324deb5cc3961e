#include "settings/SettingsWriter.h"

#include <cstdio>
#include <sstream>

#include "platform/RegIniFile.h"
#include "settings/Settings.h"

namespace qm {

namespace {

void WriteQuoted(std::ostream& out, std::string_view text) {
    out << '"';
    for (char c : text) {
        if (c == '"' || c == '\\') out << '\\';
        out << c;
    }
    out << '"';
}

}  // namespace

TSettingsOutputStore::TSettingsOutputStore(std::ostream& out) : out_(out) {}

void TSettingsOutputStore::BeginSection(std::string_view name) {
    out_ << "\n[HKEY_CURRENT_USER\\Software\\" << name << "]\n";
}

void TSettingsOutputStore::EndSection() {}

void TSettingsOutputStore::WriteString(std::string_view name, std::string_view value) {
    WriteQuoted(out_, name);
    out_ << '=';
    if (value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos) {
        WriteQuoted(out_, value);
    } else {
        // A line break cannot stand in quoted text; an expandable string in hex form keeps it.
        std::string data = Utf8ToUtf16Le(value);
        data.append(2, '\0');
        out_ << "hex(2):";
        char byte[4];
        for (std::size_t i = 0; i < data.size(); ++i) {
            std::snprintf(byte, sizeof byte, i ? ",%02x" : "%02x",
                          static_cast<unsigned char>(data[i]));
            out_ << byte;
        }
    }
    out_ << '\n';
}

void TSettingsOutputStore::WriteInteger(std::string_view name, std::int32_t value) {
    WriteString(name, std::to_string(value));
}

void TSettingsOutputStore::WriteBoolean(std::string_view name, bool value) {
    WriteString(name, value ? "1" : "0");
}

void TSettingsOutputStore::WriteList(std::string_view name, const TStringList& list) {
    std::string base(name);
    // The marker only has to be non-empty; its text is not read.
    WriteString(base, "list");
    // Empty entries would be skipped when read, so they are left out and the rest numbered
    // without a gap.
    std::int32_t count = 0;
    for (const std::string& entry : list)
        count += entry.empty() ? 0 : 1;
    WriteInteger(base + "_Count", count);
    std::int32_t number = 0;
    for (const std::string& entry : list) {
        if (entry.empty()) continue;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%03d", static_cast<int>(++number));
        WriteString(base + suffix, entry);
    }
}

void WriteSettingsStore(const TSettings& settings, std::ostream& out) {
    out << "Windows Registry Editor Version 5.00\n";
    TSettingsOutputStore output(out);
    for (const TSetBase* section : settings.Sections())
        section->WriteToStream(output);
}

std::string SettingsStoreText(const TSettings& settings) {
    std::ostringstream out;
    WriteSettingsStore(settings, out);
    return out.str();
}

}  // namespace qm
