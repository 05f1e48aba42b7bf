/*
 * Answers the questions hotkeys ask about entities, their owners and the selection, and carries
 * out the few steps that follow from them. The class keeps no state: callers pass in the world,
 * the selection, the viewport and the candidates, while the sound player and the interface values
 * come from process-wide lookups. Cycling runs through SelectNextCandidate, which picks one
 * entity, and SelectAndCentre, which selects it and then moves the view.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyQueries.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Simulation/WorldSoundTables.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SelectionPriority.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

ParticipantObject* HotkeyQueries::ViewingParticipant(const SimulationWorld& world) noexcept {
    if (ParticipantObject* viewer = world.ViewingParticipant()) return viewer;
    return world.LocalParticipant();
}

// Compares pointers, so a null viewer matches exactly the entities whose Owner() is null.
bool HotkeyQueries::IsOwnedBy(const SimEntity& entity, const ParticipantObject* viewer) noexcept {
    return entity.Owner() == viewer;
}

bool HotkeyQueries::IsInWorldAndOwned(const SimEntity& entity, const ParticipantObject* viewer) noexcept {
    return entity.InWorld() && entity.Owner() == viewer;
}

bool HotkeyQueries::IsNotSelected(const SelectionSet& selection, const SimEntity& entity) {
    return !selection.Contains(entity);
}

bool HotkeyQueries::HasSelectableOwner(const SimEntity& entity, std::span<ParticipantObject* const> participants) {
    if (entity.IsDead()) return false;
    return std::find(participants.begin(), participants.end(), entity.Owner()) != participants.end();
}

bool HotkeyQueries::IsEnabled(const ConditionalComponent& component) noexcept { return !component.IsDisabled(); }

bool HotkeyQueries::AnyEnabled(std::span<const ListedComponent> components) noexcept {
    return std::any_of(components.begin(), components.end(),
                       [](const ListedComponent& c) { return IsEnabled(*c.Component); });
}

const std::string& HotkeyQueries::FirstListedText(std::span<const ListedComponent> components) {
    for (const ListedComponent& c : components) {
        // The search ends at the first enabled component, whatever its list holds. With a disabled
        // one listing "a", an enabled one with an empty list and an enabled one listing "b", this
        // throws and never reaches "b".
        if (!IsEnabled(*c.Component)) continue;
        if (c.Texts == nullptr || c.Texts->empty())
            throw IndexOutOfRangeError("The first enabled component lists no text.");
        return c.Texts->front();
    }
    throw InvalidOperationError("The entity has no enabled component of the listed kind.");
}

const std::string& HotkeyQueries::SelectionClassOf(const SimEntity& entity) {
    const Selectable* selectable = entity.GetOrDefault<Selectable>();
    if (selectable == nullptr)
        throw NullReferenceError(fmt::format("The entity {} has no selectable component.", entity.ID()));
    return selectable->SelectionClass();
}

HotkeyQueries::ClassSet HotkeyQueries::SelectedClasses(const SelectionSet& selection,
                                                       std::span<ParticipantObject* const> participants) {
    ClassSet classes;
    // The filter comes before the class lookup, so a dead entity or one of another owner may lack
    // a Selectable, while a matching one without it makes the whole call throw. The set folds
    // duplicates: three tanks and a jeep of two classes give two entries.
    for (SimEntity* entity : selection.Selected())
        if (HasSelectableOwner(*entity, participants)) classes.insert(SelectionClassOf(*entity));
    return classes;
}

std::vector<SimEntity*> HotkeyQueries::TopPriorityOnly(std::span<SimEntity* const> entities, int32_t modifiers) {
    std::vector<SimEntity*> ranked = OrderByViewerPriority(entities, modifiers);
    // front() below needs at least one element.
    if (ranked.empty()) return ranked;
    const int32_t top = ViewerSelectionPriority(*ranked.front(), modifiers);
    // Cuts at the first entity whose priority differs from the leader's, which relies on the
    // ranking putting equal priorities side by side. Ranked priorities 10, 10, 4 keep the first
    // two entities.
    ranked.erase(std::find_if(ranked.begin(), ranked.end(),
                              [&](SimEntity* e) { return ViewerSelectionPriority(*e, modifiers) != top; }),
                 ranked.end());
    return ranked;
}

void HotkeyQueries::PlayInterfaceSound(const SimulationWorld& world, const std::string& name,
                                       const ParticipantObject* participant) {
    if (name.empty()) return;
    SoundPlayer* player = SoundPlayer::Current();
    const SoundSetTables* tables = WorldSoundTables(world);
    if (player == nullptr || tables == nullptr) return;
    player->PlayNotification(tables, participant, InterfaceSoundCategory, name, std::nullopt);
}

std::string HotkeyQueries::InterfaceValue(std::string_view key) {
    std::string value;
    // Cleared on failure, so that nothing the lookup may have written to it gets returned.
    if (!UiValueTable::TryGet(key, value)) value.clear();
    return value;
}

void HotkeyQueries::SelectAndCentre(SimulationWorld& world, Viewport& viewport, SelectionSet& selection,
                                    SimEntity& entity) {
    // The selection belongs to the local player and is not synchronised, so it is changed inside
    // an unsynced region.
    UnsyncedRegion::Run(&world, [&] { selection.Combine(world, {&entity}, false, true); });
    // Read back after the change, so the view centres on what the selection now holds rather than
    // on the entity passed in.
    const std::vector<SimEntity*> selected = selection.Selected();
    viewport.CentreOnEntities(selected);
}

void HotkeyQueries::SelectNextCandidate(SimulationWorld& world, Viewport& viewport, SelectionSet& selection,
                                        const std::vector<SimEntity*>& candidates) {
    if (candidates.empty()) return;
    std::size_t next = 0;
    // Only the first selected candidate counts. Of three candidates with the second and third
    // selected, i is 1 and next becomes 2; with just the third selected, i + 1 is 3, past the end,
    // and next wraps to 0. With none selected, next keeps its 0. Repeated presses visit each
    // candidate in turn only if the caller lists them in the same order every time.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!selection.Contains(*candidates[i])) continue;
        next = i + 1 < candidates.size() ? i + 1 : 0;
        break;
    }
    SelectAndCentre(world, viewport, selection, *candidates[next]);
}

} // namespace Veltor::Common
