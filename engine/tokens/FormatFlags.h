#pragma once
// Format-control comments: "//tyk:<name>=<on|off>", or "//quillmark:<name>=<on|off>",
// switches rule groups off and on again for the tokens that follow; "{(*}" and "{*)}" are
// shorthands for format=off and format=on.

#include <string>
#include <string_view>

#include "tokens/TokenType.h"

namespace qm {

struct TRFlagNameData {
    std::string_view Name;
    TFormatFlags Flags;
};

// The length of the control prefix ("//tyk:" or "//quillmark:", ignoring case) that the
// comment text starts with; 0 when it starts with neither.
std::size_t ControlPrefixLength(std::string_view text);

// True, with the state, when the text is an on or off word (ignoring case).
bool ParseOnOff(std::string_view text, bool& on);

// The flag set after one comment. A comment that looks like a control comment but cannot be
// understood leaves the set unchanged and explains why in errorText.
TFormatFlags ReadFormatFlags(TFormatFlags flags, std::string_view commentText,
                             std::string& errorText);

}  // namespace qm
