#pragma once

// The local participant's supply as a bar (BarId): the supply against the
// demand, orange when short but above half of the demand, red at half or
// below, lime green when covered. Under the unlimited supply of the
// developer options the total reads -1 and the tooltip shows the unlimited
// text; the colour still follows the numbers.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class SupplyBalanceComponent;

class SupplyBarPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view BarId = "SUPPLY_BAR";
    // Arguments "used" (the demand) and "total" (the supply, or the
    // unlimited text).
    static constexpr std::string_view TooltipKey = "supply-bar-tooltip";
    static constexpr std::string_view UnlimitedKey = "supply-unlimited";

    // NullReferenceError without a local participant, its supply balance
    // or the bar.
    SupplyBarPanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<SupplyBarPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<SupplyBarPanel>(widget, world);
    }

    // The supply balance of the world's local participant.
    // NullReferenceError naming the panel when there is none.
    static SupplyBalanceComponent& LocalBalance(const SimulationWorld& world, std::string_view panel);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
