#pragma once
// One unit formatted ahead of time, with what formatting it said recorded instead of reported.
// A converter on another thread prepares it from a copy of the source; the converter that then
// meets the same name and the same bytes takes the text and replays the messages in their
// order, so that the run shows what formatting there and then would have shown.

#include <string>
#include <vector>

namespace qm {

struct TFormattedUnit {
    enum class TKind {
        Warning,  // about the code (the converter's OnMessage)
        Error,    // the unit could not be converted (ReportError)
        Notice,   // through the thread's user notifier
    };
    struct TMessage {
        TKind Kind;
        std::string Text;
    };

    std::string Name;    // as the converter names the file
    std::string Source;  // the bytes that were formatted
    bool Converted = false;
    // The writer was closed with text; a unit that gave no text at all writes nothing.
    bool Written = false;
    std::string Result;  // finished as the writer finishes it
    std::vector<TMessage> Messages;
};

}  // namespace qm
