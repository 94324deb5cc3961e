#pragma once
// Whether a formatter's output is clean: one line-ending style when the source had one, and no
// line that ends in a blank or tab outside comments, strings, asm blocks and switched-off
// regions. It reads the text with a small scanner of its own, not the engine's tokeniser.

#include <string>
#include <string_view>

namespace qm::test {

// "" when clean; else what is wrong, with the line, in one line.
std::string FirstUncleanLine(std::string_view source, std::string_view output);

// The text with every line break (CR LF, CR or LF) made CR LF.
std::string WithCrLf(std::string_view text);

}  // namespace qm::test
