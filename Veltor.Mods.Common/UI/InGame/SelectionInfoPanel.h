#pragma once

// What the local player has selected, in a panel of the match screen: the
// first selected entity's name (from its shown name configuration, else its
// kind), followed by how many others are selected; its health; and what it
// does (the description of its producible configuration, else of its
// catalogue entry). The panel shows only while something is selected, the
// health line only for an entity with health and the description only when
// the rules give one. Only reads the world.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class SelectionInfoPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view NameLabelId = "SELECTION_NAME";
    static constexpr std::string_view HealthLabelId = "SELECTION_HEALTH";
    static constexpr std::string_view DescriptionLabelId = "SELECTION_DESCRIPTION";
    // Arguments "name" and "others".
    static constexpr std::string_view GroupNameKey = "selection-name-group";
    // Arguments "health" and "maximum".
    static constexpr std::string_view HealthKey = "selection-health";

    // NullReferenceError naming a missing label.
    SelectionInfoPanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<SelectionInfoPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<SelectionInfoPanel>(widget, world);
    }

    // The first selected entity that is in the world; null for none.
    static SimEntity* FirstSelected(const SimulationWorld& world);
    // The entity's shown name, or its kind's name without one.
    static std::string NameOf(const SimEntity& entity);
    // The entity's health as the panel words it; none without health.
    static std::optional<std::string> HealthOf(const SimEntity& entity);
    // What the rules say the entity does; none when they say nothing.
    static std::optional<std::string> DescriptionOf(const SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
