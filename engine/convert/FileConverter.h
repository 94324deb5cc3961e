#pragma once
// Formats a file, the source files of a directory, or of a whole tree, on disk: in place
// without a backup, in place keeping a backup, or into a separate output file.

#include <functional>
#include <string>
#include <vector>

#include "convert/Converter.h"
#include "settings/SetFile.h"

namespace qm {

class TFileConverter : public TConverter {
  public:
    TFileConverter();

    std::string OriginalFileName() override { return CurrentFileName; }
    std::unique_ptr<TCodeReader> CreateReader() override;
    std::unique_ptr<TCodeWriter> CreateWriter() override;
    void Convert() override;

    void ProcessFile(const std::string& fileName);
    void ProcessDirectory(const std::string& dirName);
    // Bare names of the source files (File.Extensions), and of the subdirectories, sorted by
    // name.
    static std::vector<std::string> ListSourceFiles(const std::string& dir, const TSetFile& file);
    static std::vector<std::string> ListSubdirectories(const std::string& dir);

    // The source file being converted, as ProcessFile received it.
    std::string CurrentFileName;
    // The settings a file or directory is converted with, when they differ from file to file
    // (a project's own store); unset, the run's settings serve every one. What a run does as a
    // whole (its mode, its input, its log) goes by the run's settings.
    std::function<const TSettings*(const std::string& path)> SettingsFor;

  private:
    // Switches to the settings SettingsFor gives the path.
    void UseSettingsFor(const std::string& path);
    // Whether the run walks directories, so that excluded names are passed over.
    bool walking_ = false;
    bool recursive_ = false;
    void ConvertInPlace(const std::string& fileName);
};

}  // namespace qm
