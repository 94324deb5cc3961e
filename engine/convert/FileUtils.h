#pragma once

#include <string>

namespace qm {

// The file must exist; true when the user may not write it.
bool IsReadOnly(const std::string& fileName);

}  // namespace qm
