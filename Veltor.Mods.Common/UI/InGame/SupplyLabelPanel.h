#pragma once

// The local participant's supply balance (supply less demand) as a label
// (LabelId) with a picture (PictureId): the balance in red while negative,
// else in the label's own colour, or the unlimited text under the unlimited
// supply of the developer options; the picture shows ShortImage while the
// balance is negative and CoveredImage otherwise, with the supply and the
// demand as its tooltip.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class SupplyLabelPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view LabelId = "SUPPLY";
    static constexpr std::string_view PictureId = "SUPPLY_ICON";
    static constexpr std::string_view ShortImage = "supply-short";
    static constexpr std::string_view CoveredImage = "supply-normal";
    // Arguments "supply" and "demand".
    static constexpr std::string_view TooltipKey = "supply-label-tooltip";
    static constexpr std::string_view UnlimitedKey = "supply-unlimited";

    // NullReferenceError without a local participant, its supply balance,
    // the label or the picture.
    SupplyLabelPanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<SupplyLabelPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<SupplyLabelPanel>(widget, world);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
