/*
 * Gives the base settings source default bodies for its virtual reads. Each fails QM_ASSERT with a
 * message naming the concrete class, found through typeid, and then returns an empty, zero or
 * false result if control goes on. A subclass must therefore override every read it is used for.
 */
#include "settings/SettingsStream.h"

#include <typeinfo>

#include "platform/Assert.h"
#include "platform/ClassName.h"

namespace qm {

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

// Returns 0, not the given default, if the assertion lets control go on.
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

// Returns false, meaning no list was found, and leaves the list untouched.
bool TSettingsInput::GetValue(std::string_view, TStringList&) {
    QM_ASSERT(false, "TSettingsInput.GetValue(TStrings) must be overridden in class " +
                         ClassNameOf(typeid(*this)));
    return false;
}

}  // namespace qm
