#pragma once

// The logic that feeds a charge timer palette (PaletteId, under the panel's
// widget) the local participant's charge timers, so that the player sees
// and aims the abilities of what they own. Without a local participant or
// its timer manager the palette keeps no timers and shows nothing.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChargeTimerPalettePanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view PaletteId = "CHARGE_TIMER_PALETTE";

    // NullReferenceError without the palette.
    ChargeTimerPalettePanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<ChargeTimerPalettePanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<ChargeTimerPalettePanel>(widget, world);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
