// Feeds arbitrary bytes and arbitrary settings through the whole chain. A finding is a crash,
// a sanitizer report, a hang (libFuzzer's -timeout), a unit that fails for any reason but the
// token limit, code that changes, or a switched-off text that does not come back as it was.
//
// Input layout: byte 0 picks the settings (below 64 the defaults, below 128 the desktop
// window's options, otherwise one byte per key of every section follows); the rest is source.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "convert/FormatEntry.h"
#include "convert/MemoryConverter.h"
#include "platform/CharClass.h"
#include "platform/UserNotifier.h"
#include "SilentNotifier.h"
#include "settings/SettingsWriter.h"
#include "settings/Settings.h"
#include "tokens/FormatFlags.h"
#include "support/CodeCompare.h"
#include "support/PascalLexer.h"

namespace {

using namespace qm;

using fuzz::TSilentNotifier;

// Integers that sit on the edges rules care about: negative, zero, tiny, usual, large.
constexpr std::int32_t kIntegers[] = {-1000000, -4, -1, 0,  1,  2,   3,   4,
                                      8,        10, 20, 40, 80, 120, 1000};

std::size_t PickSettings(const std::uint8_t* data, std::size_t size, TSettings& settings) {
    const std::uint8_t mode = data[0];
    std::size_t pos = 1;
    if (mode < 64) return pos;
    if (mode < 128) {
        ApplyFormatOptions(settings, WindowStartOptions());
        return pos;
    }
    for (TSetBase* section : settings.Sections()) {
        for (const TSettingKey& key : section->Keys()) {
            if (pos >= size) return pos;
            const std::uint8_t b = data[pos];
            switch (key.Kind) {
                case TKeyKind::Boolean:
                    *key.Bool = b & 1;
                    break;
                case TKeyKind::Byte:
                    *key.Byte = static_cast<std::uint8_t>(b % (key.MaxValue + 1));
                    break;
                case TKeyKind::Integer:
                    *key.Int = kIntegers[b % std::size(kIntegers)];
                    break;
                // Word lists would rename code on purpose; they stay as they are.
                case TKeyKind::String:
                case TKeyKind::List:
                    continue;
            }
            ++pos;
        }
    }
    return pos;
}

[[noreturn]] void Finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "FINDING: %s: %s\n", what, detail.c_str());
    std::abort();
}

bool Convert(const TSettings& settings, const std::string& source, std::string& result) {
    static TSilentNotifier silent;
    TNotifierScope scope(silent);
    TMemoryConverter converter;
    std::string error;
    converter.OnError = [&](const std::string& e) { error = e; };
    converter.OnMessage = [](const std::string&) {};
    converter.SetSettings(&settings);
    if (converter.ConvertText("fuzz.pas", source, result)) return true;
    if (error.rfind("Could not convert the unit: Too many tokens: ", 0) != 0)
        Finding("unit failed", error);
    if (!result.empty()) Finding("output over the token limit", error);
    return false;
}

// A format-control comment, in either of its forms.
bool ContainsControlComment(const std::string& text) {
    for (std::size_t at = text.find("//"); at != std::string::npos; at = text.find("//", at + 1))
        if (ControlPrefixLength(std::string_view(text).substr(at)) > 0) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    auto settings = TSettings::Defaults();
    const std::size_t pos = PickSettings(data, size, *settings);
    std::string source(reinterpret_cast<const char*>(data) + pos, size - pos);
    // QM_FUZZ_REPRO=DIR writes the input's settings and source there, for the command line.
    if (const char* repro = std::getenv("QM_FUZZ_REPRO")) {
        std::ofstream(std::string(repro) + "/settings.reg", std::ios::binary)
            << SettingsStoreText(*settings);
        std::ofstream(std::string(repro) + "/input.pas", std::ios::binary) << source;
    }

    std::string result;
    if (Convert(*settings, source, result)) {
        test::TCodeView before = test::ReadCode(source), after = test::ReadCode(result);
        // Obfuscation removes comments by design; the code must still be the same.
        if (settings->Obfuscate().Enabled) before.Comments = after.Comments = {};
        const std::string difference = test::FirstCodeDifference(before, after);
        if (!difference.empty()) Finding("code changed", difference);
    }

    // A switched-off text comes back as it was: trailing blanks and line breaks at its end
    // trimmed, the configured final line breaks appended. Obfuscation may remove the switch itself.
    if (settings->Obfuscate().Enabled) return 0;
    // NUL bytes are left out here: the writer drops them (or puts a blank in their place), as
    // its own tests pin down.
    std::erase(source, '\0');
    // A text that can switch formatting back on ("{*)}", a control comment) is no test of this.
    if (source.find("{*)}") != std::string::npos || ContainsControlComment(source)) return 0;
    const std::string off = "//tyk:format=off\n" + source;
    if (!Convert(*settings, off, result)) return 0;
    std::string expected = off;
    while (!expected.empty() && static_cast<unsigned char>(expected.back()) <= ' ')
        expected.pop_back();
    // Blanks inside a string left open at the end belong to the string and stay. (Only a
    // string: a control character is a lexeme of its own there, but trimmed like a blank.)
    const test::TLexemeList code = test::LexPascal(off).Code;
    if (const std::size_t n = code.Size();
        n > 0 && code.End(n - 1) > expected.size() && code.Text(n - 1).starts_with('\''))
        expected = off.substr(0, code.End(n - 1));
    // In the text's own style (LF, as the switch ends in one) unless a style is set.
    const std::string_view converted = settings->ConvertedLineBreak();
    for (int i = 0; i < settings->Returns().NumReturnsAfterFinalEnd; ++i)
        expected += converted.empty() ? std::string_view("\n") : converted;
    if (result != expected) Finding("switched-off text changed", result);
    return 0;
}
