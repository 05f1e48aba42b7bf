#pragma once

// The developer tab of the match information window. Seven check boxes
// show the local participant's debug privileges and change them through
// named commands issued into the match, so that every participant applies
// them in the same frame; a box shows its new state from the click on,
// until the component has taken it. Four buttons issue one-shot debug
// commands. Seven further boxes switch this machine's debug drawing (the
// world entity's debug switches and its two developer overlays) directly:
// they never enter the synchronised state and are never sent.
//
// Every control is optional. Without a debug privilege component the
// command boxes show unchecked and are disabled.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ToggleBoxControl;

class DeveloperOptionsPanel final : public WidgetLogic {
public:
    // The command boxes, by the privilege they show.
    static constexpr std::string_view RevealMapBoxId = "REVEAL_MAP_CHECKBOX";
    static constexpr std::string_view Privilege5BoxId = "PRIVILEGE_5_CHECKBOX";
    static constexpr std::string_view InstantProductionBoxId = "INSTANT_PRODUCTION_CHECKBOX";
    static constexpr std::string_view Privilege1BoxId = "PRIVILEGE_1_CHECKBOX";
    static constexpr std::string_view AnyProducerGroupBoxId = "ANY_PRODUCER_GROUP_CHECKBOX";
    static constexpr std::string_view Privilege6BoxId = "PRIVILEGE_6_CHECKBOX";
    static constexpr std::string_view Privilege7BoxId = "PRIVILEGE_7_CHECKBOX";
    // The one-shot commands.
    static constexpr std::string_view GiveCashButtonId = "GIVE_CASH_BUTTON";
    static constexpr std::string_view WorldStepButtonId = "WORLD_STEP_BUTTON";
    static constexpr std::string_view ExploreMapButtonId = "EXPLORE_MAP_BUTTON";
    static constexpr std::string_view ResetExplorationButtonId = "RESET_EXPLORATION_BUTTON";
    // This machine's display switches.
    static constexpr std::string_view CombatGeometryBoxId = "COMBAT_GEOMETRY_CHECKBOX";
    static constexpr std::string_view RenderGeometryBoxId = "RENDER_GEOMETRY_CHECKBOX";
    static constexpr std::string_view EntityIndexBoxId = "ENTITY_INDEX_CHECKBOX";
    static constexpr std::string_view TerrainLabelsBoxId = "TERRAIN_LABELS_CHECKBOX";
    static constexpr std::string_view RendererPreviewBoxId = "RENDERER_PREVIEW_CHECKBOX";
    static constexpr std::string_view TextOverlayBoxId = "TEXT_OVERLAY_CHECKBOX";
    static constexpr std::string_view TriggerCellsBoxId = "TRIGGER_CELLS_CHECKBOX";

    static constexpr std::string_view WorldArgument = "world";

    DeveloperOptionsPanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<DeveloperOptionsPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<DeveloperOptionsPanel>(widget, world);
    }

    // The box shows the state's value, or from a click on the value it was
    // switched to until the state itself changes; the click issues the
    // command.
    static void BindCommandCheckBox(ToggleBoxControl& box, SimulationWorld& world, std::string_view command,
                                    std::function<bool()> state);
    // A command of that name for the local participant's entity, issued
    // into the match; nothing without a local participant entity.
    static void IssueCommand(SimulationWorld& world, std::string_view command);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
