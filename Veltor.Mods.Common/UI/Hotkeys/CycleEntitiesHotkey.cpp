/*
 * Steps the selection through the viewer's entities that match a supplied kind test. A press
 * collects the matches from the world and passes them to HotkeyQueries, which does the selecting
 * and moves the view. The hotkey stores no position in the cycle; the selection set passed along
 * is what tells where the cycle stands.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/CycleEntitiesHotkey.h"

#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyMemberType.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyQueries.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <utility>
#include <vector>

namespace Veltor::Common {

// The world, the viewport and the selection set are borrowed and must outlive the hotkey; the kind
// test is moved in and owned.
CycleEntitiesHotkey::CycleEntitiesHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                         const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings,
                                         Kinds kinds)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments), world_(&world),
      viewport_(&renderer.Viewport()), selection_(&SelectionSet::OfWorld(world)), kinds_(std::move(kinds)) {}

std::unique_ptr<CycleEntitiesHotkey>
CycleEntitiesHotkey::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                            const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return CreateHotkeyMember<CycleEntitiesHotkey>(widget, world, renderer, arguments);
}

bool CycleEntitiesHotkey::OnHotkeyActivated(const KeyboardInput&) {
    const ParticipantObject* viewer = HotkeyQueries::ViewingParticipant(*world_);
    // Rebuilt on each press, so no entity pointer is held after the handler returns.
    std::vector<SimEntity*> candidates;
    for (const auto& [id, entity] : world_->EntitiesById())
        if (kinds_.HasKind(*entity) && HotkeyQueries::IsInWorldAndOwned(*entity, viewer))
            candidates.push_back(entity.get());
    // The candidates go in unsorted, which makes the iteration order of EntitiesById() the cycle
    // order.
    HotkeyQueries::SelectNextCandidate(*world_, *viewport_, *selection_, candidates);
    // The key is taken even when no entity matched.
    return true;
}

CycleEntitiesHotkey::Kinds CycleEntitiesHotkey::DefaultKinds() {
    // The presence of the component is the whole test; its state isn't looked at.
    return {[](const SimEntity& e) { return e.GetOrDefault<ResourceGatherer>() != nullptr; }};
}

const TypeInfo& CycleEntitiesHotkey::StaticType() {
    static const TypeInfo& info = DescribeHotkeyMember<CycleEntitiesHotkey>("CycleEntitiesHotkey");
    return info;
}

} // namespace Veltor::Common
