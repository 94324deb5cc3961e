// Settings stores that are missing, empty, cut off, of the wrong encoding or not files at all:
// each gives the defaults or one clear line naming the store (and the line, where there is one),
// both to the settings object and to the command line, which then stops with status 2.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/Assert.h"
#include "platform/RegIniFile.h"
#include "settings/Settings.h"
#include "support/OrdinaryUser.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const std::string kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";
const std::string kReturns = "[HKEY_CURRENT_USER\\Software\\Returns]\r\n";
const std::string kFile = "[HKEY_CURRENT_USER\\Software\\File]\r\n";

// How MakeStore lays out the store at the path before it is read.
enum class TStoreKind { Missing, File, Directory, Unreadable };

struct TStoreCase {
    const char* name;
    TStoreKind kind;
    std::string bytes;
    const char* error;                // part of the message; null: the store is read
    int line;                         // the line the message names; 0: none
    // 90 is the default; only the UTF-16 case with a byte-order mark reads a stored 100.
    std::int32_t maxLineLength = 90;  // when read
};

std::vector<TStoreCase> StoreCases() {
    // UTF-16LE text without a byte-order mark; the cases that need one put it in front themselves.
    const std::string utf16 = Utf8ToUtf16Le(kHeader + kReturns + "\"MaxLineLength\"=\"100\"\r\n");
    return {
        {"missing store", TStoreKind::Missing, "", nullptr, 0},
        {"empty store", TStoreKind::File, "", nullptr, 0},
        {"header only", TStoreKind::File, kHeader, nullptr, 0},
        {"blank lines and comments", TStoreKind::File, "\r\n  \r\n; nothing yet\r\n\t\r\n", nullptr,
         0},
        {"a DWORD under a name nobody reads", TStoreKind::File,
         kHeader + kReturns + "\"Unused\"=dword:00000001\r\n", nullptr, 0},
        {"cut off inside a quoted value", TStoreKind::File,
         kHeader + kReturns + "\"MaxLineLength\"=\"10", "unterminated quoted text", 4},
        {"cut off inside a value name", TStoreKind::File, kHeader + kReturns + "\"MaxLine",
         "unterminated quoted text", 4},
        {"cut off inside a key line", TStoreKind::File, kHeader + "[HKEY_CURRENT_USER\\Soft",
         "key line without closing ']'", 3},
        {"cut off inside continued hex data", TStoreKind::File,
         kHeader + kReturns + "\"MaxLineLength\"=hex(1):39,00,\\\r\n", "continues past the end", 4},
        {"a DWORD where a string belongs", TStoreKind::File,
         kHeader + kFile + "\"BackupExt\"=dword:00000001\r\n", "Invalid data type for 'BackupExt'",
         4},
        {"a DWORD as a list entry", TStoreKind::File,
         kHeader + kFile +
             "\"ExclusionsFiles\"=\"x\"\r\n\"ExclusionsFiles_Count\"=\"1\"\r\n"
             "\"ExclusionsFiles_001\"=dword:00000001\r\n",
         "Invalid data type for 'ExclusionsFiles_001'", 6},
        {"binary data where a number belongs", TStoreKind::File,
         kHeader + kReturns + "\"MaxLineLength\"=hex:50,00\r\n",
         "Invalid data type for 'MaxLineLength'", 4},
        {"UTF-16 with its byte-order mark", TStoreKind::File, "\xFF\xFE" + utf16, nullptr, 0, 100},
        {"UTF-16 without a byte-order mark", TStoreKind::File, utf16, "NUL byte", 1},
        {"UTF-16 cut off in the middle of a character", TStoreKind::File,
         "\xFF\xFE" + utf16.substr(0, utf16.size() - 5), "not valid UTF-16LE", 4},
        {"UTF-16 with half a surrogate pair", TStoreKind::File,
         "\xFF\xFE" + Utf8ToUtf16Le(kHeader + kReturns + "\"MaxLineLength\"=\"") + "\x00\xD8"s +
             Utf8ToUtf16Le("1\"\r\n"),
         "not valid UTF-16LE", 4},
        {"UTF-16 big-endian", TStoreKind::File, "\xFE\xFF\0["s, "big-endian", 0},
        {"binary junk", TStoreKind::File,
         "\x7f"
         "ELF\x02\x01\x01\r\n\x01\x02"s,
         "unrecognised line", 1},
        {"a directory", TStoreKind::Directory, "", "it is a directory", 0},
        {"an unreadable file", TStoreKind::Unreadable, kHeader, "Permission denied", 0},
    };
}

// Creates the store a case describes; returns its name.
std::string MakeStore(const TTempDir& dir, const TStoreCase& c) {
    const std::string path = dir / "store.reg";
    switch (c.kind) {
        case TStoreKind::Missing:
            break;
        case TStoreKind::Directory:
            // Writing a file beneath store.reg leaves the store path naming a directory.
            dir.Write("store.reg/inside", "");
            break;
        case TStoreKind::File:
        case TStoreKind::Unreadable:
            dir.Write("store.reg", c.bytes);
            // Mode 0 takes away every permission, though root can still read the file; the tests
            // check for that.
            if (c.kind == TStoreKind::Unreadable) ::chmod(path.c_str(), 0);
            break;
    }
    return path;
}

// The message names the store (and the line), says what is wrong, and is one line.
void ExpectClearError(const std::string& message, const TStoreCase& c, const std::string& store) {
    // The message must contain the case's error text and the store path; where the case names a
    // line it must read exactly "<store>, line N)", and it must not span lines.
    EXPECT_NE(message.find(c.error), std::string::npos) << message;
    EXPECT_NE(message.find(store), std::string::npos) << message;
    if (c.line > 0) {
        EXPECT_NE(message.find(store + ", line " + std::to_string(c.line) + ")"), std::string::npos)
            << message;
    }
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// Each case either reads to the defaults (apart from MaxLineLength) or throws one EQuillmarkError
// whose text passes ExpectClearError.
TEST(SettingsStoreErrors, DefaultsOrOneClearLine) {
    for (const TStoreCase& c : StoreCases()) {
        SCOPED_TRACE(c.name);
        TTempDir dir;
        const std::string store = MakeStore(dir, c);
        TOrdinaryUser user;
        // When TOrdinaryUser cannot work, the process keeps root's rights and can read the file
        // anyway, so the case is skipped with a note.
        if (c.kind == TStoreKind::Unreadable && !user.Works()) {
            std::fprintf(stderr,
                         "skipped %s: running as root, which reads any file, and unable "
                         "to give that right up\n",
                         c.name);
            continue;
        }
        try {
            TSettings settings(store);
            EXPECT_EQ(c.error, nullptr) << "read without an error";
            EXPECT_EQ(settings.Returns().MaxLineLength, c.maxLineLength);
            // Set back to 90 so the comparison with the defaults covers every other value.
            settings.Returns().MaxLineLength = 90;
            EXPECT_TRUE(settings == *TSettings::Defaults());
        } catch (const EQuillmarkError& e) {
            if (!c.error) {
                ADD_FAILURE() << "unexpected error: " << e.what();
                // Skips the message check, which needs an expected error text.
                continue;
            }
            ExpectClearError(e.what(), c, store);
        }
    }
}

// The command line stops before touching anything, with one line and status 2. (Root gets its
// rights back when it starts a program, so an unreadable store is left to the test above.)
TEST(SettingsStoreErrors, CommandLineStopsWithOneLine) {
#ifndef QUILLMARK_CLI
    GTEST_SKIP() << "the quillmark program was not built";
#else
    for (const TStoreCase& c : StoreCases()) {
        // Only cases that fail are run, and the unreadable one not when the effective user is
        // root.
        if (!c.error || (c.kind == TStoreKind::Unreadable && ::geteuid() == 0)) continue;
        SCOPED_TRACE(c.name);
        TTempDir dir;
        const std::string store = MakeStore(dir, c);
        const std::string source = "begin  end.\n";
        dir.Write("a.pas", source);
        // No standard input, the temporary folder as working folder, and at most ten seconds.
        TChildOutcome run = RunProgram({QUILLMARK_CLI, "--settings", store, "--in-place", "a.pas"},
                                       "", dir.Path(), 10s);
        EXPECT_TRUE(run.Exited(2)) << run.Describe() << ": " << run.err;
        EXPECT_TRUE(run.err.starts_with("quillmark: ")) << run.err;
        ASSERT_TRUE(run.err.ends_with("\n")) << run.err;
        // The single trailing newline is cut off before the check, which rejects any other line
        // break.
        ExpectClearError(run.err.substr(0, run.err.size() - 1), c, store);
        // The source file is left exactly as written.
        EXPECT_EQ(dir.Read("a.pas"), source);
    }
#endif
}

}  // namespace
}  // namespace qm::test
