/*
 * Checks that the path exists, throwing EQuillmarkError when it does not, before asking the
 * platform whether it is write-protected.
 */
#include "convert/FileUtils.h"

#include "platform/Assert.h"
#include "platform/FileSystem.h"

namespace qm {

bool IsReadOnly(const std::string& fileName) {
    if (!fs::AnythingExists(fileName)) throw EQuillmarkError(fileName + " does not exist");
    return fs::IsWriteProtected(fileName);
}

}  // namespace qm
