/*
 * Maps each path to the settings store that governs it and loads every store once, applying the
 * command line's overrides on top. StoreFor picks the store: the file named on the command line if
 * any, else the project store found for the path's folder, else the per-user one. For loads that
 * store the first time it is named and returns the cached object afterwards, so every path that
 * shares a store also shares one TSettings.
 */
#include "cli/SettingsChooser.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "convert/FormatEntry.h"

namespace qm::cli {

namespace {

// Sorted, with ranges that overlap or touch joined.
std::vector<std::pair<std::int32_t, std::int32_t>> MergedRanges(
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges) {
    // Sorting lets one pass join neighbours: (5,9),(1,3),(4,4) sorts to (1,3),(4,4),(5,9); 4 <=
    // 3+1 gives (1,4), then 5 <= 4+1 gives (1,9).
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<std::int32_t, std::int32_t>> merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

}  // namespace

std::string TSettingsChooser::StoreFor(const std::string& path) {
    if (o_.SettingsFile) return *o_.SettingsFile;
    namespace sfs = std::filesystem;
    std::error_code ec;
    sfs::path folder = sfs::absolute(path.empty() ? sfs::path(".") : sfs::path(path), ec);
    if (!ec && !sfs::is_directory(folder, ec)) folder = folder.parent_path();
    const std::string key = folder.lexically_normal().string();
    auto known = projectOfFolder_.find(key);
    // The project lookup is cached per normalized folder, an empty result included, which then
    // means the per-user store.
    if (known == projectOfFolder_.end())
        known = projectOfFolder_.emplace(key, TSettings::ProjectStoreFile(key)).first;
    return known->second.empty() ? TSettings::UserStoreFile() : known->second;
}

TSettings* TSettingsChooser::For(const std::string& path, std::string& error) {
    const std::string store = StoreFor(path);
    if (const auto loaded = loaded_.find(store); loaded != loaded_.end()) return loaded->second.get();
    std::unique_ptr<TSettings> settings;
    try {
        std::error_code ec;
        // Only a store named on the command line has to exist already.
        if (o_.SettingsFile && !std::filesystem::exists(store, ec)) {
            error = "settings store " + store + " does not exist";
            return nullptr;
        }
        settings = std::make_unique<TSettings>(store);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    if (o_.GuiOptions) ApplyFormatOptions(*settings, WindowStartOptions());
    settings->File().LineRanges = MergedRanges(o_.Lines);
    if (o_.BackupMode) settings->File().BackupMode = *o_.BackupMode;
    // The assignments come last and in order, so a later one overrides an earlier one; on a
    // failure nothing is cached.
    for (const std::string& assignment : o_.Sets) {
        if (!settings->SetValue(assignment, error)) {
            error = "--set " + assignment + ": " + error;
            return nullptr;
        }
    }
    return loaded_.emplace(store, std::move(settings)).first->second.get();
}

}  // namespace qm::cli
