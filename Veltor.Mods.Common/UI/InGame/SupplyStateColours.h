#pragma once

// The colours a participant's supply state is shown in, wherever it is
// shown (the indicators, the statistics table, the production tooltip):
// normal lime green, low orange, critical red. The state itself comes from
// the participant's supply balance.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Mods.Common/Economy/SupplyState.h"

#include <cstdint>

namespace Veltor::Common {

struct SupplyStateColours {
    static constexpr ArgbColor Normal{0xFF32CD32u};
    static constexpr ArgbColor Low{0xFFFFA500u};
    static constexpr ArgbColor Critical{0xFFFF0000u};

    static ArgbColor Of(SupplyState state) noexcept { return OfKind(static_cast<int32_t>(state)); }
    // The state as its number (1, 2, 4); anything but 2 and 4 shows normal.
    static ArgbColor OfKind(int32_t kind) noexcept {
        if (kind == static_cast<int32_t>(SupplyState::Critical)) return Critical;
        if (kind == static_cast<int32_t>(SupplyState::Low)) return Low;
        return Normal;
    }
};

} // namespace Veltor::Common
