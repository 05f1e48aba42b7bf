#pragma once

// What the participant icon strips (ProductionStrip, ChargeTimerStrip,
// EntityCountStrip) have in common: the world they read and the renderer
// whose palettes they draw with, the participant a panel has them show, and
// the settings of their cells, texts and tooltip. The widget loader makes
// each strip with the world and the renderer; copies take the settings.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class ParticipantObject;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class ParticipantIconStrip : public WidgetNode {
public:
    using ParticipantSource = std::function<ParticipantObject*()>;

    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view RendererArgument = "worldRenderer";

    std::string TooltipTemplate;
    // The TooltipHostControl's id; none: no tooltips.
    std::optional<std::string> TooltipContainer;
    std::string FontName = "tiny-bold";
    Int2Pair IconSize{32, 24};
    int32_t IconSpacing = 1;
    // The participant shown, set by the panel; none (or answering none)
    // draws nothing.
    ParticipantSource Participant;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The world and the renderer must outlive the strip.
    ParticipantIconStrip(SimulationWorld& world, WorldRenderer& renderer, std::string tooltipTemplate);
    ParticipantIconStrip(const ParticipantIconStrip& source) = default;

    ParticipantObject* ShownParticipant() const { return Participant ? Participant() : nullptr; }
    // The place of cell index, from the strip's screen origin.
    Int2Pair CellAt(int32_t index) const;
    // The width of count cells.
    int32_t CellsWidth(std::size_t count) const noexcept {
        return static_cast<int32_t>(count) * (IconSize.X + IconSpacing);
    }

    SimulationWorld& World() const noexcept { return *world_; }
    WorldRenderer& Renderer() const noexcept { return *renderer_; }

private:
    SimulationWorld* world_;
    WorldRenderer* renderer_;
};

} // namespace Veltor::Common
