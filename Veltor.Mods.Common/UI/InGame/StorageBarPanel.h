#pragma once

// The local participant's stored resources against its storage capacity as
// a bar (BarId): red when full (also at 0 of 0), orange from four fifths of
// the capacity on, lime green below that.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class StorageBarPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view BarId = "STORAGE_BAR";
    // Arguments "used" and "total".
    static constexpr std::string_view TooltipKey = "storage-bar-tooltip";

    // NullReferenceError without a local participant, its account or the
    // bar.
    StorageBarPanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<StorageBarPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<StorageBarPanel>(widget, world);
    }

    static ArgbColor FillColour(int32_t stored, int32_t capacity) noexcept;
    // The one tooltip text every storage bar shows.
    static std::string TooltipText(float used, float total);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
