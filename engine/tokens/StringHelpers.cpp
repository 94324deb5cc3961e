/*
 * Small number, letter and path helpers; paths are split only at '/'.
 */
#include "tokens/StringHelpers.h"

#include <filesystem>
#include <system_error>

#include "platform/CharClass.h"

namespace qm {

std::string PadNumber3(int n) {
    std::string s = std::to_string(n);
    // Negative numbers are not padded: -5 stays "-5".
    if (n >= 0 && s.size() < 3) return std::string(3 - s.size(), '0') + s;
    return s;
}

bool HasLetter(std::string_view s) {
    for (char c : s)
        if (IsLetter(c)) return true;
    return false;
}

std::string LastFolderName(const std::string& path) {
    std::string p = path;
    std::error_code ec;
    // Only an existing regular file loses its last part, so "a/b/c.pas" gives "b" when that file
    // exists and "c.pas" when it does not.
    if (!std::filesystem::is_directory(p, ec) && std::filesystem::is_regular_file(p, ec)) {
        auto slash = p.find_last_of('/');
        p = slash == std::string::npos ? std::string() : p.substr(0, slash);
    }
    auto slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string_view ExtractFileName(std::string_view path) {
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace qm
