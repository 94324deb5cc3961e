/*
 * Tests for TRegStore, which parses registry export text, and TRegIniFile, which reads values from
 * that store under a root key. Each test builds a store with TRegStore::Parse or
 * TRegStore::LoadFile and wraps it in a TRegIniFile with a root path. Reads then go through
 * ReadString, ReadInteger, ReadBool and ValueExists, each of which takes a default. Parse and read
 * failures are caught as EQuillmarkError and checked by their message, which must name the file
 * and line and contain no newline.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Assert.h"
#include "platform/RegIniFile.h"

namespace qm::test {
namespace {

using ::testing::HasSubstr;
using namespace std::string_literals;

// Runs the action and returns the message of any EQuillmarkError it throws, or "(no error)" if it
// returns normally. Exceptions of other types propagate out of the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EQuillmarkError& e) {
        return e.what();
    }
    return "(no error)";
}

// A store with one value line (or several) in \Software\Returns.
TRegStore ReturnsStore(const std::string& valueLines) {
    return TRegStore::Parse("[HKEY_CURRENT_USER\\Software\\Returns]\n" + valueLines, "test.reg");
}

// The text mixes several forms in one input: case-varied key names, blank and comment lines,
// spaces around "=", escaped quotes and backslashes, and a hex(2) value continued onto a second
// line by a trailing backslash. It also repeats a key later, and the values under both copies of
// that key must merge.
TEST(RegStore, ReadsTheExportFormat) {
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "; written by hand\r\n"
        "[HKEY_CURRENT_USER\\Software]\r\n"
        "@=\"default value\"\r\n"
        "  [hkey_current_user\\SOFTWARE\\Returns]  \r\n"
        "\"MaxLineLength\" = \"80\"\r\n"
        "\"Quoted\"=\"say \\\"hi\\\" in c:\\\\tmp\"\r\n"
        "\"Expand\"=hex(2):25,00,48,00,\\\r\n"
        "  4f,00,4d,00,45,00,25,00,00,00\r\n"
        "\"Empty\"=hex:\r\n"
        "[HKEY_CURRENT_USER\\Software\\Returns]\r\n"
        "\"Later\"=\"merged\"\r\n";
    TRegStore store = TRegStore::Parse(text, "test.reg");
    // With root "\Software", section "Returns" resolves to \Software\Returns. An empty section
    // name reads the root key itself, whose "@" entry is read with an empty value name.
    TRegIniFile reg(store, "\\Software");

    EXPECT_EQ(reg.ReadString("", "", "?"), "default value");
    // Key and value names match without regard to case.
    EXPECT_EQ(reg.ReadInteger("returns", "maxlinelength", 0), 80);
    EXPECT_EQ(reg.ReadString("Returns", "Quoted", ""), "say \"hi\" in c:\\tmp");
    // hex(2) data is decoded as NUL-terminated UTF-16LE, and the "%...%" text comes back
    // unexpanded.
    EXPECT_EQ(reg.ReadString("Returns", "Expand", ""), "%HOME%");
    EXPECT_EQ(reg.ReadString("Returns", "Empty", "default"), "");  // no data, any type
    EXPECT_EQ(reg.ReadString("Returns", "Later", ""), "merged");
    EXPECT_TRUE(reg.ValueExists("Returns", "Later"));
    EXPECT_FALSE(reg.ValueExists("Returns", "Missing"));
    EXPECT_EQ(reg.ReadString("Returns", "Missing", "dflt"), "dflt");
    // A missing section gives the default, the same as a missing value does.
    EXPECT_EQ(reg.ReadString("NoSuchSection", "MaxLineLength", "dflt"), "dflt");
}

// After a REGEDIT4 header, hex(2) bytes are taken one byte per character, so 41,42,00 reads as
// "AB". The root is also given here without a leading backslash.
TEST(RegStore, Regedit4KeepsStringDataAsBytes) {
    TRegStore store = TRegStore::Parse(
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\UI]\n\"Page\"=hex(2):41,42,00\n", "old.reg");
    EXPECT_EQ(TRegIniFile(store, "Software").ReadString("UI", "Page", ""), "AB");
}

TEST(RegStore, AcceptsUtf8BomAndUtf16LeWithBom) {
    const std::string body = "[HKEY_CURRENT_USER\\Software\\UI]\r\n\"Page\"=\"\xE4\xB8\xAD\"\r\n";
    // The same body is parsed three ways: as plain UTF-8, behind a UTF-8 byte-order mark, and
    // converted to UTF-16LE behind FF FE. Each must read back the same UTF-8 value.
    for (const std::string& bytes :
         {body, "\xEF\xBB\xBF" + body, std::string("\xFF\xFE") + Utf8ToUtf16Le(body)}) {
        TRegStore store = TRegStore::Parse(bytes, "enc.reg");
        EXPECT_EQ(TRegIniFile(store, "Software").ReadString("UI", "Page", ""), "\xE4\xB8\xAD");
    }
}

TEST(RegStore, RejectsWhatItCannotUnderstandNamingFileAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Returns]\n";
    const Case cases[] = {
        {key + "MaxLineLength=80\n",
         "unrecognised line in settings store: MaxLineLength=80 "
         "(bad.reg, line 2)"},
        {"\n[HKEY_LOCAL_MACHINE\\Software]\n",
         "key outside HKEY_CURRENT_USER: [HKEY_LOCAL_MACHINE\\Software] (bad.reg, line 2)"},
        {"\"A\"=\"1\"\n", "value line before any key line"},
        {"[HKEY_CURRENT_USER\\Software\n", "key line without closing ']'"},
        {"[HKEY_CURRENT_USER\\\\Software]\n", "empty key name"},
        {"[-HKEY_CURRENT_USER\\Software]\n", "deleting a key is not supported"},
        {key + "\"A\"=-\n", "deleting a value is not supported"},
        {key + "\"A\"=\"c:\\tmp\"\n", "unknown escape"},
        {key + "\"A\"=\"open\n", "unterminated quoted text"},
        {key + "\"A\"=\"x\" tail\n", "text after the closing quote"},
        {key + "\"A\" \"1\"\n", "expected '=' after the value name"},
        {key + "\"A\"=dword:123456789\n", "bad dword value"},
        {key + "\"A\"=hex:4g\n", "bad hex byte '4g'"},
        {key + "\"A\"=hex(2):41\n", "string data is not valid UTF-16LE"},
        {key + "\"A\"=hex:41,\\\n", "hex data continues past the end of the file"},
        {key + "\"A\"=str:x\n", "unrecognised value data"},
        {key + "REGEDIT4\n", "unrecognised line"},  // the header only comes first
        {"\xFE\xFF", "UTF-16 big-endian"},
        {"[HKEY_CURRENT_USER\\Software]\n\"A\"=\"1\0\"\n"s,
         "NUL byte in settings store (UTF-16 text needs its byte-order mark) (bad.reg, line 2)"},
    };
    // Every case must throw a message that contains its expected text and the file name, all on
    // one line.
    for (const Case& c : cases) {
        std::string error = ErrorOf([&] { TRegStore::Parse(c.text, "bad.reg"); });
        EXPECT_THAT(error, HasSubstr(c.message)) << c.text;
        EXPECT_THAT(error, HasSubstr("bad.reg")) << c.text;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // The line of the failure, counted over continued hex lines.
    EXPECT_THAT(
        ErrorOf([&] { TRegStore::Parse(key + "\"A\"=hex:41,\\\n 42\n\nbroken\n", "bad.reg"); }),
        HasSubstr("(bad.reg, line 5)"));
}

// Non-string values that carry data fail when read as a string, integer or bool, and the message
// names the value and the line it came from.
TEST(RegStore, NonStringValueWithDataFailsTheRead) {
    TRegStore store = ReturnsStore(
        "\"Fine\"=\"1\"\n"
        "\"MaxLineLength\"=dword:00000050\n"
        "\"Blob\"=hex:01,02\n"
        "\"Multi\"=hex(7):41,00,00,00,00,00\n"
        "\"EmptyDword\"=hex(4):\n");
    TRegIniFile reg(store, "\\Software");
    EXPECT_EQ(ErrorOf([&] { reg.ReadString("Returns", "MaxLineLength", ""); }),
              "Invalid data type for 'MaxLineLength' (test.reg, line 3)");
    EXPECT_THAT(ErrorOf([&] { reg.ReadInteger("Returns", "MaxLineLength", 90); }),
                HasSubstr("Invalid data type for 'MaxLineLength'"));
    EXPECT_THAT(ErrorOf([&] { reg.ReadBool("Returns", "Blob", true); }),
                HasSubstr("Invalid data type for 'Blob'"));
    EXPECT_THAT(ErrorOf([&] { reg.ReadString("Returns", "Multi", ""); }),
                HasSubstr("Invalid data type for 'Multi'"));
    // hex(4) with no data counts as empty, so the default 7 is returned instead of an error.
    EXPECT_EQ(reg.ReadInteger("Returns", "EmptyDword", 7), 7);
    EXPECT_TRUE(reg.ValueExists("Returns", "MaxLineLength"));  // existence is no read
}

TEST(RegStore, IntegerAndBooleanText) {
    struct Case {
        const char* text;
        std::int32_t expected;  // with the default -1
    };
    // Rules shown by the cases: leading whitespace is allowed, but trailing text is not. "$", "0x"
    // and "x" mark hex, and a sign may come before the prefix. Any result outside the int32 range
    // falls back to the default, so "$80000000" (2147483648) gives -1 while "-2147483648" is
    // accepted.
    const Case ints[] = {
        {"12abc", -1},
        {"$10", 16},
        {"0x10", 16},
        {"0X1f", 31},
        {"x10", 16},
        {"   7", 7},
        {"\t7", 7},
        {"", -1},
        {"-5", -5},
        {"+5", 5},
        {"-$10", -16},
        {"7 ", -1},
        {"$", -1},
        {"0x", -1},
        {"-", -1},
        {" ", -1},
        {"2147483647", 2147483647},
        {"2147483648", -1},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", -1},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -1},
        {"99999999999999999999", -1},
        {"1e3", -1},
    };
    for (const Case& c : ints) {
        TRegStore store = ReturnsStore(std::string("\"N\"=\"") + c.text + "\"\n");
        EXPECT_EQ(TRegIniFile(store, "Software").ReadInteger("Returns", "N", -1), c.expected)
            << "'" << c.text << "'";
    }

    struct BoolCase {
        const char* text;
        bool withTrue;
        bool withFalse;
    };
    // Any nonzero integer reads as true and 0 as false. Text that is not an integer, such as "yes"
    // or "", yields whichever default was passed.
    const BoolCase bools[] = {
        {"2", true, true},    {"0", false, false}, {"-1", true, true},
        {"yes", true, false}, {"", true, false},
    };
    for (const BoolCase& c : bools) {
        TRegStore store = ReturnsStore(std::string("\"B\"=\"") + c.text + "\"\n");
        TRegIniFile reg(store, "Software");
        EXPECT_EQ(reg.ReadBool("Returns", "B", true), c.withTrue) << c.text;
        EXPECT_EQ(reg.ReadBool("Returns", "B", false), c.withFalse) << c.text;
    }
}

// Each test gets a fresh directory named from the process id and a steady-clock tick count, so
// concurrent runs do not share files. TearDown removes the directory with everything in it.
class RegStoreFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qm-reg-" + std::to_string(::getpid()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(RegStoreFile, MissingFileIsAnEmptyRegistryOtherFailuresNameTheFile) {
    std::string missing = (dir_ / "none.reg").string();
    // A missing file loads as an empty store, so reads return their defaults.
    TRegStore empty = TRegStore::LoadFile(missing);
    EXPECT_EQ(TRegIniFile(empty, "Software").ReadInteger("Returns", "MaxLineLength", 90), 90);
    EXPECT_FALSE(std::filesystem::exists(missing));  // read only: nothing is created

    // A directory path is rejected with a message that names the path.
    EXPECT_EQ(ErrorOf([&] { TRegStore::LoadFile(dir_.string()); }),
              "cannot read settings store " + dir_.string() + ": it is a directory");

    std::string file = (dir_ / "s.reg").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadFile reads it.
    std::ofstream(file) << "[HKEY_CURRENT_USER\\Software\\Returns]\n\"MaxLineLength\"=\"72\"\n"
                           "oops\n";
    // A bad line in a loaded file is reported with the full path and its line number, here 3.
    EXPECT_EQ(ErrorOf([&] { TRegStore::LoadFile(file); }),
              "unrecognised line in settings store: oops (" + file + ", line 3)");
}

}  // namespace
}  // namespace qm::test
