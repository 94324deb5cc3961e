/*
 * Turns a failed check into an EAssertionFailed whose text names the source file without folder or
 * extension.
 */
#include "platform/Assert.h"

namespace qm {

void AssertFail(std::string_view message, const char* fileName, int line) {
    std::string_view file = fileName;
    if (auto slash = file.find_last_of("/\\"); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    // Only the last dot is cut: "Tok.test.cpp" gives "Tok.test".
    if (auto dot = file.rfind('.'); dot != std::string_view::npos) file = file.substr(0, dot);
    std::string text(message.empty() ? std::string_view("Assertion failure") : message);
    text += " (";
    text += file;
    text += ", line ";
    text += std::to_string(line);
    text += ')';
    throw EAssertionFailed(text);
}

}  // namespace qm
