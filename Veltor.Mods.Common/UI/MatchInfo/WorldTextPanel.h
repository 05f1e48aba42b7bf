#pragma once

// The text the match's world carries (the world entity's briefing) in a
// scrolling label: wrapped once to the label's width, the label grown to
// it and the scroll area put at its top. A world without the text leaves
// the label as the layout made it.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class WorldTextPanel final : public WidgetLogic {
public:
    static constexpr std::string_view ScrollAreaId = "WORLD_TEXT_PANEL";
    static constexpr std::string_view TextId = "WORLD_TEXT";
    static constexpr std::string_view WorldArgument = "world";

    // NullReferenceError for a missing scroll area or label; the font
    // table's KeyNotFoundError for the label's unknown font.
    WorldTextPanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<WorldTextPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<WorldTextPanel>(widget, world);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
