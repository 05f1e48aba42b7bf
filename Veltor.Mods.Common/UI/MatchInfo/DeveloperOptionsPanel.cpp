/*
 * Binds the controls of the developer tab once, at construction, to the objects they act on.
 * Command boxes and buttons go through IssueCommand into the world, while the drawing switches
 * write straight to components of the world entity. The panel has no fields: what a control needs
 * later lives in the closures left on it. Those closures hold the world and the components by
 * plain reference or pointer, so both must outlive the controls.
 */
#include "Veltor.Mods.Common/UI/MatchInfo/DeveloperOptionsPanel.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CommandOverlay.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/TriggerCellOverlay.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/WorldDebugSwitches.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

namespace {

using PrivilegeGetter = bool (DebugPrivilegeComponent::*)() const noexcept;

// The last state value a command box saw and what it shows for it.
struct CommandBoxCache {
    // Empty until the first read or click, so that a first read always takes over the state's
    // value.
    std::optional<bool> input;
    bool shown = false;
    // Follows the state only when it differs from the last value seen. After a click with the
    // state at false, input is false and shown is true; reads of false keep answering true, and
    // once the state turns true the box follows it again.
    bool Get(bool value) {
        if (input != value) {
            input = value;
            shown = value;
        }
        return shown;
    }
};

// Null when the widget has no such control; the callers then leave that control out.
template <class T>
T* DeveloperChild(WidgetNode& widget, std::string_view id) {
    return widget.FindDescendantAs<T>(id);
}

} // namespace

DeveloperOptionsPanel::DeveloperOptionsPanel(WidgetNode& widget, SimulationWorld& world) {
    const ParticipantObject* local = world.LocalParticipant();
    const SimEntity* own = local != nullptr ? local->ParticipantEntity() : nullptr;
    // Null without a local participant, without its entity or without the component, and the
    // command boxes treat these cases alike.
    DebugPrivilegeComponent* privileges = own != nullptr ? own->GetOrDefault<DebugPrivilegeComponent>() : nullptr;
    SimEntity* worldEntity = world.WorldEntity();
    WorldDebugSwitches* switches = worldEntity != nullptr ? worldEntity->GetOrDefault<WorldDebugSwitches>() : nullptr;
    CommandOverlay* terrainLabels = worldEntity != nullptr ? worldEntity->GetOrDefault<CommandOverlay>() : nullptr;
    TriggerCellOverlay* triggerCells =
        worldEntity != nullptr ? worldEntity->GetOrDefault<TriggerCellOverlay>() : nullptr;

    // This helper and the two after it capture locals by reference and may run only inside the
    // constructor. The closures they put on controls copy the component and member pointers
    // instead, since they run long after these locals are gone.
    auto commandBox = [&](std::string_view id, std::string_view command, PrivilegeGetter getter) {
        ToggleBoxControl* box = DeveloperChild<ToggleBoxControl>(widget, id);
        if (box == nullptr) return;
        if (privileges == nullptr) {
            // The developer option does not promise the component.
            box->CheckedSource = [] { return false; };
            box->Disabled = true;
            return;
        }
        BindCommandCheckBox(*box, world, command, [privileges, getter] { return (privileges->*getter)(); });
    };
    auto commandButton = [&](std::string_view id, std::string_view command) {
        // The name is copied into a string because a view need not outlive this call.
        if (auto* button = DeveloperChild<ClickableControl>(widget, id))
            button->Activated = [&world, name = std::string(command)] { IssueCommand(world, name); };
    };
    // The flag is the switch to show and flip. The marker, when given, is a second switch that a
    // click sets to true and that is not cleared here.
    auto switchBox = [&](std::string_view id, bool WorldDebugSwitches::*flag, bool WorldDebugSwitches::*marker) {
        ToggleBoxControl* box = DeveloperChild<ToggleBoxControl>(widget, id);
        if (box == nullptr) return;
        // Without the component the box stays in place, unchecked and disabled.
        box->Disabled = switches == nullptr;
        box->CheckedSource = [switches, flag] { return switches != nullptr && switches->*flag; };
        box->Activated = [switches, flag, marker] {
            if (switches == nullptr) return;
            if (marker != nullptr) switches->*marker = true;
            switches->*flag = !(switches->*flag);
        };
    };

    using D = DebugPrivilegeComponent;
    using S = WorldDebugSwitches;
    commandBox(RevealMapBoxId, D::ToggleRevealMapCommand, &D::RevealMap);
    commandBox(Privilege5BoxId, D::TogglePrivilege5Command, &D::Privilege5);
    commandButton(GiveCashButtonId, D::GiveCashCommand);
    commandButton(WorldStepButtonId, D::WorldOperationCommand);
    commandBox(InstantProductionBoxId, D::ToggleInstantProductionCommand, &D::InstantProduction);
    commandBox(Privilege1BoxId, D::TogglePrivilege1Command, &D::Privilege1);
    switchBox(CombatGeometryBoxId, &S::CombatGeometry, nullptr);
    switchBox(RenderGeometryBoxId, &S::RenderGeometry, nullptr);
    switchBox(EntityIndexBoxId, &S::EntityIndex, nullptr);
    // Without this overlay the box is left just as the template made it, unlike the trigger cell
    // box further down, which is disabled.
    if (terrainLabels != nullptr)
        if (ToggleBoxControl* box = DeveloperChild<ToggleBoxControl>(widget, TerrainLabelsBoxId)) {
            box->CheckedSource = [terrainLabels] { return terrainLabels->Shown(); };
            // The click runs the overlay's own command handler. The box stores no value and asks
            // Shown() again on its next read.
            box->Activated = [terrainLabels] {
                terrainLabels->HandleCommand(CommandOverlay::CommandName, std::string_view());
            };
        }
    // The path switch marks that the preview changed, whichever way it went.
    switchBox(RendererPreviewBoxId, &S::RendererFlagPreview, &S::RendererFlagPath);
    commandBox(AnyProducerGroupBoxId, D::ToggleAnyProducerGroupCommand, &D::AnyProducerGroup);
    commandBox(Privilege6BoxId, D::TogglePrivilege6Command, &D::Privilege6);
    commandBox(Privilege7BoxId, D::TogglePrivilege7Command, &D::Privilege7);
    // Issues a command of its own, not the ToggleRevealMapCommand that the reveal box above is
    // bound to.
    commandButton(ExploreMapButtonId, D::RevealMapCommand);
    commandButton(ResetExplorationButtonId, D::MapVisibilityOperationCommand);
    switchBox(TextOverlayBoxId, &S::TextOverlay, nullptr);
    if (ToggleBoxControl* box = DeveloperChild<ToggleBoxControl>(widget, TriggerCellsBoxId)) {
        box->Disabled = triggerCells == nullptr;
        if (triggerCells != nullptr) {
            box->CheckedSource = [triggerCells] { return triggerCells->Enabled(); };
            box->Activated = [triggerCells] {
                triggerCells->HandleCommand(TriggerCellOverlay::CommandName, std::string_view());
            };
        }
    }
}

void DeveloperOptionsPanel::BindCommandCheckBox(ToggleBoxControl& box, SimulationWorld& world, std::string_view command,
                                                std::function<bool()> state) {
    // Shared, because the read and the click closure must work on the same cache, which lives as
    // long as either of them.
    auto cache = std::make_shared<CommandBoxCache>();
    box.CheckedSource = [cache, state] { return cache->Get(state()); };
    box.Activated = [cache, state, &world, name = std::string(command)] {
        // Takes the state itself and not the value on display, which may run ahead of it.
        const bool value = state();
        // Recording the present value is what makes the new display last: with input still empty
        // or different, the next read would put the old value back.
        cache->input = value;
        cache->shown = !value;
        IssueCommand(world, name);
    };
}

void DeveloperOptionsPanel::IssueCommand(SimulationWorld& world, std::string_view command) {
    // Looked up at each command, so it names the participant who is local at that moment and not
    // the one at binding time.
    const ParticipantObject* local = world.LocalParticipant();
    SimEntity* own = local != nullptr ? local->ParticipantEntity() : nullptr;
    if (own == nullptr) return;
    // The command shares ownership of the entity, which must therefore already be owned by a
    // shared pointer, or shared_from_this throws.
    world.IssueCommand(CommandRecord::CreateBasic(std::string(command), own->shared_from_this(), false));
}

const TypeInfo& DeveloperOptionsPanel::StaticType() {
    // Described once, on the first call; the keys follow the parameter order of Create.
    static const TypeInfo& info =
        TypeInfo::Describe<DeveloperOptionsPanel>("DeveloperOptionsPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &DeveloperOptionsPanel::Create);
    return info;
}

} // namespace Veltor::Common
