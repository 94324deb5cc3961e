// Structural damage over every Pascal file of the corpus: output that keeps the code, yet
// wrecks its structure where newer syntax (generics, class members, helpers) confuses the
// engine. Four kinds are looked for: a nesting level the engine reports below zero, a generic
// argument list pulled apart, a two-word construct split over two lines, and indentation run
// far past the source's deepest.
//
// The files damaged today are listed in known-damage.txt. A damage not listed fails, and so
// does a listed one that is gone, so the list stays exact and can only shrink as the engine is
// fixed; QM_RECORD_DAMAGE=1 writes it anew.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <iostream>
#include <memory>

#include "convert/FormatEntry.h"
#include "settings/Settings.h"
#include "support/Corpus.h"
#include "support/KnownList.h"
#include "support/PascalLexer.h"
#include "support/WorkerConverter.h"
#include "tokens/FileReader.h"

namespace qm::test {
namespace {

enum TDamageKind { dkBelowZero, dkGenericApart, dkPairSplit, dkDeepIndent, dkKindCount };

// As written in known-damage.txt.
constexpr std::string_view kKindNames[dkKindCount] = {"below-zero", "generic-apart", "pair-split",
                                                      "deep-indent"};
constexpr std::string_view kKindTitles[dkKindCount] = {"nesting below zero", "generic lists apart",
                                                       "two-word constructs split",
                                                       "runaway indentation"};

// How far the output's deepest indentation may pass the source's. Lines that start inside a
// bracket are left out, as they align under it. In the corpus, files the engine formats well
// grow by at most 8 columns (a source indented one blank a level gets the engine's two), while
// a staircase of blocks left open grows by 16 and more within a few routines.
constexpr int kIndentMargin = 12;

// ---- what the lexemes say ----

bool IsName(std::string_view w) {
    if (w.empty() || w.find(' ') != std::string_view::npos) return false;  // an asm line
    const char c = w[0];
    if (c == '&') return true;
    if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    // string names a type; the rest stand in constraints: TFoo<T: class, constructor>.
    return !IsPascalReservedWord(w) || w == "string" || w == "class" || w == "record" ||
           w == "constructor";
}

// The index of the ">" (or a statement's ">>") that closes the generic argument list opened by
// a "<" touching the name at code[at]; 0 when none opens there. Between them, on one line,
// stand only names, ".", ",", ";" and ":" (constraints) and nested lists, which tells
// "TList<T>" from a comparison such as "a<b then".
std::size_t GenericListEnd(const TLexemeList& code, std::size_t at) {
    if (at + 3 >= code.Size() || !IsName(code.Text(at)) || code.Text(at + 1) != "<" ||
        code.End(at) != code.Begin(at + 1))
        return 0;
    const std::int32_t line = code.Line(at + 1);
    int depth = 0;
    bool named = false;
    for (std::size_t i = at + 1; i < code.Size() && code.Line(i) == line; ++i) {
        const std::string_view w = code.Text(i);
        if (w == "<") {
            if (!IsName(code.Text(i - 1))) return 0;
            ++depth;
        } else if (w == ">" || w == ">>") {
            depth -= static_cast<int>(w.size());
            if (depth < 0) return 0;
            if (depth == 0) return named ? i : 0;
        } else if (IsName(w)) {
            named = true;
        } else if (w != "." && w != "," && w != ";" && w != ":") {
            return 0;
        }
    }
    return 0;
}

constexpr std::string_view kPairs[][2] = {
    {"class", "var"},       {"class", "property"},    {"class", "function"},
    {"class", "procedure"}, {"class", "constructor"}, {"class", "destructor"},
    {"class", "operator"},  {"strict", "private"},    {"strict", "protected"},
    {"record", "helper"},   {"class", "helper"},      {"type", "helper"},
    {"reference", "to"}};

// Words come from the lexer in lower case.
bool IsPair(std::string_view first, std::string_view second) {
    return std::ranges::any_of(kPairs,
                               [&](const auto& p) { return p[0] == first && p[1] == second; });
}

// The deepest indentation of a line that starts with code outside brackets (not a line inside
// a comment, nor one that starts with one), each tab counted as the blanks the engine puts for
// it; and the lexeme that starts that line.
std::pair<int, std::size_t> DeepestIndent(std::string_view text, const TLexemeList& code,
                                          int tabWidth) {
    std::pair<int, std::size_t> deepest{0, 0};
    int brackets = 0;
    for (std::size_t k = 0; k < code.Size(); ++k) {
        const std::string_view w = code.Text(k);
        const bool inBrackets = brackets > 0;
        if (w == "(" || w == "[" || w == "(.") ++brackets;
        if (w == ")" || w == "]" || w == ".)") brackets = std::max(0, brackets - 1);
        // Broken code in a switched-off branch may leave one open; no bracket holds these.
        if (w == "begin" || w == "end") brackets = 0;
        if (inBrackets || (k > 0 && code.Line(k) == code.Line(k - 1))) continue;
        int columns = 0;
        std::size_t p = code.Begin(k);
        for (; p > 0 && (text[p - 1] == ' ' || text[p - 1] == '\t'); --p)
            columns += text[p - 1] == '\t' ? tabWidth : 1;
        if (p > 0 && text[p - 1] != '\n' && text[p - 1] != '\r') continue;
        if (columns > deepest.first) deepest = {columns, k};
    }
    return deepest;
}

// The lines holding lexemes first to last, trimmed, for a message: line 3 "a" / "b".
std::string LinesOf(std::string_view text, const TLexemeList& code, std::size_t first,
                    std::size_t last) {
    std::string shown = "line " + std::to_string(code.Line(first));
    if (code.Line(last) != code.Line(first)) shown += "-" + std::to_string(code.Line(last));
    std::size_t from = code.Begin(first);
    while (from > 0 && text[from - 1] != '\n' && text[from - 1] != '\r')
        --from;
    for (std::int32_t line = code.Line(first); line <= code.Line(last); ++line) {
        std::size_t to = text.find_first_of("\r\n", from);
        if (to == std::string_view::npos) to = text.size();
        std::string_view part = text.substr(from, to - from);
        part.remove_prefix(std::min(part.find_first_not_of(" \t"), part.size()));
        constexpr std::size_t kLongest = 100;
        shown += (line == code.Line(first) ? " \"" : " / \"") +
                 std::string(part.substr(0, kLongest)) + (part.size() > kLongest ? "...\"" : "\"");
        from = to + (text.substr(to, 2) == "\r\n" ? 2 : 1);
        if (from >= text.size()) break;
    }
    return shown;
}

struct TFileDamage {
    std::string codeDiffers;  // set when the lexemes differ: nothing can be compared
    std::array<std::string, dkKindCount> where;  // the first of each kind; empty when none
};

// What damage formatting source into output did. messages are those the engine gave the user.
TFileDamage FindDamage(std::string_view source, std::string_view output, const std::string& path,
                       int tabWidth, const std::vector<std::string>& messages) {
    TFileDamage damage;
    for (const std::string& message : messages)
        if (const std::size_t at = message.find(" is below zero"); at != std::string::npos) {
            damage.where[dkBelowZero] = message.substr(0, at + 14);  // without the file's name
            break;
        }
    const TLexemeList a = LexPascal(source, path).Code, b = LexPascal(output, path).Code;
    std::size_t k = 0;
    while (k < a.Size() && k < b.Size() && a.Text(k) == b.Text(k))
        ++k;
    if (k != a.Size() || k != b.Size()) {
        damage.codeDiffers = "the code differs at lexeme " + std::to_string(k);
        return damage;
    }
    auto both = [&](std::size_t first, std::size_t last) {
        return LinesOf(source, a, first, last) + " became " + LinesOf(output, b, first, last);
    };
    // Touching in the source, apart in the output.
    auto pulledApart = [&](std::size_t i) {
        return a.End(i) == a.Begin(i + 1) && b.End(i) != b.Begin(i + 1);
    };
    for (std::size_t i = 0; i + 1 < a.Size(); ++i) {
        if (damage.where[dkPairSplit].empty() && a.Line(i) == a.Line(i + 1) &&
            b.Line(i) != b.Line(i + 1) && IsPair(a.Text(i), a.Text(i + 1)))
            damage.where[dkPairSplit] = both(i, i + 1);
        if (!damage.where[dkGenericApart].empty()) continue;
        if (const std::size_t end = GenericListEnd(a, i)) {
            for (std::size_t j = i; j < end; ++j) {
                const bool opens = a.Text(j + 1) == "<" || a.Text(j) == "<";
                const bool closes = a.Text(j + 1) == ">" || a.Text(j + 1) == ">>";
                if ((opens || closes) && pulledApart(j)) {
                    damage.where[dkGenericApart] = both(i, end);
                    break;
                }
            }
            i = end - 1;  // a nested list is looked at with its outer one
        }
    }
    const auto [sourceDeepest, sourceAt] = DeepestIndent(source, a, tabWidth);
    const auto [outputDeepest, outputAt] = DeepestIndent(output, b, tabWidth);
    if (outputDeepest > sourceDeepest + kIndentMargin)
        damage.where[dkDeepIndent] = std::to_string(outputDeepest) + " columns deep against " +
                                     std::to_string(sourceDeepest) + ": " +
                                     both(outputAt, outputAt);
    return damage;
}

// ---- the record of known damage ----

std::string RelativeName(const std::string& file) {
    const std::string root = std::string(QUILLMARK_CORPUS_DIR) + "/";
    return file.rfind(root, 0) == 0 ? file.substr(root.size()) : file;
}

// Lines "settings kind file # reason" in known-damage.txt, with the damage counted for the
// report.
class TKnownDamage {
  public:
    explicit TKnownDamage(std::string settingsName)
        : settings_(settingsName),
          list_(std::string(QUILLMARK_SOURCE_DIR) + "/tests/corpus/known-damage.txt",
                std::move(settingsName),
                "# Structural damage the engine does to corpus files, one \"settings kind file "
                "# reason\" a line (CorpusStructureTest.cpp); a fix removes its lines",
                "QM_RECORD_DAMAGE") {}

    // "" when all the damage found in the file is listed (always, when recording); otherwise
    // each kind not listed, with where it is.
    std::string Check(const std::string& file, const TFileDamage& damage) {
        const std::string name = RelativeName(file);
        std::string unlisted;
        bool damaged = false;
        for (int kind = 0; kind < dkKindCount; ++kind) {
            if (damage.where[kind].empty()) continue;
            damaged = true;
            ++counts_[kind];
            if (!list_.Found(std::string(kKindNames[kind]) + " " + name))
                unlisted += "\n    " + std::string(kKindNames[kind]) + ": " + damage.where[kind];
        }
        damagedFiles_ += damaged;
        return unlisted.empty() ? "" : "new damage" + unlisted;
    }

    std::vector<std::string> Finish() { return list_.Finish("the damage is gone"); }

    void Report() const {
        std::string line = settings_ + ": " + std::to_string(damagedFiles_) + " files damaged:";
        for (int kind = 0; kind < dkKindCount; ++kind) {
            line += (kind ? ", " : " ") + std::to_string(counts_[kind]) + " " +
                    std::string(kKindTitles[kind]);
            ::testing::Test::RecordProperty(std::string(kKindNames[kind]), counts_[kind].load());
        }
        std::cout << "[          ] " << line << "\n";
    }

  private:
    std::string settings_;
    TKnownList list_;
    std::array<std::atomic<int>, dkKindCount> counts_{};
    std::atomic<int> damagedFiles_ = 0;
};

// ---- the corpus ----

void ExpectNoNewDamage(const TSettings& settings, const std::string& settingsName) {
    const auto files = CorpusFiles({".pas", ".pp", ".dpr"});
    if (files.empty()) GTEST_SKIP() << "corpus not installed";
    const int tabWidth = std::max(1, settings.Spaces().SpacesPerTab);
    TKnownDamage known(settingsName);
    auto failures = ForEachFileInParallel(files, [&](const std::string& file) -> std::string {
        const std::string source = ReadWholeFile(file);
        std::string output, error;
        std::vector<std::string> messages;
        if (!ConverterFor(settings).Convert(file, source, output, error, &messages)) {
            // Left unchanged for its length, as the other corpus checks expect.
            if (error.rfind("Could not convert the unit: Too many tokens", 0) == 0) return "";
            return "not converted: " + error;
        }
        const TFileDamage damage = FindDamage(source, output, file, tabWidth, messages);
        if (!damage.codeDiffers.empty()) return damage.codeDiffers;
        return known.Check(file, damage);
    });
    for (std::string& problem : known.Finish())
        failures.push_back(std::move(problem));
    constexpr std::size_t kShown = 20;
    std::string shown;
    for (std::size_t i = 0; i < std::min(failures.size(), kShown); ++i)
        shown += "\n" + failures[i];
    EXPECT_TRUE(failures.empty()) << failures.size()
                                  << " failures against known-damage.txt; the first " << kShown
                                  << ":" << shown;
    known.Report();
}

TEST(CorpusStructure, DefaultSettingsDamageNothingNew) {
    ExpectNoNewDamage(*TSettings::Defaults(), "defaults");
}

TEST(CorpusStructure, WindowOptionsDamageNothingNew) {
    auto settings = TSettings::Defaults();
    ApplyFormatOptions(*settings, WindowStartOptions());
    ExpectNoNewDamage(*settings, "window-options");
}

// ---- the checks themselves ----

TEST(CorpusStructure, GenericListsAreToldFromComparisons) {
    const struct {
        std::string_view text;
        std::string_view lists;  // each found, as written, joined by "|"
    } cases[] = {
        {"var l: TList<T>; d: TDictionary<string, TList<Integer>>;",
         "TList<T>|TDictionary<string, TList<Integer>>"},
        {"type TFoo<T: class, constructor; U> = class(TBar<T>) end;",
         "TFoo<T: class, constructor; U>|TBar<T>"},
        {"begin x := TList<TList<Integer>>.Create; y := Sys.TA<B.C>.D end",
         "TList<TList<Integer>>|TA<B.C>"},
        {"var l: TList< T >; m: TList <T>;", "TList< T >"},  // the name must touch "<"
        {"begin if a<b then x := a<b; y := a<b + c; z := a<>b end", ""},
        {"begin f(a<b,\nc>d); if (a<b) and (c>d) then end", ""},
        {"begin x := a<b>>c end", ""},
    };
    for (const auto& c : cases) {
        const TLexemeList code = LexPascal(c.text).Code;
        std::string lists;
        for (std::size_t i = 0; i < code.Size(); ++i)
            if (const std::size_t end = GenericListEnd(code, i)) {
                lists += (lists.empty() ? "" : "|") +
                         std::string(c.text.substr(code.Begin(i), code.End(end) - code.Begin(i)));
                i = end;
            }
        EXPECT_EQ(lists, c.lists) << c.text;
    }
}

TEST(CorpusStructure, DamageIsSeenOnlyWhereItIs) {
    const std::string deep(kIndentMargin + 1, ' ');
    const struct {
        std::string source;
        std::string output;
        std::string_view kinds;  // joined by ","
    } cases[] = {
        {"var l: TList<T>;", "var\n  l: TList<T>;", ""},
        {"var l: TList<T>;", "var l: TList <T>;", "generic-apart"},
        {"var l: TList<T>;", "var l: TList<\nT>;", "generic-apart"},
        {"var l: TMap<K, TList<T>>;", "var l: TMap<K, TList<T> >;", "generic-apart"},
        {"var l: TList< T >;", "var l: TList< T >;", ""},  // as the source had it
        {"begin if a<b then x := c>d end", "begin if a < b then x := c > d end", ""},
        {"type A = class STRICT PRIVATE class var X: T; end;",
         "type A = class STRICT\nPRIVATE class var X: T; end;", "pair-split"},
        {"type A = class class\nvar X: T; end;", "type A = class\n  class\n  var X: T; end;", ""},
        {"begin\nx;\nend.", "begin\n" + deep + "x;\nend.", "deep-indent"},
        {"begin\nx;\nend.", "begin\n" + deep.substr(1) + "x;\nend.", ""},
        {"begin {\n}\nx; end.", "begin {\n" + deep + "}\nx; end.", ""},    // inside a comment
        {"begin f(a,\nb); end.", "begin f(a,\n" + deep + "b); end.", ""},  // under its bracket
        {"begin f(a,\nb); end;\nx;", "begin f(a,\nb); end;\n" + deep + "x;", "deep-indent"},
        // Ten tabs at two blanks each: 20 columns, so 20 more than the margin is still fine.
        {"begin\n" + std::string(10, '\t') + "x;\nend.",
         "begin\n" + std::string(20 + kIndentMargin, ' ') + "x;\nend.", ""},
        {"a;", "b;", "code differs"},
    };
    for (const auto& c : cases) {
        const TFileDamage damage = FindDamage(c.source, c.output, "", 2, {});
        std::string kinds = damage.codeDiffers.empty() ? "" : "code differs";
        for (int kind = 0; kind < dkKindCount; ++kind)
            if (!damage.where[kind].empty())
                kinds += (kinds.empty() ? "" : ",") + std::string(kKindNames[kind]);
        EXPECT_EQ(kinds, c.kinds) << c.output;
    }
    const std::vector<std::string> messages = {"Nesting level of -1 is below zero in x.pas"};
    EXPECT_EQ(FindDamage("x;", "x;", "", 2, messages).where[dkBelowZero],
              "Nesting level of -1 is below zero");
    EXPECT_EQ(FindDamage("x;", "x;", "", 2, {"Something else"}).where[dkBelowZero], "");
}

}  // namespace
}  // namespace qm::test
