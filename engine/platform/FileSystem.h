#pragma once
// The file-system services the converter needs, on Linux: existence tests, moves that work
// across file systems, temporary files, and sorted directory listings.

#include <string>
#include <string_view>
#include <vector>

namespace qm::fs {

bool FileExists(const std::string& name);  // a file of any kind but a directory
bool DirectoryExists(const std::string& name);
bool AnythingExists(const std::string& name);
// The user may not write the file, or it has no write permission for anyone.
bool IsWriteProtected(const std::string& name);
bool DeleteFile(const std::string& name);

// Moves a file to a name that must not exist yet. Falls back to copy-then-delete when the
// two are on different file systems; the copy keeps the permission bits. False on failure,
// with the source left in place.
bool MoveFile(const std::string& from, const std::string& to);

// Creates a new empty file with a unique name starting with the prefix in $TMPDIR (or /tmp);
// empty when that fails.
std::string CreateTempFile(const std::string& prefix);

// Permission bits of a file, -1 when it cannot be read; and setting them (failures ignored).
int FileMode(const std::string& name);
void SetFileMode(const std::string& name, int mode);

enum class TEntryKind { File, Directory };
// Names (no folder) of the entries of one kind, without hidden ones (starting with "."),
// sorted by name. Symbolic links to directories are not listed as directories, so a tree walk
// cannot loop.
std::vector<std::string> ListDirectory(const std::string& dir, TEntryKind kind);

// The file a symbolic link leads to, through every link on the way; the name itself when it
// is no link, or a link that leads nowhere.
std::string LinkTarget(const std::string& name);

// Writes a whole file that must not exist yet; raises EQuillmarkError naming it on failure.
void WriteNewFile(const std::string& name, const std::string& bytes);

// The home folder a password file's text gives for a user id; empty when it names none. The
// file is read as text, without the name services, so that the program links statically.
std::string HomeFolderInPasswd(std::string_view passwd, unsigned uid);
// The home folder /etc/passwd gives for the user running the program.
std::string HomeFolderOfUser();

}  // namespace qm::fs
