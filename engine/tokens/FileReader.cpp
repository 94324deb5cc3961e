/*
 * Loads a source file whole into the reader. ReadFromSource checks the file with stat, reads it
 * through ReadWholeFile and hands the bytes to SetLoadedText. Every failure becomes an
 * EQuillmarkError with a plain message, naming the display name when one is set.
 */
#include "tokens/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Assert.h"

namespace qm {

void TFileReader::Clear() {
    TCodeReader::Clear();
    FileName.clear();
    DisplayName.clear();
}

std::string ReadWholeFile(const std::string& fileName) {
    int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw EQuillmarkError("Cannot open " + fileName + ": " + std::strerror(errno));
    struct stat st {};
    std::string text;
    bool ok = ::fstat(fd, &st) == 0;
    // Only st_size bytes are asked for: a file that shrinks stops early when read returns 0, and
    // the text is trimmed to what arrived.
    if (ok && st.st_size > 0) text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (ok && got < text.size()) {
        ssize_t r = ::read(fd, text.data() + got, text.size() - got);
        // An interrupted read is retried.
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            ok = r == 0;
            break;
        }
        got += static_cast<std::size_t>(r);
    }
    // errno is saved before close, which may change it.
    int err = errno;
    ::close(fd);
    if (!ok) throw EQuillmarkError("Cannot read " + fileName + ": " + std::strerror(err));
    text.resize(got);
    return text;
}

void TFileReader::ReadFromSource() {
    // Text that is already loaded is kept, and the file is not read again.
    if (Loaded) return;
    const std::string& shown = DisplayName.empty() ? FileName : DisplayName;
    struct stat st {};
    // What goes wrong with the file itself is the user's to hear in plain words.
    if (::stat(FileName.c_str(), &st) != 0)
        throw EQuillmarkError(shown + " cannot be read: " + std::strerror(errno));
    // An empty file is rejected before it is opened.
    if (st.st_size == 0) throw EQuillmarkError(shown + " is empty");
    std::string text;
    try {
        text = ReadWholeFile(FileName);
    } catch (const EQuillmarkError& e) {
        // ReadWholeFile's message names FileName, so its first occurrence is replaced by the
        // display name, hiding a temporary copy's path.
        if (DisplayName.empty()) throw;
        std::string message = e.what();
        if (const auto at = message.find(FileName); at != std::string::npos)
            message.replace(at, FileName.size(), DisplayName);
        throw EQuillmarkError(message);
    }
    // The stat size and the bytes read must agree; a file that shrank from 100 to 80 bytes between
    // the two is refused.
    if (static_cast<off_t>(text.size()) != st.st_size)
        throw EQuillmarkError(shown + " changed while it was read");
    SetLoadedText(std::move(text));
}

}  // namespace qm
