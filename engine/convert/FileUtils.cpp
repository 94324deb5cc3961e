#include "convert/FileUtils.h"

#include "platform/Assert.h"
#include "platform/FileSystem.h"

namespace qm {

bool IsReadOnly(const std::string& fileName) {
    QM_ASSERT(fs::AnythingExists(fileName), "No file " + fileName);
    return fs::IsWriteProtected(fileName);
}

}  // namespace qm
