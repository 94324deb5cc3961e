#pragma once
// Formatting helpers for rule tests: input, settings, expected output, with the caller's file
// and line in failure messages.
//
//   VERIFY_FORMAT(Stages<TNoSpaceBefore>(), [](TSettings& s) { ... }, input, expected);
//
// Tests of one rule run the framework stages (context, bare statements, comment splitting)
// and only the stages under test, each behind a position stage, so other rules cannot blur
// what is tested. FullChain() runs every stage of the engine.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/TokenSource.h"

namespace qm {
class TSettings;
}

namespace qm::test {

using TStageFactory = std::function<std::unique_ptr<TTokenProcessor>()>;

struct TStageList {
    bool fullChain = false;
    std::vector<TStageFactory> stages;
};

template <typename... Stage>
TStageList Stages() {
    return TStageList{false, {TStageFactory([] { return std::make_unique<Stage>(); })...}};
}
inline TStageList FullChain() {
    return TStageList{true, {}};
}

using TSettingsEdit = std::function<void(TSettings&)>;
inline const TSettingsEdit kDefaults = [](TSettings&) {};

// Default settings with the edit applied.
std::unique_ptr<TSettings> MakeSettings(const TSettingsEdit& edit = kDefaults);

// The formatted text, as the writer finishes it (trailing blanks trimmed, final line breaks).
// Messages (warnings) are appended to messages when given. A failed unit raises.
std::string Format(const std::string& source, const TStageList& stages, const TSettings& settings,
                   std::vector<std::string>* messages = nullptr);

// Checks that source formats to expected, and (when stable) that expected formats to itself.
void VerifyFormat(const char* file, int line, const TStageList& stages, const TSettingsEdit& edit,
                  const std::string& source, const std::string& expected, bool stable = true);

// Variadic, so that Stages<TA, TB>() needs no extra parentheses.
#define VERIFY_FORMAT(...) ::qm::test::VerifyFormat(__FILE__, __LINE__, __VA_ARGS__)
#define VERIFY_FORMAT_UNSTABLE(...) ::qm::test::VerifyFormat(__FILE__, __LINE__, __VA_ARGS__, false)

// Lines joined with CR LF, the line break every rule inserts: Lines({"a", "b"}) == "a\r\nb\r\n".
std::string Lines(std::initializer_list<std::string> lines);

}  // namespace qm::test
