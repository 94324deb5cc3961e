#pragma once
// The readable class name of an object, for the messages of abstract operations.

#include <string>
#include <typeinfo>

namespace qm {

// "TTokeniser" for qm::TTokeniser: namespaces are dropped.
std::string ClassNameOf(const std::type_info& type);

}  // namespace qm
