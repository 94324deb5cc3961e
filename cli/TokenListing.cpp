// Prints the token listing of a Pascal file: one line per token with its type and its text,
// line breaks and control characters shown escaped.

#include <cstdio>
#include <exception>
#include <string>

#include "framework/Log.h"
#include "tokens/FileReader.h"
#include "framework/Tokeniser.h"

namespace {

// Escapes CR, LF and tab as backslash letters, and every other byte below 32, and 127, as \x with
// two uppercase hex digits, so byte 27 prints as \x1B. Bytes from 128 up pass unchanged because
// the loop reads them as unsigned char.
std::string Escaped(const std::string& text) {
    std::string r;
    for (unsigned char c : text) {
        if (c == '\r')
            r += "\\r";
        else if (c == '\n')
            r += "\\n";
        else if (c == '\t')
            r += "\\t";
        else if (c < 32 || c == 127) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            r += buf;
        } else
            r += static_cast<char>(c);
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    try {
        qm::TFileReader reader;
        reader.SetFileName(argv[1]);
        qm::TLog log;
        qm::TTokeniser tokeniser;
        tokeniser.SetReader(&reader);
        tokeniser.SetLog(&log);
        for (;;) {
            qm::TToken* t = tokeniser.GetNextToken();
            // The end flag is read before FreeToken releases the token; the end token is itself
            // printed, then the loop stops.
            bool eof = t->TokenType == qm::ttEOF;
            std::printf("%-20s %s\n", qm::TokenTypeToString(t->TokenType).c_str(),
                        Escaped(t->Text).c_str());
            qm::FreeToken(t);
            if (eof) break;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        // Exit codes are 2 for wrong arguments, 3 when reading or tokenising throws, and 0
        // otherwise.
        return 3;
    }
    return 0;
}
