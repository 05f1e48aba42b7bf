#pragma once

// Text that came from a peer, made safe for one log line: control
// characters, line breaks, backslashes and bytes that are not UTF-8 are
// written as escapes, and the result is cut (at a character, never inside
// one) so that a peer cannot flood or forge lines of the log.

#include <cstddef>
#include <string>
#include <string_view>

namespace Veltor {

// At most maxLength bytes of escaped text; a cut text ends in "...".
std::string EscapeForLog(std::string_view text, std::size_t maxLength = 200);

} // namespace Veltor
