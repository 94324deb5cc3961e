#pragma once
// What formatting would change in a text, as a unified diff: "---" and "+++" headers naming
// the file, hunks with three lines of context, the text's own line breaks kept.

#include <string>

namespace qm::cli {

// Empty when the two texts are equal.
std::string UnifiedDiff(const std::string& name, const std::string& before,
                        const std::string& after);

}  // namespace qm::cli
