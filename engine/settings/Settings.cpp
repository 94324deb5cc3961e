/*
 * Builds the thirteen settings sections and fills them from a registry-style store. Every
 * constructor first creates the sections unread, then reads the store's \Software key, finds the
 * TidewrightSettings section in it and lets each section read its own subsection. Store files are
 * located from environment variables, or by walking up the folders above a project path. Single
 * keys can also be set from text by section and key name. Two settings objects compare key by key,
 * in section order.
 */
#include "settings/Settings.h"

#include <cstdlib>
#include <filesystem>

#include "platform/Assert.h"
#include "platform/CharClass.h"
#include "platform/FileSystem.h"
#include "platform/UserNotifier.h"
#include "settings/RegistrySettings.h"

namespace qm {

namespace {

// The store section that wraps every other section.
constexpr std::string_view kTopSection = "TidewrightSettings";

// Both keys are taken to be of a's kind, and values are compared through the pointers to their
// fields.
bool SameKeyValue(const TSettingKey& a, const TSettingKey& b) {
    switch (a.Kind) {
        case TKeyKind::Boolean:
            return *a.Bool == *b.Bool;
        case TKeyKind::Byte:
            return *a.Byte == *b.Byte;
        case TKeyKind::Integer:
            return *a.Int == *b.Int;
        case TKeyKind::String:
            return *a.Text == *b.Text;
        case TKeyKind::List:
            return *a.List == *b.List;
    }
    // Reached only when Kind holds a value outside the enum.
    return false;
}

// An unset variable and one set to empty both give "".
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

// The tag-only constructor every other one delegates to: it creates the sections but reads
// nothing, which is exactly what Unread() returns.
TSettings::TSettings(TUnread)
    // Created in the order the settings have always been built in.
    : file_(std::make_unique<TSetFile>()),
      obfuscate_(std::make_unique<TSetObfuscate>()),
      clarify_(std::make_unique<TSetClarify>()),
      indent_(std::make_unique<TSetIndent>()),
      spaces_(std::make_unique<TSetSpaces>()),
      returns_(std::make_unique<TSetReturns>()),
      caps_(std::make_unique<TSetCaps>()),
      specificWordCaps_(std::make_unique<TSetAnyWordCaps>()),
      align_(std::make_unique<TSetAlign>()),
      replace_(std::make_unique<TSetReplace>()),
      uses_(std::make_unique<TSetUses>()),
      log_(std::make_unique<TSetLog>()),
      ui_(std::make_unique<TSetUi>()) {}

TSettings::TSettings() : TSettings(UserStoreFile()) {}

// An empty path reads an empty TRegStore rather than loading any file.
TSettings::TSettings(const std::string& storeFile) : TSettings(TUnread{}) {
    ReadFromRegistry(storeFile.empty() ? TRegStore() : TRegStore::LoadFile(storeFile));
}

TSettings::~TSettings() = default;

std::string TSettings::ProjectStoreFile(const std::string& path) {
    namespace sfs = std::filesystem;
    std::error_code ec;
    // An empty path searches from the current directory; if absolute() fails, the result is empty.
    sfs::path folder = sfs::absolute(path.empty() ? sfs::path(".") : sfs::path(path), ec);
    if (ec) return {};
    // A path that is not a directory, either a file or a path that does not exist, starts the
    // search in its parent folder.
    if (!sfs::is_directory(folder, ec)) folder = folder.parent_path();
    for (;;) {
        const sfs::path candidate = folder / kProjectStoreName;
        // An error from is_regular_file counts as not found. From /a/b the search tries
        // /a/b/quillmark.reg, then /a/quillmark.reg, then /quillmark.reg.
        if (sfs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
        if (!folder.has_relative_path()) return {};  // the root was searched
        folder = folder.parent_path();
    }
}

std::unique_ptr<TSettings> TSettings::FromStoreText(std::string_view text, std::string origin) {
    std::unique_ptr<TSettings> settings(new TSettings(TUnread{}));
    settings->ReadFromRegistry(TRegStore::Parse(text, std::move(origin)));
    return settings;
}

std::unique_ptr<TSettings> TSettings::Defaults() {
    std::unique_ptr<TSettings> settings(new TSettings(TUnread{}));
    settings->ReadFromRegistry(TRegStore());
    return settings;
}

std::unique_ptr<TSettings> TSettings::Unread() {
    return std::unique_ptr<TSettings>(new TSettings(TUnread{}));
}

std::string TSettings::UserStoreFile() {
    // QUILLMARK_SETTINGS wins whenever it is non-empty, even when it is relative.
    if (std::string path = Env("QUILLMARK_SETTINGS"); !path.empty()) return path;
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
    if (std::string config = Env("XDG_CONFIG_HOME"); !config.empty() && config.front() == '/')
        return config + "/quillmark/settings.reg";
    std::string home = Env("HOME");
    // A HOME set to empty counts as unset. With no home at all, the empty result makes the default
    // constructor read an empty store.
    if (home.empty()) home = fs::HomeFolderOfUser();
    if (home.empty()) return {};
    return home + "/.config/quillmark/settings.reg";
}

void TSettings::ReadFromRegistry(const TRegStore& store) {
    TSettingsInputRegistry source(store, "\\Software");
    ReadFromInput(source);
}

void TSettings::ReadFromInput(TSettingsInput& source) {
    // Without the top section nothing is read, so the fields keep their values; for a new object
    // these are the unread zeros.
    std::unique_ptr<TSettingsInput> top = source.ExtractSection(kTopSection);
    if (!top) {
        UserNotifier().ShowMessage("No settings found");
        return;
    }
    // Sections() fixes the reading order, so Log is read first, not File as in the constructor.
    for (TSetBase* section : Sections())
        ReadSection(*top, section);
}

void TSettings::ReadSection(TSettingsInput& top, TSetBase* section) {
    QM_ASSERT(section != nullptr, "No settings section to read");
    std::unique_ptr<TSettingsInput> input = top.ExtractSection(section->SectionName());
    if (input) {
        section->ReadFromStream(*input);
    } else {
        UserNotifier().ShowMessage("Skipping section " + section->SectionName() +
                                   " as it was not found");
    }
}

// The writer and operator== both walk this same sequence, so output order and comparison pairing
// follow it.
std::array<TSetBase*, 13> TSettings::Sections() {
    return {
        log_.get(),     file_.get(),    obfuscate_.get(), clarify_.get(),          indent_.get(),
        spaces_.get(),  returns_.get(), caps_.get(),      specificWordCaps_.get(), align_.get(),
        replace_.get(), uses_.get(),    ui_.get()};
}

std::array<const TSetBase*, 13> TSettings::Sections() const {
    // Only the pointers are copied, each converted to const, so no section is changed through the
    // cast.
    std::array<TSetBase*, 13> sections = const_cast<TSettings*>(this)->Sections();
    std::array<const TSetBase*, 13> result{};
    for (std::size_t i = 0; i < sections.size(); ++i)
        result[i] = sections[i];
    return result;
}

// A linear search. Since names compare ignoring case, "spaces" finds the Spaces section.
TSetBase* TSettings::FindSection(std::string_view name) {
    for (TSetBase* section : Sections())
        if (SameText(section->SectionName(), name)) return section;
    return nullptr;
}

bool TSettings::SetValue(std::string_view sectionName, std::string_view keyName,
                         std::string_view text, std::string& error) {
    TSetBase* section = FindSection(sectionName);
    if (!section) {
        error = "unknown settings section '" + std::string(sectionName) + "'";
        return false;
    }
    // Only the first key whose name matches is set. KeyChanged is called only after SetKeyFromText
    // succeeds.
    for (const TSettingKey& key : section->Keys()) {
        if (!SameText(key.Name, keyName)) continue;
        std::string reason;
        if (!SetKeyFromText(key, text, reason)) {
            error = section->SectionName() + "." + reason;
            return false;
        }
        section->KeyChanged(key);
        return true;
    }
    error = "unknown setting '" + section->SectionName() + "." + std::string(keyName) + "'";
    return false;
}

bool TSettings::SetValue(std::string_view assignment, std::string& error) {
    // For "Spaces.SpacesPerTab=4", equals is 19 and dot is 6, giving section "Spaces", key
    // "SpacesPerTab" and value "4". The dot is sought only before '=', so "A=b.c" is rejected,
    // while "A.B=x=y" gives the value "x=y".
    std::size_t equals = assignment.find('=');
    std::size_t dot = assignment.substr(0, equals).find('.');
    if (equals == std::string_view::npos || dot == std::string_view::npos) {
        error = "expected Section.Key=VALUE, not '" + std::string(assignment) + "'";
        return false;
    }
    return SetValue(assignment.substr(0, dot), assignment.substr(dot + 1, equals - dot - 1),
                    assignment.substr(equals + 1), error);
}

std::string_view TSettings::ConvertedLineBreak() const {
    if (Obfuscate().Enabled) return {};
    switch (Returns().ReturnChars) {
        case rcCarriageReturn:
            return "\r";
        case rcCrLf:
            return "\r\n";
        case rcLf:
            return "\n";
        // Covers rcLeave and any other value.
        default:
            return {};
    }
}

bool operator==(const TSettings& a, const TSettings& b) {
    // Sections are paired by index and keys by position. This holds because both sides list the
    // same section classes in the same order.
    auto sa = a.Sections();
    auto sb = b.Sections();
    for (std::size_t i = 0; i < sa.size(); ++i) {
        TKeyTable ka = sa[i]->Keys();
        TKeyTable kb = sb[i]->Keys();
        for (std::size_t k = 0; k < ka.size(); ++k)
            if (!SameKeyValue(ka[k], kb[k])) return false;
    }
    return true;
}

}  // namespace qm
