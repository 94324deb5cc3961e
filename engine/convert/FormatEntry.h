#pragma once
// The one entry through which the desktop window formats a file: the window's menu choices
// become settings, a few others are forced, and the file is converted in place.

#include <cstdint>
#include <string>

#include "settings/SetCaps.h"
#include "settings/SetReturns.h"

namespace qm {

class TSettings;

// The eighteen choices the window passes, File.Input aside.
struct TFormatOptions {
    bool keepBackup = false;
    bool indentComments = true;
    bool rebreakLines = true;
    bool alignCode = true;
    std::int32_t indentSpaces = 2;
    std::int32_t maxLineLength = 80;
    TBlockBreak blockStyle = bbBreak;
    TBlockBreak blockBeginStyle = bbBreak;
    TBlockBreak endElseStyle = bbBreak;
    TBlockBreak caseLabelStyle = bbBreak;
    TBlockBreak labelStyle = bbBreak;
    TBlockBreak labelBeginStyle = bbBreak;
    TWordCase reservedWordCase = wcLower;
    TWordCase operatorCase = wcLower;
    TWordCase directiveCase = wcLower;
    TWordCase constantCase = wcLower;
    TWordCase typeCase = wcCapitalFirst;
};

// The choices of the window's menus as they stand when it starts (the defaults above).
inline TFormatOptions WindowStartOptions() {
    return TFormatOptions{};
}

// Sets what the format entry sets from its arguments and forces its fixed fields (single-file
// mode, no obfuscation, ...). File.Input is left alone. Used by FormatFile and by the command
// line's --gui-options, so the two cannot drift apart.
void ApplyFormatOptions(TSettings& settings, const TFormatOptions& options);

// Formats fileName in place with its project's settings (quillmark.reg in its folder or the
// nearest above) or else the per-user settings, and the window's choices over them. True when the
// run completed (which includes runs that reported a problem and left the file alone); false
// when an error ended it, such as a bad settings store.
bool FormatFile(const std::string& fileName, bool keepBackup, bool indentComments,
                bool rebreakLines, bool alignCode, std::int32_t indentSpaces,
                std::int32_t maxLineLength, TBlockBreak blockStyle, TBlockBreak blockBeginStyle,
                TBlockBreak endElseStyle, TBlockBreak caseLabelStyle, TBlockBreak labelStyle,
                TBlockBreak labelBeginStyle, TWordCase reservedWordCase, TWordCase operatorCase,
                TWordCase directiveCase, TWordCase constantCase, TWordCase typeCase);

// The same with the choices gathered in one value.
bool FormatFile(const std::string& fileName, const TFormatOptions& options);

}  // namespace qm
