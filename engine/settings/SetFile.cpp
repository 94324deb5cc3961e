#include "settings/SetFile.h"

#include "platform/Assert.h"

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
    };
}

std::string TSetFile::OutputFileName(std::string_view fileName) const {
    std::size_t nameStart = fileName.rfind('/');
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    std::size_t dot = fileName.rfind('.');
    std::size_t nameEnd = dot != std::string_view::npos && dot >= nameStart ? dot : fileName.size();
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

}  // namespace qm
