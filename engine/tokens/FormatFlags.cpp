/*
 * Reads formatting-control comments such as //quillmark:indent=off and turns them into changes to
 * a set of format flags. ReadFormatFlags maps the two brace markers to format switches, strips the
 * prefix, splits name=value and parses the value as on or off. It then looks the name up in a
 * table, where one name may stand for several flags. Turning a setting off adds its flags to the
 * set and turning it on removes them, so the set holds what is switched off.
 */
#include "tokens/FormatFlags.h"

#include "platform/CharClass.h"

namespace qm {

namespace {

using F = TFormatFlag;

// Names match ignoring case, and a group name sets several flags at once: "align" covers five.
const TRFlagNameData kFlagNames[] = {
    {"format", {F::format}},
    {"space", {F::addspace, F::removespace}},
    {"addspace", {F::addspace}},
    {"removespace", {F::removespace}},
    {"return", {F::addreturn, F::removereturn}},
    {"addreturn", {F::addreturn}},
    {"removereturn", {F::removereturn}},
    {"add", {F::addspace, F::addreturn}},
    {"remove", {F::removespace, F::removereturn}},
    {"align", {F::alignvars, F::alignconst, F::aligntypedef, F::alignassign, F::aligncomment}},
    {"aligndef", {F::alignvars, F::alignconst, F::aligntypedef}},
    {"alignfn", {F::alignvars, F::alignassign}},
    {"alignvars", {F::alignvars}},
    {"alignconst", {F::alignconst}},
    {"aligntypedef", {F::aligntypedef}},
    {"aligncomment", {F::aligncomment}},
    {"alignassign", {F::alignassign}},
    {"indent", {F::indent}},
    {"caps", {F::capsreservedwords, F::capsspecificword}},
    {"capsreservedwords", {F::capsreservedwords}},
    {"capsspecificword", {F::capsspecificword}},
    {"linebreaking", {F::linebreaking}},
    {"blockstyle", {F::blockstyle}},
    {"warnings", {F::warnings}},
    {"findreplace", {F::findreplace}},
    {"findreplaceuses", {F::findreplaceuses}},
};

// The first form is the original one; both are read everywhere.
constexpr std::string_view kPrefixes[] = {"//tyk:", "//quillmark:"};

// Blanks and control characters.
bool IsTrimmed(char c) {
    // Covers space and every byte below it, so tabs and line breaks are trimmed; the unsigned cast
    // keeps bytes above 127.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsTrimmed(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsTrimmed(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

// Returns 0 when no prefix matches, with case ignored: "//QuillMark:indent=on" gives 12.
std::size_t ControlPrefixLength(std::string_view text) {
    for (std::string_view prefix : kPrefixes)
        if (text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix))
            return prefix.size();
    return 0;
}

bool ParseOnOff(std::string_view text, bool& on) {
    for (std::string_view w : {"y", "yes", "on", "1", "true", "t"})
        if (SameText(text, w)) return on = true;
    for (std::string_view w : {"n", "no", "off", "0", "false", "f"})
        if (SameText(text, w)) {
            on = false;
            return true;
        }
    return false;
}

TFormatFlags ReadFormatFlags(TFormatFlags flags, std::string_view text, std::string& errorText) {
    errorText.clear();
    // The brace markers must match exactly, with no blanks around them: "{(*}" switches formatting
    // off.
    if (text == "{(*}")
        text = "//tyk:format=off";
    else if (text == "{*)}")
        text = "//tyk:format=on";

    const std::size_t prefix = ControlPrefixLength(text);
    // Text without a prefix is not a control comment and produces no error.
    if (prefix == 0) return flags;

    std::string_view rest = Trim(text.substr(prefix));
    std::string_view name = rest, value;
    // Only the first '=' splits, so in "a=b=c" the value is "b=c", which then fails ParseOnOff.
    if (auto eq = rest.find('='); eq != std::string_view::npos) {
        name = rest.substr(0, eq);
        value = rest.substr(eq + 1);
    }
    name = Trim(name);
    value = Trim(value);

    // For example, "//tyk:indent" has no '=' and so an empty value, which gives this error.
    if (name.empty() || value.empty()) {
        errorText = "Comment " + Quoted(text) + " has prefix but cannot be parsed";
        return flags;
    }
    bool on = false;
    if (!ParseOnOff(value, on)) {
        errorText = "In comment " + Quoted(text) + " , " + " state " + Quoted(value) +
                    " cannot be parsed to either on or off";
        return flags;
    }
    // all=on clears the whole set, while all=off finds no table row and is reported as unknown.
    if (on && SameText(name, "all")) return TFormatFlags{};
    // The first matching row wins. Every error path returns the flags unchanged.
    for (const TRFlagNameData& row : kFlagNames)
        if (SameText(row.Name, name)) return on ? flags.Remove(row.Flags) : flags.Add(row.Flags);

    errorText = "In comment " + Quoted(text) + " , " + " setting " + Quoted(name) + " is not known";
    return flags;
}

}  // namespace qm
