/*
 * Reads settings from a registry key through its INI view. One source opens and owns the view, and
 * each section made by ExtractSection reads a named section through that same view without owning
 * it, so sections must be released before their owner. Scalar reads pass the section and the
 * default straight to the view. Lists are read from numbered values, with a sorted scan when the
 * count is larger than the section's value count.
 */
#include "settings/RegistrySettings.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/Assert.h"
#include "platform/CharClass.h"

namespace qm {

namespace {

// An entry's number: at least three digits, zero-padded.
std::string NumberText(std::int32_t i) {
    // 7 gives "007", 42 gives "042" and 1234 gives "1234"; the buffer holds any 32-bit value with
    // its sign.
    char text[16];
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(i));
    return text;
}

}  // namespace

TSettingsInputRegistry::TSettingsInputRegistry(const TRegStore& store, std::string_view keyPath)
    : registry_(nullptr), ownsRegistry_(true) {
    QM_ASSERT(!keyPath.empty(), "No registry key path given");
    registry_ = new TRegIniFile(store, keyPath);
}

TSettingsInputRegistry::TSettingsInputRegistry(TRegIniFile* registry, std::string_view section)
    : registry_(registry), section_(section), ownsRegistry_(false) {
    QM_ASSERT(registry != nullptr, "No registry given");
    QM_ASSERT(!section.empty(), "No registry section given");
}

TSettingsInputRegistry::~TSettingsInputRegistry() {
    if (ownsRegistry_) delete registry_;
}

std::unique_ptr<TSettingsInput> TSettingsInputRegistry::ExtractSection(std::string_view name) {
    QM_ASSERT(registry_ != nullptr, "No registry");
    return std::make_unique<TSettingsInputRegistry>(registry_, name);
}

bool TSettingsInputRegistry::HasTag(std::string_view name) {
    QM_ASSERT(registry_ != nullptr, "No registry");
    // An empty stored value differs from the sentinel and so counts as present.
    return registry_->ReadString(section_, name, "~") != "~";
}

std::string TSettingsInputRegistry::GetValue(std::string_view name) {
    QM_ASSERT(registry_ != nullptr, "No registry");
    return registry_->ReadString(section_, name, "");
}

std::string TSettingsInputRegistry::GetValue(std::string_view name, std::string_view def) {
    QM_ASSERT(registry_ != nullptr, "No registry");
    return registry_->ReadString(section_, name, def);
}

std::int32_t TSettingsInputRegistry::GetValue(std::string_view name, std::int32_t def) {
    QM_ASSERT(registry_ != nullptr, "No registry");
    return registry_->ReadInteger(section_, name, def);
}

bool TSettingsInputRegistry::GetValue(std::string_view name, bool def) {
    QM_ASSERT(registry_ != nullptr, "No registry");
    return registry_->ReadBool(section_, name, def);
}

bool TSettingsInputRegistry::GetValue(std::string_view name, TStringList& list) {
    QM_ASSERT(registry_ != nullptr, "No registry");
    std::string base(name);
    // A missing or empty marker returns false and leaves list untouched; a present one clears it,
    // even when the count is zero or negative.
    if (registry_->ReadString(section_, base, "").empty()) return false;
    list.clear();
    std::int32_t count = registry_->ReadInteger(section_, base + "_Count", 0);
    if (count <= 0) return true;
    std::vector<std::string> names = registry_->ReadSection(section_);
    // When the count fits within the section's value count, entries 1 to count are read directly:
    // count 3 under "Find" reads Find_001, Find_002 and Find_003.
    if (static_cast<std::size_t>(count) <= names.size()) {
        for (std::int32_t i = 1; i <= count; ++i) {
            std::string entry = registry_->ReadString(section_, base + "_" + NumberText(i), "");
            if (!entry.empty()) list.push_back(std::move(entry));
        }
        return true;
    }
    // A count far beyond the values present (a typo such as 999999999) must not loop for
    // minutes: visit only the entries that exist, in number order, with the same result.
    std::vector<std::pair<std::int32_t, std::string>> entries;
    for (const std::string& valueName : names) {
        std::string_view view = valueName;
        if (view.size() <= base.size() + 1 || !SameText(view.substr(0, base.size()), base) ||
            view[base.size()] != '_')
            continue;
        std::string_view digits = view.substr(base.size() + 1);
        std::int32_t i = 0;
        // Only names the direct loop would read are kept: the number must lie in 1..count and be
        // written as NumberText writes it, so "Find_1" and "Find_0001" are skipped while
        // "Find_001" passes.
        if (!TryParseRegInteger(digits, i) || i < 1 || i > count || NumberText(i) != digits)
            continue;
        std::string entry = registry_->ReadString(section_, valueName, "");
        if (!entry.empty()) entries.emplace_back(i, std::move(entry));
    }
    // Sorting the pairs by number gives the order the direct loop gives.
    std::sort(entries.begin(), entries.end());
    for (auto& [i, entry] : entries)
        list.push_back(std::move(entry));
    return true;
}

}  // namespace qm
