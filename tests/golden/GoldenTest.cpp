// Whole-file cases: each folder under tests/golden holds input.pas, expected.pas and, when the
// case needs other than default settings, settings.reg in the store format. A case whose
// expected text is not stable under a second run (the rules do not always allow it) holds a
// file named "unstable".

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/Settings.h"
#include "support/TokenStream.h"
#include "support/VerifyFormat.h"
#include "tokens/FileReader.h"

namespace qm::test {
namespace {

const std::string kGoldenDir = std::string(QUILLMARK_SOURCE_DIR) + "/tests/golden";

std::vector<std::string> Cases() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(kGoldenDir))
        if (e.is_directory()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, FormatsToExpected) {
    const std::string dir = kGoldenDir + "/" + GetParam();
    auto settings = std::filesystem::exists(dir + "/settings.reg")
                        ? std::make_unique<TSettings>(dir + "/settings.reg")
                        : TSettings::Defaults();
    const std::string expected = ReadWholeFile(dir + "/expected.pas");
    const std::string actual = Format(ReadWholeFile(dir + "/input.pas"), FullChain(), *settings);
    EXPECT_EQ(actual, expected) << "case " << GetParam() << "\n--- actual:\n" << actual;
    if (actual == expected && !std::filesystem::exists(dir + "/unstable")) {
        EXPECT_EQ(Format(expected, FullChain(), *settings), expected)
            << "case " << GetParam() << ": the expected text changes when formatted again";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string n = info.param;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

}  // namespace
}  // namespace qm::test
