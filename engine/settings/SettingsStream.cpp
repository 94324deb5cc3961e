#include "settings/SettingsStream.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/Assert.h"

namespace qm {

std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Keep the last component of "ns::(anonymous namespace)::TName", ignoring template
    // arguments.
    std::string_view view = name;
    view = view.substr(0, view.find('<'));
    if (auto colon = view.rfind("::"); colon != std::string_view::npos)
        view.remove_prefix(colon + 2);
    return std::string(view);
}

std::unique_ptr<TSettingsInput> TSettingsInput::ExtractSection(std::string_view) {
    QM_ASSERT(false, "TSettingsInput.ExtractSection must be overridden in class " +
                         ClassNameOf(typeid(*this)));
    return nullptr;
}

bool TSettingsInput::HasTag(std::string_view) {
    QM_ASSERT(false,
              "TSettingsInput.HasTag must be overridden in class " + ClassNameOf(typeid(*this)));
    return false;
}

std::string TSettingsInput::GetValue(std::string_view) {
    QM_ASSERT(false, "TSettingsInput.GetValue(string) must be overridden in class " +
                         ClassNameOf(typeid(*this)));
    return {};
}

std::string TSettingsInput::GetValue(std::string_view, std::string_view) {
    QM_ASSERT(false, "TSettingsInput.GetValue(string) must be overridden in class " +
                         ClassNameOf(typeid(*this)));
    return {};
}

std::int32_t TSettingsInput::GetValue(std::string_view, std::int32_t) {
    QM_ASSERT(false, "TSettingsInput.GetValue(integer) must be overridden in class " +
                         ClassNameOf(typeid(*this)));
    return 0;
}

bool TSettingsInput::GetValue(std::string_view, bool) {
    QM_ASSERT(false, "TSettingsInput.GetValue(boolean) must be overridden in class " +
                         ClassNameOf(typeid(*this)));
    return false;
}

bool TSettingsInput::GetValue(std::string_view, TStringList&) {
    QM_ASSERT(false, "TSettingsInput.GetValue(TStrings) must be overridden in class " +
                         ClassNameOf(typeid(*this)));
    return false;
}

}  // namespace qm
