#pragma once
// The settings each file is formatted with: the store named by --settings when given, else the
// project's store (quillmark.reg in the file's folder or the nearest folder above it), else the
// per-user store; over each store the command line's own choices (--gui-options, the backup
// option, then the --set assignments). Each store is read once, whatever number of files it
// serves.

#include <map>
#include <memory>
#include <string>

#include "cli/Options.h"
#include "settings/Settings.h"

namespace qm::cli {

class TSettingsChooser {
  public:
    explicit TSettingsChooser(const TOptions& options) : o_(options) {}

    // The store that serves a file, or a directory's files; empty for the defaults, when no
    // store file is to be had.
    std::string StoreFor(const std::string& path);
    // The settings for a file or a directory; null, with the reason in one line, when the
    // store cannot be read or an assignment does not fit.
    TSettings* For(const std::string& path, std::string& error);

  private:
    const TOptions& o_;
    std::map<std::string, std::string> projectOfFolder_;  // a folder's project store, or ""
    std::map<std::string, std::unique_ptr<TSettings>> loaded_;  // by store
};

}  // namespace qm::cli
