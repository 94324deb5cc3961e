// Hostile and degenerate sources, and settings at absurd values, through the whole chain. Every
// unit either converts and keeps its code or fails with the token limit; nothing crashes, hangs
// or takes an unreasonable amount of memory. Each case runs in a child process, so that one
// that crashes or hangs is named and the others still run.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "convert/FormatEntry.h"
#include "convert/MemoryConverter.h"
#include "platform/UserNotifier.h"
#include "settings/Settings.h"
#include "support/CodeCompare.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const std::string kTokenLimitError = "Could not convert the unit: Too many tokens: ";

enum class TExpect {
    Converts,    // and keeps the code
    Unchanged,   // converts to the very same text
    TokenLimit,  // fails with the token-limit message, writing nothing
};

class TSilentNotifier : public TUserNotifier {
  public:
    void ShowMessage(const std::string&) override {}
    TAnswer Ask(const std::string&) override { return TAnswer::No; }
};

// Converts in this process; empty when the outcome is the expected one, else what went wrong.
std::string Check(const std::string& source, const TSettings& settings, TExpect expect) {
    TSilentNotifier silent;
    TNotifierScope scope(silent);
    TMemoryConverter converter;
    std::string error;
    converter.OnError = [&](const std::string& e) { error = e; };
    converter.OnMessage = [](const std::string&) {};
    converter.SetSettings(&settings);
    std::string result;
    if (converter.ConvertText("hostile.pas", source, result)) {
        if (expect == TExpect::TokenLimit) return "converted; the token limit should stop it";
        if (expect == TExpect::Unchanged) return result == source ? "" : "the text changed";
        TCodeView before = ReadCode(source), after = ReadCode(result);
        // Obfuscation removes comments by design.
        if (settings.Obfuscate().Enabled) before.Comments = after.Comments = {};
        const std::string difference = FirstCodeDifference(before, after);
        return difference.empty() ? "" : "code changed: " + difference;
    }
    if (!error.starts_with(kTokenLimitError)) return "failed: " + error;
    if (expect != TExpect::TokenLimit) return "stopped by the token limit";
    if (!result.empty()) return "output written despite the token limit";
    return "";
}

// A runaway allocation must fail in the child, not take the machine's memory. Sanitizer
// builds reserve far more address space than they use, so the cap would stop them at once.
constexpr long kAddressSpaceCapMb = 4096;
// What a case may keep resident: the source and its tokens several times over, not more.
constexpr long kResidentLimitMb = 160;

// Runs one case in a child process; a failure names the case.
void RunCase(const std::string& name, const std::function<std::string()>& check,
             std::chrono::milliseconds budget = 5s) {
    TChildOutcome outcome = RunForked(
        [&] {
            if (!SanitizerBuild()) {
                const rlim_t cap = static_cast<rlim_t>(kAddressSpaceCapMb) << 20;
                rlimit limit{cap, cap};
                setrlimit(RLIMIT_AS, &limit);
            }
            return check();
        },
        budget);
    if (!outcome.Exited(0)) {
        ADD_FAILURE() << name << ": " << outcome.Describe();
        return;
    }
    EXPECT_EQ(outcome.out, "") << name;
    // Freed memory waits in the sanitizer's quarantine, so resident size says nothing there.
    if (!SanitizerBuild()) {
        EXPECT_LT(outcome.maxRssKb / 1024, kResidentLimitMb)
            << name << ": " << outcome.maxRssKb / 1024 << " MB resident";
    }
}

// Settings the hostile sources go through.
struct TProfile {
    const char* name;
    std::function<void(TSettings&)> edit;
};

// Every rule that lays code out switched on; the rules that rename or remove code on purpose
// (word replacement, uses-clause editing, obfuscation) stay off.
void EveryLayoutRule(TSettings& s) {
    for (TSetBase* section : s.Sections()) {
        const std::string& name = section->SectionName();
        if (name == "Obfuscate" || name == "Replace" || name == "Uses" || name == "Log") continue;
        for (const TSettingKey& key : section->Keys())
            if (key.Kind == TKeyKind::Boolean) *key.Bool = true;
    }
}

const TProfile kProfiles[] = {
    {"defaults", [](TSettings&) {}},
    {"window options", [](TSettings& s) { ApplyFormatOptions(s, WindowStartOptions()); }},
    {"every layout rule", EveryLayoutRule},
    {"obfuscation", [](TSettings& s) { s.Obfuscate().Enabled = true; }},
};

std::string Repeat(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// Text of exactly n tokens that formatting leaves as it is: comment lines at the top level.
std::string CommentLines(int n) {
    std::string text = Repeat("//c\r\n", static_cast<std::size_t>(n / 2));
    if (n % 2) text += "//c";
    return text;
}

// One line of about a megabyte that holds real code: long names joined by "+".
std::string MegabyteLineOfCode() {
    std::string line = "begin x := 0";
    for (int i = 0; line.size() < (1u << 20); ++i)
        line += " + Identifier_of_some_length_so_that_tokens_stay_few_" + std::to_string(i);
    return line + "; end.\r\n";
}

std::string EveryByteValue() {
    std::string text;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b)
            text += static_cast<char>(b);
    return text;
}

struct THostileSource {
    const char* name;
    std::string text;
    TExpect expect;
};


std::vector<THostileSource> HostileSources() {
    const std::string megabyte(1u << 20, 'x');
    return {
        {"empty file", "", TExpect::Converts},
        {"only blanks", Repeat(" \t", 2000), TExpect::Converts},
        {"only line breaks", Repeat("\r\n", 2000) + Repeat("\n", 2000) + Repeat("\r", 2000),
         TExpect::Converts},
        {"unterminated {", "{", TExpect::Converts},
        {"unterminated (*", "(*", TExpect::Converts},
        {"unterminated '", "'", TExpect::Converts},
        {"unterminated { in a unit", "unit A;\ninterface\n{ open\nimplementation\nend.\n",
         TExpect::Converts},
        {"unterminated (* in a unit", "unit A;\ninterface\n(* open\nimplementation\nend.\n",
         TExpect::Converts},
        {"unterminated ' in a unit", "unit A;\nbegin\n  s := 'open;\n  x := 1;\nend.\n",
         TExpect::Converts},
        {"5,000 nested bracket pairs",
         "begin x := " + Repeat("([", 1250) + "1" + Repeat("])", 1250) + "; end.",
         TExpect::Converts},
        {"50,000 unclosed brackets", "begin x := " + Repeat("(", 50000) + "1; end.",
         TExpect::Converts},
        {"25,000 nested bracket pairs",
         "begin x := " + Repeat("([", 12500) + "1" + Repeat("])", 12500) + "; end.",
         TExpect::Converts},
        {"50,000 nested bracket pairs",
         "begin x := " + Repeat("(", 50000) + "1" + Repeat(")", 50000) + "; end.",
         TExpect::TokenLimit},
        {"20,000 surplus end words", "begin end.\n" + Repeat("end\n", 20000), TExpect::Converts},
        {"1 MB name", "begin " + megabyte + " := 1; end.", TExpect::Converts},
        {"1 MB string on one line", "begin s := '" + megabyte + "'; end.", TExpect::Converts},
        {"1 MB { comment } on one line", "{" + megabyte + "}\r\nbegin end.", TExpect::Converts},
        {"1 MB // comment", "begin //" + megabyte + "\r\nend.", TExpect::Converts},
        {"1 MB line of code", MegabyteLineOfCode(), TExpect::Converts},
        {"a million tokens", Repeat("a ", 500000), TExpect::TokenLimit},
        {"NUL and control bytes",
         "unit A;\0\x01\ninterface\x02\x1a\nimplementation \x7f\nbegin x\x03:=\0 1;\x1b end.\0"s,
         TExpect::Converts},
        {"NUL between two words", "unit\0A;\nbegin x\0y := 1 end.\n"s, TExpect::Converts},
        {"every byte value", EveryByteValue(), TExpect::Converts},
        {"invalid UTF-8",
         "unit \xff\xfe;\ninterface\nimplementation\nbegin s := '\xc3\x28\xc0\xaf'; { \x80\xbf }"
         " x\xe2\x82 := 1; \xed\xa0\x80 end.\n",
         TExpect::Converts},
    };
}

TEST(HostileInput, SourcesConvertKeepingTheCodeOrHitTheTokenLimit) {
    const std::vector<THostileSource> sources = HostileSources();
    for (const TProfile& profile : kProfiles) {
        auto settings = TSettings::Defaults();
        profile.edit(*settings);
        for (const THostileSource& source : sources)
            RunCase(std::string(source.name) + " with " + profile.name,
                    [&] { return Check(source.text, *settings, source.expect); });
    }
}

// The limit counts what reaches the writer. Comment lines at the top level are left as they
// are by these settings, so exactly as many tokens reach it as the source holds.
TEST(HostileInput, TokenLimitThroughTheWholeChain) {
    for (const TProfile& profile : {kProfiles[0], kProfiles[2]}) {
        auto settings = TSettings::Defaults();
        profile.edit(*settings);
        RunCase(std::string("exactly the token limit with ") + profile.name,
                [&] { return Check(CommentLines(100000), *settings, TExpect::Unchanged); });
        RunCase(std::string("one token over the limit with ") + profile.name,
                [&] { return Check(CommentLines(100001), *settings, TExpect::TokenLimit); });
    }
}

// Small sources for absurd settings: a megabyte of indentation on each of a few lines is
// fine, on thousands of lines it is not.
const std::string kRichSample =
    "unit Hostile;\r\n\r\ninterface\r\n\r\nuses SysUtils, Classes;\r\n\r\n"
    "type\r\n  TShape = class(TObject)\r\n  private\r\n    FWidth: Integer; // width\r\n"
    "    FName: string;\r\n  public\r\n"
    "    procedure Draw(Canvas: TObject; const Scale: Double); virtual;\r\n"
    "    property Width: Integer read FWidth write FWidth;\r\n  end;\r\n\r\n"
    "const\r\n  A = 1;\r\n  LongerName = 'two'; { second }\r\n\r\n"
    "implementation\r\n\r\n"
    "function Twice(X: Integer): Integer;\r\nbegin\r\n  Result := X * 2;\r\nend;\r\n\r\n"
    "procedure TShape.Draw(Canvas: TObject; const Scale: Double);\r\nlabel Done;\r\n"
    "var\r\n\ti, j: Integer;\r\n\tS: string;\r\nbegin\r\n"
    "  case i of\r\n    1: j := 2;\r\n    22: begin j := 3; S := 'x' end;\r\n  else\r\n"
    "    j := 0;\r\n  end;\r\n"
    "  if (i > 0) and (j < 0) then i := j else begin j := i; end;\r\n"
    "  while i < 10 do begin Inc(i); S := S + IntToStr(i) + ' and a rather long line that "
    "goes on and on past the usual margin'; end;\r\n"
    "Done:\r\n  try Writeln(S); finally S := ''; end;\r\nend;\r\n\r\nend.\r\n";

const std::string kTinySample =
    "unit T;\r\ninterface\r\nimplementation\r\nprocedure P(X: Integer);\r\nlabel L;\r\n"
    "var\tY: Integer;\r\nbegin\r\n  case X of 1: Y := X; end;\r\nL: Y := 1;\r\nend;\r\nend.\r\n";

TEST(HostileSettings, EveryNumberSettingAtAbsurdValues) {
    const TProfile profiles[] = {kProfiles[0], kProfiles[2]};
    const std::int32_t smallValues[] = {INT_MIN, -4, -1, 0, 1};
    for (const TProfile& profile : profiles) {
        auto settings = TSettings::Defaults();
        profile.edit(*settings);
        for (TSetBase* section : settings->Sections()) {
            for (const TSettingKey& key : section->Keys()) {
                const std::string name =
                    section->SectionName() + "." + std::string(key.Name) + " with " + profile.name;
                if (key.Kind == TKeyKind::Integer) {
                    const std::int32_t saved = *key.Int;
                    // A token limit of one is honoured; below one the default stands.
                    const bool tokenLimit = key.Int == &settings->File().MaxTokens;
                    for (std::int32_t value : smallValues) {
                        *key.Int = value;
                        const TExpect expect =
                            tokenLimit && value >= 1 ? TExpect::TokenLimit : TExpect::Converts;
                        RunCase(name + " = " + std::to_string(value),
                                [&] { return Check(kRichSample, *settings, expect); });
                    }
                    *key.Int = 1000000;
                    RunCase(name + " = 1000000",
                            [&] { return Check(kTinySample, *settings, TExpect::Converts); });
                    *key.Int = saved;
                } else if (key.Kind == TKeyKind::Byte) {
                    // Bytes and enumerations past their largest value, as a store may hold.
                    const std::uint8_t saved = *key.Byte;
                    for (int value : {key.MaxValue + 1, 255}) {
                        if (value > 255) continue;
                        *key.Byte = static_cast<std::uint8_t>(value);
                        RunCase(name + " = " + std::to_string(value),
                                [&] { return Check(kRichSample, *settings, TExpect::Converts); });
                    }
                    *key.Byte = saved;
                }
            }
        }
    }
}

TEST(HostileSettings, ContradictoryCombinations) {
    struct {
        const char* name;
        std::function<void(TSettings&)> edit;
        const std::string& source;
    } cases[] = {
        {"alignment columns reversed",
         [](TSettings& s) {
             s.Align().MinColumn = 60;
             s.Align().MaxColumn = 2;
         },
         kRichSample},
        {"alignment columns negative and reversed",
         [](TSettings& s) {
             s.Align().MinColumn = -1;
             s.Align().MaxColumn = -4;
             s.Align().MaxVariance = -4;
         },
         kRichSample},
        {"line length 0 with indentation 1,000,000",
         [](TSettings& s) {
             s.Returns().MaxLineLength = 0;
             s.Indent().IndentationSpaces = 1000000;
         },
         kTinySample},
        {"line length 1 with indentation -4",
         [](TSettings& s) {
             s.Returns().MaxLineLength = 1;
             s.Indent().IndentationSpaces = -4;
             s.Indent().FirstLevelIndent = -4;
         },
         kRichSample},
        {"tabs and spaces both converted, tab width 0",
         [](TSettings& s) {
             s.Spaces().TabsToSpaces = true;
             s.Spaces().SpacesToTabs = true;
             s.Spaces().SpacesPerTab = 0;
             s.Spaces().SpacesForTab = 0;
         },
         kRichSample},
        {"tabs and spaces both converted, tab width -4",
         [](TSettings& s) {
             s.Spaces().TabsToSpaces = true;
             s.Spaces().SpacesToTabs = true;
             s.Spaces().SpacesPerTab = -4;
             s.Spaces().SpacesForTab = -4;
         },
         kRichSample},
    };
    for (const auto& c : cases) {
        for (const TProfile& profile : {kProfiles[0], kProfiles[2]}) {
            auto settings = TSettings::Defaults();
            profile.edit(*settings);
            c.edit(*settings);
            RunCase(std::string(c.name) + " with " + profile.name,
                    [&] { return Check(c.source, *settings, TExpect::Converts); });
        }
    }
}

// Thousands of nesting messages go to standard error as they come; a run whose standard
// input is no terminal never waits for anyone to acknowledge them.
TEST(HostileInput, CommandLinePrintsNestingMessagesWithoutWaiting) {
#ifndef QUILLMARK_CLI
    GTEST_SKIP() << "the quillmark program was not built";
#else
    const std::string source = "begin end.\n" + Repeat("end\n", 20000);
    struct {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        const char* fileName;  // as the messages name it
    } runs[] = {
        {"in place", {"--in-place", "surplus.pas"}, "", "surplus.pas"},
        {"standard input", {}, source, "<stdin>"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        TTempDir dir;
        dir.Write("surplus.pas", source);
        std::vector<std::string> argv = {QUILLMARK_CLI, "--settings", "/dev/null"};
        argv.insert(argv.end(), run.args.begin(), run.args.end());
        TChildOutcome outcome = RunProgram(argv, run.input, dir.Path(), 20s);
        ASSERT_TRUE(outcome.Exited(0)) << outcome.Describe() << "\n" << outcome.err.substr(0, 500);
        // One line for each surplus word but the first, which only brings the level below zero.
        const std::string line =
            "Nesting level of -1 is below zero in " + std::string(run.fileName) + "\n";
        std::size_t messages = 0;
        for (std::size_t pos = 0; (pos = outcome.err.find(line, pos)) != std::string::npos; ++pos)
            ++messages;
        EXPECT_GE(messages, 19999u) << outcome.err.substr(0, 500);
        const std::string result = run.input.empty() ? dir.Read("surplus.pas") : outcome.out;
        EXPECT_EQ(FirstCodeDifference(source, result), "");
    }
#endif
}

}  // namespace
}  // namespace qm::test
