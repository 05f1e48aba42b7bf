/*
 * Judges how entities stand to one another by ownership and by place. The relation tests ask the
 * viewer's owner for its stance toward the real owner and, where ActiveOverride lets an override
 * through, toward the apparent one. Blocking notices pass from a list of cells to a single cell
 * and on to the components of the entities there. The remaining functions are independent
 * calculations on positions and cells.
 */
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/Movement/BlockingNotified.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

const ParticipantObject& ViewerOwner(const SimEntity& viewer) {
    if (viewer.Owner() == nullptr) throw NullReferenceError("The viewing entity has no owner.");
    return *viewer.Owner();
}

// The override that decides for this viewer, or null when the real owner does.
const OwnerOverride* ActiveOverride(const SimEntity& entity, const SimEntity& viewer) {
    const OwnerOverride* o = entity.GetOrDefault<OwnerOverride>();
    if (o == nullptr || !o->IsActive()) return nullptr;
    const EntityDescriptor* d = viewer.Descriptor();
    if (d != nullptr && d->HasConfig<RevealsOwnerOverrides>()) return nullptr;
    return o;
}

} // namespace

// No viewer is involved, so an active override applies here even where a revealing viewer would
// see past it.
ParticipantObject* EffectiveOwnerOf(const SimEntity& entity) {
    const OwnerOverride* o = entity.GetOrDefault<OwnerOverride>();
    return o != nullptr && o->IsActive() ? o->ApparentOwner() : entity.Owner();
}

bool AppearsAlliedTo(const SimEntity& entity, const SimEntity& viewer) {
    const ParticipantObject& owner = ViewerOwner(viewer);
    // The real stance comes first, so an override cannot hide an ally.
    if (owner.StanceToward(entity.Owner()) == ParticipantRelation::Ally) return true;
    const OwnerOverride* o = ActiveOverride(entity, viewer);
    return o != nullptr && owner.StanceToward(o->ApparentOwner()) == ParticipantRelation::Ally;
}

// Take an enemy's entity whose apparent owner is an ally: an ordinary viewer gets false here and
// true from AppearsAlliedTo, while a viewer that reveals overrides gets the reverse.
bool AppearsHostileTo(const SimEntity& entity, const SimEntity& viewer) {
    const ParticipantObject& owner = ViewerOwner(viewer);
    ParticipantRelation r = owner.StanceToward(entity.Owner());
    if (r == ParticipantRelation::Ally) return false;
    const OwnerOverride* o = ActiveOverride(entity, viewer);
    if (o == nullptr) return r == ParticipantRelation::Enemy;
    return owner.StanceToward(o->ApparentOwner()) == ParticipantRelation::Enemy;
}

bool IsEntityAtGroundLevel(const SimEntity& entity) {
    if (entity.Position() == nullptr || !entity.InWorld()) return false;
    const GridMap* map = entity.World().Map();
    if (map == nullptr) throw NullReferenceError("The entity's world has no map.");
    // The map must contain the cell before the terrain height under it is asked for.
    return map->Contains(entity.Location()) && map->HeightAboveTerrain(entity.CenterPosition()) == 0;
}

bool AreCellsAdjacent(PackedCell a, PackedCell b) noexcept {
    CellOffset d = b - a;
    return d.X >= -1 && d.X <= 1 && d.Y >= -1 && d.Y <= 1;
}

// From (0, 0, 0) to (300, 400, 1000) the horizontal length is 500, so the yaw taken is that of
// (-1000, -500, 0).
TurnAngle PitchBetween(Int3Position from, Int3Position to) {
    Int3Offset v = to - from;
    return Int3Offset(-v.Z, -v.HorizontalLength(), 0).Yaw();
}

void NotifyBlockingEntities(SimEntity& mover, std::span<SimEntity* const> blockers) {
    for (SimEntity* blocker : blockers) {
        // Blockers earlier in the list have already been notified when a null entry raises.
        if (blocker == nullptr) throw NullReferenceError();
        for (BlockingNotified& notified : blocker->All<BlockingNotified>()) notified.OnBlocking(*blocker, mover);
    }
}

void NotifyBlockingEntitiesAt(SimEntity& mover, PackedCell cell) {
    const CellIndexService* index = mover.World().CellIndex();
    if (index == nullptr) throw NullReferenceError("The world has no cell index.");
    // The list is a local vector, so the loop does not walk the index's own storage while
    // listeners run.
    std::vector<SimEntity*> at = index->EntitiesAt(cell);
    NotifyBlockingEntities(mover, at);
}

void NotifyBlockingEntitiesAtCells(SimEntity& mover, std::span<const PackedCell> cells) {
    for (PackedCell cell : cells) NotifyBlockingEntitiesAt(mover, cell);
}

PackedCell PickCellFor(const SimEntity& entity, std::span<const PackedCell> cells) {
    if (cells.empty()) throw ArgumentError("There are no cells to pick from.", "cells");
    PackedCell here = entity.Location();
    PackedCell best = cells[0];
    int32_t bestKey = 0;
    // Without this flag the initial key of 0 would beat every cell except the entity's own.
    bool first = true;
    for (PackedCell c : cells) {
        CellOffset d = c - here;
        // From (5, 5), the cells (7, 5), (5, 4) and (6, 5) have keys 4, 1 and 1; the strict
        // comparison keeps (5, 4).
        int32_t key = d.X * d.X + d.Y * d.Y;
        if (first || key < bestKey) {
            best = c;
            bestKey = key;
            first = false;
        }
    }
    return best;
}

} // namespace Veltor::Common
