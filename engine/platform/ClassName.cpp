/*
 * Demangles a type_info name through the C++ ABI, using the raw name when that fails, and keeps
 * only what follows the last "::".
 */
#include "platform/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace qm {

std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    // std::free releases the buffer the demangler allocates.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string r = (status == 0 && name) ? name.get() : type.name();
    if (auto colon = r.rfind("::"); colon != std::string::npos) r.erase(0, colon + 2);
    return r;
}

}  // namespace qm
