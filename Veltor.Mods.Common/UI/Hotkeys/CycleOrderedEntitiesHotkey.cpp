/*
 * Selects the next of the viewer's entities of a main kind, flagged ones first, and turns to a
 * single fallback entity when there are none. The key handler and outside callers share the static
 * SelectNext, which takes all it needs as arguments and so works without a hotkey object. The
 * tests for the main kind, the flag and the fallback come in through Kinds.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/CycleOrderedEntitiesHotkey.h"

#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionComponentConfig.h"
#include "Veltor.Mods.Common/Production/ExclusiveProducerMark.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyMemberType.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyQueries.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Veltor::Common {

CycleOrderedEntitiesHotkey::CycleOrderedEntitiesHotkey(WidgetNode& widget, SimulationWorld& world,
                                                       WorldRenderer& renderer, const WidgetLogicSettings* arguments,
                                                       const KeyBindingLookup* bindings, Kinds kinds)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments), world_(&world),
      viewport_(&renderer.Viewport()), selection_(&SelectionSet::OfWorld(world)), kinds_(std::move(kinds)) {}

std::unique_ptr<CycleOrderedEntitiesHotkey>
CycleOrderedEntitiesHotkey::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                   const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return CreateHotkeyMember<CycleOrderedEntitiesHotkey>(widget, world, renderer, arguments);
}

// The result of SelectNext is dropped on purpose of taking the key: the press counts as handled
// even when nothing could be selected.
bool CycleOrderedEntitiesHotkey::OnHotkeyActivated(const KeyboardInput&) {
    SelectNext(*world_, *viewport_, *selection_, kinds_);
    return true;
}

bool CycleOrderedEntitiesHotkey::SelectNext(SimulationWorld& world, Viewport& viewport, SelectionSet& selection,
                                            const Kinds& kinds) {
    const ParticipantObject* viewer = HotkeyQueries::ViewingParticipant(world);
    std::vector<SimEntity*> candidates;
    for (const auto& [id, entity] : world.EntitiesById())
        if (kinds.HasKind(*entity) && HotkeyQueries::IsOwnedBy(*entity, viewer)) candidates.push_back(entity.get());
    // Flagged entities sort before the others, and IDs decide within each group. With IDs 4, 7 and
    // 9 where only 9 is flagged, the order is 9, 4, 7. The flag is read live in each comparison,
    // so PrimaryFlag must give a steady answer during the sort.
    std::stable_sort(candidates.begin(), candidates.end(), [&kinds](const SimEntity* a, const SimEntity* b) {
        const bool fa = kinds.PrimaryFlag(*a);
        const bool fb = kinds.PrimaryFlag(*b);
        // When the flags differ, returning fa puts the flagged one first whichever side it is on.
        if (fa != fb) return fa;
        return a->ID() < b->ID();
    });
    // A single entity of the main kind is enough to keep the fallback from being considered.
    if (!candidates.empty()) {
        HotkeyQueries::SelectNextCandidate(world, viewport, selection, candidates);
        return true;
    }
    // The first match in the world's order wins and ends the search, so repeated presses choose
    // the same entity while the world stays the same.
    for (const auto& [id, entity] : world.EntitiesById()) {
        if (!kinds.HasFallbackKind(*entity)) continue;
        if (!HotkeyQueries::IsOwnedBy(*entity, viewer)) continue;
        // The descriptor is needed for the last test, so an entity without one can't be the
        // fallback.
        if (entity->Descriptor() == nullptr || !kinds.DescriptorHasFallbackConfig(*entity->Descriptor())) continue;
        HotkeyQueries::SelectAndCentre(world, viewport, selection, *entity);
        return true;
    }
    return false;
}

CycleOrderedEntitiesHotkey::Kinds CycleOrderedEntitiesHotkey::DefaultKinds() {
    // The order must match the members of Kinds: main kind, flag, fallback kind, fallback
    // descriptor test. The first three have the same signature, so swapping them would still
    // compile.
    return {[](const SimEntity& e) { return e.GetOrDefault<ProductionQueue>() != nullptr; },
            [](const SimEntity& e) { return ExclusiveProducerMark::IsMarked(e); },
            [](const SimEntity& e) { return e.GetOrDefault<Selectable>() != nullptr; },
            [](const EntityDescriptor& d) { return d.HasConfig<FootprintActionComponentConfig>(); }};
}

const TypeInfo& CycleOrderedEntitiesHotkey::StaticType() {
    static const TypeInfo& info = DescribeHotkeyMember<CycleOrderedEntitiesHotkey>("CycleOrderedEntitiesHotkey");
    return info;
}

} // namespace Veltor::Common
