#pragma once

// A sound the trace must show for a case, at the tick after the detonation
// its effect is expected.

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

struct ExpectedMarker {
    std::string Text;
    int32_t TickOffset = 0;
};

} // namespace Veltor::Yarv2
