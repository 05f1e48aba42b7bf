#pragma once

#include <string>

namespace Veltor {

// The calling thread's stack as text, one frame a line (innermost first),
// for diagnostic logs. Names are as the executable's symbols give them.
std::string CurrentCallStackText();

} // namespace Veltor
