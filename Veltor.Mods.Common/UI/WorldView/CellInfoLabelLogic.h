#pragma once

// The logic of a label that shows what lies under the pointer on the map
// while the world's terrain slope overlay is on: the cell, its height and
// the world position of its centre, or nothing off the map's height
// layer. The text is worked out again only when the pointer moved, so
// while it rests the label costs one comparison per draw (and a height
// edited under a resting pointer shows once it moves). Without the
// overlay the label keeps its own callbacks.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class CellInfoLabelLogic final : public WidgetLogic {
public:
    static constexpr std::string_view LabelId = "CELL_INFO";
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view RendererArgument = "worldRenderer";

    // A missing label is a NullReferenceError (when the overlay exists).
    CellInfoLabelLogic(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer);
    static std::unique_ptr<CellInfoLabelLogic> Create(WidgetNode& widget, SimulationWorld& world,
                                                      WorldRenderer& renderer);

    // The text for the cell under the last pointer position: empty off the
    // height layer, else "(cell): height @centre".
    static std::string CellText(const WorldRenderer& renderer);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
