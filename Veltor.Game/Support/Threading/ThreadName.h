#pragma once

#include <string_view>

namespace Veltor {

// Names the calling thread for debuggers, top and crash reports. Linux keeps
// at most 15 bytes of a name; longer names are cut there.
void SetCurrentThreadName(std::string_view name);

} // namespace Veltor
