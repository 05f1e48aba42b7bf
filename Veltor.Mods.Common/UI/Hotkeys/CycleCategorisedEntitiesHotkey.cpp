/*
 * Selects the next of the viewer's entities that pass a chain of filters, sorted by a text taken
 * from their listed components. A press gathers the candidates from the world, sorts them, plays
 * the sound and leaves the step and the selection to HotkeyQueries. No candidate list is kept
 * between presses, so entities that appear or vanish are picked up by the next one. The tests that
 * decide what qualifies are supplied as callbacks in Kinds.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/CycleCategorisedEntitiesHotkey.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Production/ExclusiveProducerMark.h"
#include "Veltor.Mods.Common/Production/ExclusiveProducerMarkConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyMemberType.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyQueries.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace CycleCategorisedEntitiesHotkeyDetail {

// The interface value, unless the logic arguments name another sound.
std::string CycleCategorisedSound(const WidgetLogicSettings* arguments) {
    // An argument node wins as soon as it exists, whatever its value. The interface value is read
    // only when there are no arguments or the node is absent.
    if (arguments != nullptr)
        if (const TextNode* node = arguments->Find(std::string(HotkeyIds::SelectionSoundKey)))
            return std::string(node->Value().View());
    return HotkeyQueries::InterfaceValue(HotkeyIds::SelectionSoundKey);
}

} // namespace CycleCategorisedEntitiesHotkeyDetail

// The sound name is resolved here once and stored as a string, so later presses don't read the
// arguments again. The world, the viewport and the selection set are borrowed and must outlive the
// hotkey.
CycleCategorisedEntitiesHotkey::CycleCategorisedEntitiesHotkey(WidgetNode& widget, SimulationWorld& world,
                                                               WorldRenderer& renderer,
                                                               const WidgetLogicSettings* arguments,
                                                               const KeyBindingLookup* bindings, Kinds kinds)
    : HotkeyLogicBase(widget, bindings, ArgumentName, HotkeyIds::Listener, arguments), world_(&world),
      viewport_(&renderer.Viewport()), selection_(&SelectionSet::OfWorld(world)), kinds_(std::move(kinds)),
      sound_(CycleCategorisedEntitiesHotkeyDetail::CycleCategorisedSound(arguments)) {}

std::unique_ptr<CycleCategorisedEntitiesHotkey>
CycleCategorisedEntitiesHotkey::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                       const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return CreateHotkeyMember<CycleCategorisedEntitiesHotkey>(widget, world, renderer, arguments);
}

bool CycleCategorisedEntitiesHotkey::OnHotkeyActivated(const KeyboardInput&) {
    const ParticipantObject* viewer = HotkeyQueries::ViewingParticipant(*world_);
    struct Candidate {
        SimEntity* Entity;
        std::string Key;
    };
    // The sort key is stored beside each entity, so the component list is built once per entity
    // and not again for each comparison.
    std::vector<Candidate> candidates;
    for (const auto& [id, entity] : world_->EntitiesById()) {
        // The kind test comes first, so entities of other kinds skip the remaining checks and the
        // building of the component list.
        if (!kinds_.HasKind(*entity)) continue;
        // The owner first, then the position, then the descriptor, then the
        // listed components.
        if (!HotkeyQueries::IsOwnedBy(*entity, viewer) || entity->Position() == nullptr) continue;
        // An entity without a descriptor passes this test: there is nothing that could hold the
        // excluded kind.
        if (entity->Descriptor() != nullptr && kinds_.DescriptorHasExcludedKind(*entity->Descriptor())) continue;
        const std::vector<HotkeyQueries::ListedComponent> listed = kinds_.Listed(*entity);
        // At least one listed component must be enabled, because the sort key below is taken from
        // an enabled one.
        if (!HotkeyQueries::AnyEnabled(listed)) continue;
        candidates.push_back({entity.get(), HotkeyQueries::FirstListedText(listed)});
    }
    // The key is still taken, but no sound plays and the selection stays as it is.
    if (candidates.empty()) return true;
    // Stable, so entities with equal keys keep the world's order and the cycle is the same on each
    // press. Keys b, a, b for entities 1, 2, 3 give the order 2, 1, 3.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Key < b.Key; });
    std::vector<SimEntity*> ordered;
    for (const Candidate& c : candidates) ordered.push_back(c.Entity);
    HotkeyQueries::PlayInterfaceSound(*world_, sound_, nullptr);
    HotkeyQueries::SelectNextCandidate(*world_, *viewport_, *selection_, ordered);
    return true;
}

CycleCategorisedEntitiesHotkey::Kinds CycleCategorisedEntitiesHotkey::DefaultKinds() {
    // The three callbacks follow the member order of Kinds: the required kind, the excluded kind,
    // then the listed components.
    return {[](const SimEntity& e) { return e.GetOrDefault<ProductionQueue>() != nullptr; },
            [](const EntityDescriptor& d) { return d.HasConfig<MoverConfig>(); },
            [](const SimEntity& e) {
                std::vector<HotkeyQueries::ListedComponent> listed;
                // The entries point at the mark and at its configuration's queue types without
                // copying them, so a list must not be kept beyond the entity. The handler above
                // uses it only within one loop pass.
                for (const ExclusiveProducerMark& mark : e.All<ExclusiveProducerMark>())
                    listed.push_back({&mark, &mark.MarkConfig().QueueTypes});
                return listed;
            }};
}

const TypeInfo& CycleCategorisedEntitiesHotkey::StaticType() {
    static const TypeInfo& info =
        DescribeHotkeyMember<CycleCategorisedEntitiesHotkey>("CycleCategorisedEntitiesHotkey");
    return info;
}

} // namespace Veltor::Common
