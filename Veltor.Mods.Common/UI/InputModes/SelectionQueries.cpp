/*
 * Turns areas, points and whole-world scans into lists of entities to select. There are two paths:
 * the view and whole-world queries collect candidates and pass them through Filter, which tests
 * owner and class, while the click and box queries test whether the viewer may see each entity and
 * then rank by priority. ViewedParticipants supplies a participant list of the kind Filter
 * expects. The class keeps no state, and the returned pointers are borrowed from the world.
 */
#include "Veltor.Mods.Common/UI/InputModes/SelectionQueries.h"

#include "Veltor.Game/Presentation/EntityIndex.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SelectablePrioritySource.h"
#include "Veltor.Game/Simulation/Entities/SelectionPriority.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Common/World/WorldScreenIndex.h"

#include <algorithm>

namespace Veltor::Common {

namespace selection_queries_detail {

// Queries by screen position need the index of a presenter, so without one they throw instead of
// reporting an empty selection.
const EntityIndex& RequireIndex(const SimulationWorld& world) {
    const EntityIndex* index = WorldScreenIndex(world);
    if (index == nullptr) throw NullReferenceError("No presenter shows the world to select in.");
    return *index;
}

// Selectable, and either allied with the viewer or not hidden from it.
bool SelectableAndSeen(const SimulationWorld& world, const SimEntity& entity) {
    // An entity without a descriptor counts as not selectable.
    if (entity.Descriptor() == nullptr || !entity.Descriptor()->HasConfig<SelectablePrioritySource>()) return false;
    // Alliance is enough by itself: an allied entity passes even when it is hidden from the
    // viewer.
    const bool allied = entity.Owner() != nullptr && entity.Owner()->IsAlliedWith(world.ViewingParticipant());
    return allied || !world.HiddenFromViewer(entity);
}

} // namespace selection_queries_detail

namespace queries = selection_queries_detail;

// Keeps the input order and any duplicates, and skips null entries. An empty participant list
// matches no owner, so the result is empty.
std::vector<SimEntity*> SelectionQueries::Filter(std::span<SimEntity* const> entities,
                                                 std::span<ParticipantObject* const> participants,
                                                 const ClassSet* classes) {
    std::vector<SimEntity*> kept;
    for (SimEntity* entity : entities) {
        if (entity == nullptr) continue;
        if (std::find(participants.begin(), participants.end(), entity->Owner()) == participants.end()) continue;
        const Selectable* selectable = entity->GetOrDefault<Selectable>();
        if (selectable == nullptr) continue;
        // A null set means no limit by class, but an empty set lets nothing through.
        if (classes != nullptr && !classes->contains(selectable->SelectionClass())) continue;
        kept.push_back(entity);
    }
    return kept;
}

// Visibility is not tested here; the owner and the class alone decide what remains of the entities
// in view.
std::vector<SimEntity*> SelectionQueries::InViewport(const SimulationWorld& world, WorldRenderer& renderer,
                                                     const ClassSet* classes,
                                                     std::span<ParticipantObject* const> participants) {
    const Viewport& view = renderer.Viewport();
    std::vector<SimEntity*> inView;
    for (SimEntity* entity : queries::RequireIndex(world).QueryRect(view.TopLeft(), view.BottomRight()))
        inView.push_back(entity);
    return Filter(inView, participants, classes);
}

std::vector<SimEntity*> SelectionQueries::AllFiltered(const SimulationWorld& world, const ClassSet* classes,
                                                      std::span<ParticipantObject* const> participants) {
    std::vector<SimEntity*> all;
    // Entities that exist but are not in the world at present are left out before the filter runs.
    for (const auto& [id, entity] : world.EntitiesById())
        if (entity->InWorld()) all.push_back(entity.get());
    return Filter(all, participants, classes);
}

std::vector<SimEntity*> SelectionQueries::AtPoint(const SimulationWorld& world, Int2Pair point, int32_t modifiers) {
    std::vector<EntityAtPoint> candidates;
    for (const EntityPolygonEntry& entry : queries::RequireIndex(world).ShapesAt(point))
        if (queries::SelectableAndSeen(world, *entry.Entity)) candidates.push_back({entry.Entity, entry.Polygon});
    // The ranking's first element is read below, so an empty candidate list has to leave here.
    if (candidates.empty()) return {};
    return {RankEntitiesAtPoint(candidates, point, modifiers).front().Entity};
}

std::vector<SimEntity*> SelectionQueries::InDragBox(const SimulationWorld& world, Int2Pair a, Int2Pair b,
                                                    int32_t modifiers) {
    // A short drag collapses to its end point. With a threshold of 5, a drag from (10, 10) to (15,
    // 10) has length 5 and becomes a click at (15, 10); one to (16, 10) stays a box.
    if ((b - a).Length() <= world.GameSettingsSection().SelectionDragThreshold) a = b;
    if (a == b) return AtPoint(world, b, modifiers);
    std::vector<SimEntity*> inBox;
    for (const EntityPolygonEntry& entry :
         queries::RequireIndex(world).ShapesInRect(EntityIndex::RectFromCorners(a, b)))
        if (queries::SelectableAndSeen(world, *entry.Entity)) inBox.push_back(entry.Entity);
    std::vector<SimEntity*> ranked = OrderByViewerPriority(inBox, modifiers);
    // Nothing selectable in the box: the top priority below needs a first element.
    if (ranked.empty()) return ranked;
    const int32_t top = ViewerSelectionPriority(*ranked.front(), modifiers);
    // The list is ordered by this same priority, so the top group is one run at the front and can
    // be cut at the first different value. Priorities 10, 10, 5 keep the first two entities. The
    // same modifiers must go into both the ordering and the comparison.
    const auto end = std::find_if(ranked.begin(), ranked.end(),
                                  [&](SimEntity* e) { return ViewerSelectionPriority(*e, modifiers) != top; });
    ranked.erase(end, ranked.end());
    return ranked;
}

// The viewing participant takes precedence, and the local one is consulted only when there is no
// viewer. The result is a new list, so changing it leaves the world's participants alone.
std::vector<ParticipantObject*> SelectionQueries::ViewedParticipants(const SimulationWorld& world) {
    const std::vector<ParticipantObject*>& all = world.Participants();
    if (ParticipantObject* viewer = world.ViewingParticipant()) {
        // A spectator, or a player whose game has ended, sees everyone's.
        if (viewer->IsNonPlaying()) return all;
        return {viewer};
    }
    ParticipantObject* local = world.LocalParticipant();
    if (local == nullptr || local->IsNonPlaying()) return all;
    return {local};
}

} // namespace Veltor::Common
