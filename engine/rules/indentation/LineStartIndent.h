#pragma once
// The indentation the indentation stages give a token that starts a line, for a stage after
// them that starts a line itself (the line breaker): it puts there what the next run's
// indenters would, so that formatting the output again moves nothing.

#include <cstdint>

#include "tokens/Token.h"

namespace qm {

class TSettings;

// The spaces in front of t when it starts a line, or -1 when no indentation stage owns such a
// line (it keeps the blanks it has). previousText: the last token before t that is no white space
// or line break.
std::int32_t LineStartSpaces(const TToken& t, const TToken& previousText,
                             const TSettings& settings);

}  // namespace qm
