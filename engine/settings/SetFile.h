#pragma once
// Section "File": what is converted and where the result goes.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/SetBase.h"

namespace qm {

enum TBackupMode : std::uint8_t {
    bmNone = 0,      // convert in place, keep no backup
    bmBackup = 1,    // convert in place, keep the source under the backup extension
    bmSeparate = 2,  // write the result to a separate file with the output extension
};

enum TSourceMode : std::uint8_t {
    smFile = 0,           // one file
    smDirectory = 1,      // the source files of one directory
    smDirectoryTree = 2,  // a directory and all directories below it
};

class TSetFile : public TSetBase {
  public:
    TSetFile() : TSetBase("File") {}

    TBackupMode BackupMode = bmNone;
    TSourceMode SourceMode = smFile;
    std::string Input;
    std::string BackupExt;
    std::string OutputExt;
    TStringList ExclusionsFiles;  // bare file names: no folder, no extension
    TStringList ExclusionsDirs;   // last path components
    // The extensions, without the dot, of the files a directory stands for.
    TStringList Extensions;
    // The most tokens a file may have; a larger one is refused, as the likely sign of a text
    // that is no Pascal at all.
    std::int32_t MaxTokens = 100000;
    // Set for one run, never stored: only these lines (first and last, counted from 1; sorted,
    // apart) are formatted, all others come out as they are. Empty: every line.
    std::vector<std::pair<std::int32_t, std::int32_t>> LineRanges;

    // Pascal units, programs, libraries and packages of Delphi, Free Pascal and Lazarus;
    // include files are fragments, taken only when listed.
    static TStringList DefaultExtensions() { return {"pas", "pp", "dpr", "lpr", "dpk"}; }

    void ReadFromStream(TSettingsInput& input) override;
    void WriteToStream(TSettingsOutput& output) const override { WriteKeys(output); }

    // The backup or output name of a source file under BackupMode: the name with its
    // extension replaced by BackupExt or OutputExt; empty under bmNone or when the file's bare
    // name is empty. Folders are separated by "/". Raises EQuillmarkError for a mode other
    // than the three.
    std::string OutputFileName(std::string_view fileName) const;
    // Whole names, ignoring case.
    bool IsExcludedFile(std::string_view name) const;
    bool IsExcludedDir(std::string_view name) const;
    // Whether a directory's file of this name is a source file: its extension is listed,
    // ignoring case.
    bool IsSourceFileName(std::string_view name) const;

  protected:
    TKeyTable KeyTable() override;
};

}  // namespace qm
