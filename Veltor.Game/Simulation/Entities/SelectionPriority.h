#pragma once

// Which entity a click selects: a per-entity priority from the selectable
// configuration, raised to the top by the modifier keys the entity answers,
// lowered by the viewer's relation to the owner, and, under the pointer, by
// the distance from the click to the centre of the entity's screen outline
// (one priority point weighs as much as one pixel).

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Polygon.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor {

class EntityDescriptor;
class FrozenImage;
class ParticipantObject;
class SelectablePrioritySource;
class SimEntity;

// Selection modifier bits passed by the input code; other bits are ignored.
inline constexpr int32_t SelectionModifier2 = 2;
inline constexpr int32_t SelectionModifier4 = 4;

// What the viewer's relation to an entity's owner takes off its priority.
inline constexpr int32_t EnemySelectionCost = 90;
inline constexpr int32_t NeutralSelectionCost = 60;
inline constexpr int32_t AllySelectionCost = 30;

// The base priority, or INT32_MAX when exactly one of the two modifiers is
// held and the entity answers it.
int32_t SelectablePriority(const SelectablePrioritySource& selectable, int32_t flags);
// INT32_MIN for a descriptor without a selectable configuration.
int32_t SelectionPriorityOf(const EntityDescriptor& descriptor, int32_t flags);
// The priority as the world's viewer sees it: the local participant while it
// plays, otherwise the viewing participant. InvalidOperationError when the
// entity's descriptor has no selectable configuration.
int32_t ViewerSelectionPriority(const SimEntity& entity, int32_t flags);
// The participant ViewerSelectionPriority sees through (null for none).
ParticipantObject* SelectionViewer(const SimEntity& entity);
// (priority - distance from the point to the centre of the outline's
// bounding rectangle) << 16; the plain priority for an empty outline.
int64_t PointSelectionPriority(const EntityDescriptor& descriptor, const Polygon& outline, Int2Pair point,
                               int32_t flags);

struct EntityAtPoint {
    SimEntity* Entity = nullptr;
    Polygon Outline;
};
struct ImageAtPoint {
    const FrozenImage* Image = nullptr;
    Polygon Outline;
};

// The candidates ordered by PointSelectionPriority, highest first; equal keys
// keep their order, so the first is the one a click selects.
std::vector<EntityAtPoint> RankEntitiesAtPoint(std::span<const EntityAtPoint> candidates, Int2Pair point,
                                               int32_t flags);
std::vector<ImageAtPoint> RankImagesAtPoint(std::span<const ImageAtPoint> candidates, Int2Pair point, int32_t flags);
// The selectable candidates ordered by ViewerSelectionPriority (highest
// first), then by ID (lowest first), so the order is total.
std::vector<SimEntity*> OrderByViewerPriority(std::span<SimEntity* const> candidates, int32_t flags);

} // namespace Veltor
