#include "support/CleanOutput.h"

#include <algorithm>
#include <cctype>

namespace qm::test {
namespace {

enum TStyle : unsigned { kCrLf = 1, kCr = 2, kLf = 4 };

// The line-ending styles a text uses, as a set of TStyle bits.
unsigned StylesOf(std::string_view text) {
    unsigned styles = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            styles |= kLf;
        } else if (text[i] == '\r') {
            const bool pair = i + 1 < text.size() && text[i + 1] == '\n';
            styles |= pair ? kCrLf : kCr;
            i += pair;
        }
    }
    return styles;
}

bool SeveralStyles(unsigned styles) {
    return (styles & (styles - 1)) != 0;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "//tyk:format=off" and its shorthand "{(*}" switch formatting off, "=on" and "{*)}" back on;
// blanks around the name and value and letter case do not matter.
void FollowFormatSwitch(std::string_view comment, bool& off) {
    if (comment == "{(*}") off = true;
    if (comment == "{*)}") off = false;
    std::string text = Lower(comment);
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return static_cast<unsigned char>(c) <= ' '; }),
               text.end());
    if (!text.starts_with("//tyk:format=")) return;
    const std::string value = text.substr(13);
    for (const char* word : {"off", "no", "n", "0", "false", "f"})
        if (value == word) off = true;
    for (const char* word : {"on", "yes", "y", "1", "true", "t"})
        if (value == word) off = false;
}

// Where comments nest (the fpc and objfpc modes, the default), "{ a { b } c }" is one comment:
// the text that the compiler may read as comment counts as comment here too.
void FollowMode(std::string_view comment, bool& nested) {
    std::string text = Lower(comment);
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return static_cast<unsigned char>(c) <= ' '; }),
               text.end());
    const std::size_t from = text.starts_with("{$") ? 2 : text.starts_with("(*$") ? 3 : 0;
    if (from == 0) return;
    const std::string_view rest = std::string_view(text).substr(from);
    if (rest.starts_with("modeswitchnestedcomments")) {
        const std::string_view state = rest.substr(24);
        nested = !state.starts_with("-") && !state.starts_with("off");
    } else if (rest.starts_with("mode") && !rest.starts_with("modeswitch")) {
        const std::string_view mode = rest.substr(4);
        const auto is = [mode](std::string_view name) {
            return mode.starts_with(name) &&
                   (mode.size() == name.size() ||
                    !std::isalnum(static_cast<unsigned char>(mode[name.size()])));
        };
        nested = is("fpc") || is("objfpc");
    }
}

// The end of the "{" or "(*" comment at i: its closing "}" or "*)", counting the comments
// opened inside it when they nest.
std::size_t CommentEnd(std::string_view text, std::size_t i, bool nested) {
    const bool brace = text[i] == '{';
    const std::string_view open = brace ? "{" : "(*", close = brace ? "}" : "*)";
    int depth = 1;
    for (std::size_t at = i + open.size(); at < text.size();) {
        if (text.substr(at, close.size()) == close) {
            if (--depth == 0) return at + close.size();
            at += close.size();
        } else if (nested && text.substr(at, open.size()) == open) {
            ++depth;
            at += open.size();
        } else {
            ++at;
        }
    }
    return text.size();
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

std::string FirstUncleanLine(std::string_view source, std::string_view output) {
    const unsigned before = StylesOf(source), after = StylesOf(output);
    if (!SeveralStyles(before) && SeveralStyles(after))
        return "the source has one line-ending style, the output several";

    bool off = false, inAsm = false;
    bool nested = true;  // comments nest, as in the compiler's default mode
    bool blanksEndCode = false;  // the characters since the last solid one are code blanks
    bool lineExempt = false;     // the line touches asm or a switched-off region
    std::size_t i = 0;
    const std::size_t n = output.size();
    // At a line break (or the end) at position `at`: fails when the line ends in code blanks.
    auto endLine = [&](std::size_t at) -> std::string {
        if (blanksEndCode && !lineExempt) {
            const std::size_t lastBreak = output.find_last_of("\r\n", at == 0 ? 0 : at - 1);
            const std::size_t start = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
            const auto line = 1 + std::count(output.begin(), output.begin() + static_cast<long>(start), '\n');
            return "line " + std::to_string(line) + " ends in a blank or tab: \"" +
                   std::string(output.substr(start, at - start)) + "\"";
        }
        blanksEndCode = false;
        lineExempt = off || inAsm;
        return "";
    };
    while (i < n) {
        const char c = output[i];
        if (c == '\r' || c == '\n') {
            if (std::string failure = endLine(i); !failure.empty()) return failure;
            i += c == '\r' && i + 1 < n && output[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        if (c == ' ' || c == '\t') {
            blanksEndCode = true;
            ++i;
            continue;
        }
        blanksEndCode = false;
        std::size_t end = i + 1;
        if (c == '{' || (c == '(' && i + 1 < n && output[i + 1] == '*') ||
            (c == '/' && i + 1 < n && output[i + 1] == '/')) {
            // A comment: up to its close, or for "//" up to the line break. Its blanks are its
            // own; a line it ends on is checked from its close on.
            if (c == '/') {
                end = output.find_first_of("\r\n", i);
                if (end == std::string_view::npos) end = n;
            } else {
                end = CommentEnd(output, i, nested);
            }
            FollowFormatSwitch(output.substr(i, end - i), off);
            FollowMode(output.substr(i, end - i), nested);
        } else if (c == '\'') {
            // A string, its quotes doubled inside; one left open ends at the line break.
            while (end < n && output[end] != '\r' && output[end] != '\n') {
                if (output[end++] != '\'') continue;
                if (end < n && output[end] == '\'') {
                    ++end;
                    continue;
                }
                break;
            }
        } else if (IsWordChar(c)) {
            while (end < n && IsWordChar(output[end]))
                ++end;
            const std::string word = Lower(output.substr(i, end - i));
            if (!inAsm && word == "asm")
                inAsm = true;
            else if (inAsm && word == "end")
                inAsm = false;
        }
        if (off || inAsm) lineExempt = true;
        i = end;
    }
    return endLine(n);
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace qm::test
