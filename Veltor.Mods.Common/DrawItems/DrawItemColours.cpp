#include "Veltor.Mods.Common/DrawItems/DrawItemColours.h"

#include "Veltor.Game/Simulation/Components/HealthSource.h"

namespace Veltor::Common {

ArgbColor DarkenColour(ArgbColor colour, bool keepAlpha) {
    uint32_t alpha = keepAlpha ? colour.Argb & 0xFF000000u : 0xFF000000u;
    // The shift moves each channel's lowest bit into the channel below, and the mask clears it
    // there. For example, 0xFF4500 shifts to 0x7FA280 and is masked to 0x7F2200.
    return ArgbColor(((colour.Argb >> 1) & 0x7F7F7Fu) | alpha);
}

ArgbColor DamageStateColour(int32_t damageState) {
    if (damageState == 16) return ArgbColor(0xFFFF0000u);
    if (damageState == 8) return ArgbColor(0xFFFFFF00u);
    return ArgbColor(0xFF32CD32u);
}

ArgbColor DamageStateColour(const HealthSource& health) { return DamageStateColour(health.DamageState()); }

} // namespace Veltor::Common
