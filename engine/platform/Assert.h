#pragma once
// Errors raised by the engine. EQuillmarkError is the ordinary error family that the converter
// catches per unit; EAssertionFailed marks a broken internal consistency check.

#include <stdexcept>
#include <string>
#include <string_view>

namespace qm {

class EQuillmarkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class EAssertionFailed : public EQuillmarkError {
  public:
    using EQuillmarkError::EQuillmarkError;
};

// Raises EAssertionFailed with "<message> (<Unit>, line <n>)"; "Assertion failure" when the
// message is empty. The unit is the source file's name without folder and extension.
[[noreturn]] void AssertFail(std::string_view message, const char* file = __builtin_FILE(),
                             int line = __builtin_LINE());

// The message is only built when the check fails.
#define QM_ASSERT(cond, ...)                                     \
    do {                                                         \
        if (!(cond)) ::qm::AssertFail(std::string{__VA_ARGS__}); \
    } while (0)

}  // namespace qm
