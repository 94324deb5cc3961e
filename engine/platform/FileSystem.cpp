/*
 * Linux file services built on POSIX calls: stat-based existence tests, moves, temporary files,
 * permission bits, directory listings and the user's home folder. MoveFile tries a rename that
 * refuses to replace, then a check-then-rename, and across file systems falls back to CopyToNew
 * followed by unlinking the source. WriteAll handles partial and interrupted writes for both
 * CopyToNew and WriteNewFile. HomeFolderOfUser reads /etc/passwd as plain text and hands it to
 * HomeFolderInPasswd.
 */
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Assert.h"

namespace qm::fs {

namespace {

bool StatOf(const std::string& name, struct stat& st) {
    return ::stat(name.c_str(), &st) == 0;
}

// Retries on EINTR and advances past partial writes; a write that returns 0 counts as failure, so
// the loop cannot spin forever.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t w = ::write(fd, data, size);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        size -= static_cast<std::size_t>(w);
    }
    return true;
}

// Copies a file to a new name, keeping its permission bits; the copy is removed on failure.
bool CopyToNew(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        ::close(in);
        return false;
    }
    // O_EXCL makes the copy fail if the target already exists, which keeps MoveFile's no-replace
    // rule; 07777 keeps only the permission, setuid, setgid and sticky bits.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[1 << 16];
    for (;;) {
        ssize_t r = ::read(in, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ok = false;
        if (r <= 0) break;
        if (!WriteAll(out, buf, static_cast<std::size_t>(r))) {
            ok = false;
            break;
        }
    }
    // fsync runs before close so the data is on disk before MoveFile unlinks the source; folding
    // into ok keeps any earlier failure.
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    // The umask may have trimmed the mode given to open, so the bits are set again explicitly.
    if (ok) ::fchmodat(AT_FDCWD, to.c_str(), st.st_mode & 07777, 0);
    if (!ok) ::unlink(to.c_str());
    return ok;
}

}  // namespace

// stat follows symbolic links, so a link to a file counts and a dangling link does not.
bool FileExists(const std::string& name) {
    struct stat st {};
    return StatOf(name, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& name) {
    struct stat st {};
    return StatOf(name, st) && S_ISDIR(st.st_mode);
}

// lstat does not follow links, so a dangling symbolic link still counts as existing.
bool AnythingExists(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0;
}

bool IsWriteProtected(const std::string& name) {
    // A file nobody may write counts as read-only even for root, who could write it anyway.
    struct stat st {};
    if (StatOf(name, st) && (st.st_mode & 0222) == 0) return true;
    return ::access(name.c_str(), W_OK) != 0;
}

bool DeleteFile(const std::string& name) {
    return ::unlink(name.c_str()) == 0;
}

bool MoveFile(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These errors mean the no-replace flag is unsupported; if the fallback rename also fails, its
    // errno decides below whether the copy path runs.
    if (errno == EINVAL || errno == ENOSYS) {
        // File systems without the no-replace flag: check, then rename.
        if (AnythingExists(to)) return false;
        if (::rename(from.c_str(), to.c_str()) == 0) return true;
    }
    // Only EXDEV, a move between file systems, goes on to copy-then-delete; any other error leaves
    // the source untouched.
    if (errno != EXDEV) return false;
    if (!CopyToNew(from, to)) return false;
    // When the source cannot be removed, the copy is removed too, so the move does not leave two
    // files.
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

std::string CreateTempFile(const std::string& prefix) {
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR is treated as unset.
    std::string path = (dir && *dir ? std::string(dir) : std::string("/tmp"));
    if (path.back() != '/') path += '/';
    path += prefix + "XXXXXX";
    // mkstemp replaces the six X's in place and creates the file exclusively; only the name is
    // returned, so the descriptor is closed.
    int fd = ::mkstemp(path.data());
    if (fd < 0) return std::string();
    ::close(fd);
    return path;
}

int FileMode(const std::string& name) {
    struct stat st {};
    return StatOf(name, st) ? static_cast<int>(st.st_mode & 07777) : -1;
}

void SetFileMode(const std::string& name, int mode) {
    // A negative mode, which is what FileMode reports on failure, is ignored, so FileMode's result
    // can be passed straight back.
    if (mode >= 0) ::chmod(name.c_str(), static_cast<mode_t>(mode));
}

std::vector<std::string> ListDirectory(const std::string& dir, TEntryKind kind) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        // Skips hidden entries, which also covers "." and "..".
        if (name.empty() || name[0] == '.') continue;
        std::string path = dir + (dir.back() == '/' ? "" : "/") + name;
        struct stat st {};
        // lstat keeps links to directories from counting as directories; a link counts as a file
        // only when FileExists, following it, finds a non-directory.
        if (::lstat(path.c_str(), &st) != 0) continue;
        bool isDir = S_ISDIR(st.st_mode);
        bool isFile = S_ISREG(st.st_mode) || (S_ISLNK(st.st_mode) && FileExists(path));
        if ((kind == TEntryKind::Directory && isDir) || (kind == TEntryKind::File && isFile))
            names.push_back(std::move(name));
    }
    ::closedir(d);
    // Sorting gives a byte-order result that does not depend on the order readdir returns entries
    // in.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteNewFile(const std::string& name, const std::string& bytes) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) throw EQuillmarkError("Cannot create " + name + ": " + std::strerror(errno));
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    // errno is saved before close can change it; when it is 0 the message falls back to EIO.
    int err = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(name.c_str());
        throw EQuillmarkError("Cannot write " + name + ": " + std::strerror(err ? err : EIO));
    }
}

std::string LinkTarget(const std::string& name) {
    std::error_code ec;
    // Names that are not links come back unchanged; canonical resolves every link on the way and
    // fails on a dangling one, which also returns the name.
    if (!std::filesystem::is_symlink(name, ec)) return name;
    std::filesystem::path target = std::filesystem::canonical(name, ec);
    return ec ? name : target.string();
}

std::string HomeFolderInPasswd(std::string_view passwd, unsigned uid) {
    // name:password:uid:gid:comment:home:shell
    const std::string wanted = std::to_string(uid);
    while (!passwd.empty()) {
        const std::size_t end = passwd.find('\n');
        std::string_view line = passwd.substr(0, end);
        // A last line without a newline is taken whole, and the remaining text becomes empty.
        passwd = end == std::string_view::npos ? std::string_view() : passwd.substr(end + 1);
        std::string_view fields[7];
        std::size_t count = 0;
        // Splits at most seven fields, so "u:x:1000:1000::/home/u:/bin/sh" gives fields[2] "1000"
        // and fields[5] "/home/u".
        while (count < 7) {
            const std::size_t colon = line.find(':');
            fields[count++] = line.substr(0, colon);
            if (colon == std::string_view::npos) break;
            line.remove_prefix(colon + 1);
        }
        // The first line whose uid field matches wins; lines with fewer than six fields are
        // skipped.
        if (count >= 6 && fields[2] == wanted) return std::string(fields[5]);
    }
    return {};
}

std::string HomeFolderOfUser() {
    std::ifstream file("/etc/passwd", std::ios::binary);
    // A missing or unreadable file gives empty text, and so an empty home folder.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return HomeFolderInPasswd(text, getuid());
}

}  // namespace qm::fs
