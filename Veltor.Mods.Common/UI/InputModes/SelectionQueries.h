#pragma once

// The queries that find what a click, a drag box, a double tap or the view
// selects: the selectable entities of the viewed participants, limited to
// selection classes where given, and the top entity (or the top-priority
// group) under a click or a box. World pixel points throughout.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class SelectionQueries {
public:
    using ClassSet = std::set<std::string, std::less<>>;

    SelectionQueries() = delete;

    // The entities whose drawn rectangles meet the view, filtered.
    static std::vector<SimEntity*> InViewport(const SimulationWorld& world, WorldRenderer& renderer,
                                              const ClassSet* classes,
                                              std::span<ParticipantObject* const> participants);
    // Every entity in the world, in ID order, filtered.
    static std::vector<SimEntity*> AllFiltered(const SimulationWorld& world, const ClassSet* classes,
                                               std::span<ParticipantObject* const> participants);
    // Those owned by one of the participants that have a selectable
    // component of one of the classes (of any class without a set).
    static std::vector<SimEntity*> Filter(std::span<SimEntity* const> entities,
                                          std::span<ParticipantObject* const> participants, const ClassSet* classes);
    // At most one: the top selectable entity at the point that the viewer
    // is allied with or sees.
    static std::vector<SimEntity*> AtPoint(const SimulationWorld& world, Int2Pair point, int32_t modifiers);
    // A box no longer than the drag threshold is a click at b; otherwise the
    // selectable entities in the box that share the highest priority.
    static std::vector<SimEntity*> InDragBox(const SimulationWorld& world, Int2Pair a, Int2Pair b, int32_t modifiers);
    // Whose entities count as the viewer's own: the viewer (or, without
    // one, the local participant), or everyone when that one no longer
    // plays (a spectator, or a player whose game has ended) or there is
    // none at all.
    static std::vector<ParticipantObject*> ViewedParticipants(const SimulationWorld& world);
};

} // namespace Veltor::Common
