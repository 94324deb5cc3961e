/*
 * Declares the File section's keys and answers file-name questions from them: the output or backup
 * name a source gets, whether a name is excluded, and whether an extension marks a source file.
 * ReadFromStream uses DefaultExtensions only when no Extensions list was stored, so a stored empty
 * list stays empty.
 */
#include "settings/SetFile.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/CharClass.h"

namespace qm {

TKeyTable TSetFile::KeyTable() {
    return {
        KeyEnum("BackupMode", BackupMode, bmSeparate, bmSeparate),
        KeyEnum("SourceMode", SourceMode, smFile, smDirectoryTree),
        KeyString("Input", Input, ""),
        KeyString("BackupExt", BackupExt, "bak"),
        KeyString("OutputExt", OutputExt, "out"),
        KeyList("ExclusionsFiles", ExclusionsFiles),
        KeyList("ExclusionsDirs", ExclusionsDirs),
        KeyList("Extensions", Extensions),
        KeyInt("MaxTokens", MaxTokens, 100000),
    };
}

void TSetFile::ReadFromStream(TSettingsInput& input) {
    const std::vector<std::string_view> stored = ReadKeys(input);
    if (std::find(stored.begin(), stored.end(), "Extensions") == stored.end())
        Extensions = DefaultExtensions();
}

// Example: "src/a.b/unit.pas" with OutputExt "out" gives "src/a.b/unit.out". For "src/a.b/unit"
// the last dot lies before the name, so ".out" is appended to the whole text. "src/.pas" has an
// empty bare name.
std::string TSetFile::OutputFileName(std::string_view fileName) const {
    std::size_t nameStart = fileName.rfind('/');
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    std::size_t dot = fileName.rfind('.');
    std::size_t nameEnd = dot != std::string_view::npos && dot >= nameStart ? dot : fileName.size();
    // Checked before the mode, so an empty bare name returns empty without raising, even for an
    // invalid mode.
    if (nameEnd == nameStart) return {};

    const std::string* ext = nullptr;
    switch (BackupMode) {
        case bmNone:
            return {};
        case bmBackup:
            ext = &BackupExt;
            break;
        case bmSeparate:
            ext = &OutputExt;
            break;
        default:
            throw EQuillmarkError("TCodeFormatSettings.Output: bad backup mode " +
                                  std::to_string(static_cast<int>(BackupMode)));
    }
    return std::string(fileName.substr(0, nameEnd)) + "." + *ext;
}

bool TSetFile::IsExcludedFile(std::string_view name) const {
    return IndexOfText(ExclusionsFiles, name) >= 0;
}

bool TSetFile::IsExcludedDir(std::string_view name) const {
    return IndexOfText(ExclusionsDirs, name) >= 0;
}

bool TSetFile::IsSourceFileName(std::string_view name) const {
    const std::size_t dot = name.rfind('.');
    // A leading dot, as in ".pas", counts as no extension. Listed entries may carry their dot, so
    // "Main.DPR" matches "dpr" or ".dpr".
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view ext = name.substr(dot + 1);
    for (const std::string& listed : Extensions) {
        const std::string_view own =
            listed.starts_with('.') ? std::string_view(listed).substr(1) : std::string_view(listed);
        if (SameText(own, ext)) return true;
    }
    return false;
}

}  // namespace qm
