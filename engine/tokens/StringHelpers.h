#pragma once
// Small string helpers shared by the engine.

#include <string>
#include <string_view>

namespace qm {

// Decimal with leading zeros up to three digits: 7 -> "007", 1000 -> "1000".
std::string PadNumber3(int n);

// True when any character is a letter.
bool HasLetter(std::string_view s);

// The last folder name of a path: a path naming an existing file loses its file name first;
// a path ending in the separator gives an empty name.
std::string LastFolderName(const std::string& path);

// The file name without its folders.
std::string_view ExtractFileName(std::string_view path);

}  // namespace qm
