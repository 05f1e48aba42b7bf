/*
 * Answers whether a projectile is stopped by a wall, either at one point or along a path. Both
 * static queries need a world with a map and read blockers through the ProjectileBlocking
 * interface, so other components that implement it count as well as ProjectileBlocker. The point
 * query goes through the cell index and ignores ownership; the path query goes through the line
 * search and filters by relation. Both compare heights over the terrain strictly.
 */
#include "Veltor.Mods.Common/Combat/Weapons/ProjectileBlocker.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// Turns a missing map into an exception before it can be dereferenced.
const GridMap& MapOf(const SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("The world has no map.");
    return *world.Map();
}

} // namespace

std::unique_ptr<Object> ProjectileBlockerConfig::Create(EntityInitContext&) const {
    return std::make_unique<ProjectileBlocker>(this);
}

const TypeInfo& ProjectileBlockerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProjectileBlockerConfig>("ProjectileBlockerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("BlockingHeight", &ProjectileBlockerConfig::BlockingHeight)
                                      .Field("BlockedRelations", &ProjectileBlockerConfig::BlockedRelations)
                                      .Creatable();
    return info;
}

ProjectileBlocker::ProjectileBlocker(const ProjectileBlockerConfig* config)
    : ConditionalComponent(config), config_(config) {}

// A blocker of height 1024 stops a position 1023 above the terrain but not one at 1024. Only
// entities indexed in the position's own cell are looked at, and a world without a cell index
// reports no blocker.
bool ProjectileBlocker::AnyBlockerAt(const SimulationWorld& world, Int3Position position) {
    const GridMap& map = MapOf(world);
    int32_t h = map.HeightAboveTerrain(position);
    const CellIndexService* index = world.CellIndex();
    if (index == nullptr) return false;
    for (SimEntity* e : index->EntitiesAt(map.CellOfPosition(position)))
        for (const ProjectileBlocking& b : e->All<ProjectileBlocking>())
            if (b.BlockingHeight().Length > h && b.IsBlockingEnabled()) return true;
    return false;
}

bool ProjectileBlocker::FindBlockingEntityOnLine(const SimulationWorld& world, const ParticipantObject* owner,
                                                 Int3Position start, Int3Position end, WorldLength width,
                                                 Int3Position& hit) {
    const GridMap& map = MapOf(world);
    std::vector<SimEntity*> along = FindEntitiesOnLine(world, start, end, width, true);
    int32_t length = (end - start).Length();
    for (SimEntity* e : along) {
        // The stance is asked of the blocker's owner toward the shot's owner, not the reverse; an
        // entity without an owner counts as neutral.
        int32_t relation = static_cast<int32_t>(e->Owner() == nullptr ? ParticipantRelation::Neutral
                                                                      : e->Owner()->StanceToward(owner));
        int32_t reach = -1;
        bool any = false;
        for (const ProjectileBlocking& b : e->All<ProjectileBlocking>()) {
            // Passes only when each bit of the relation is in the mask: relation 4 against mask 3
            // leaves 4 and is skipped, against mask 7 it leaves 0 and counts.
            if (!b.IsBlockingEnabled() || (relation & ~b.BlockedRelations()) != 0) continue;
            any = true;
            // With several matching blockers on one entity, the tallest decides.
            reach = std::max(reach, b.BlockingHeight().Length);
        }
        if (!any) continue;
        Int3Position p = NearestPointOnSegment(start, end, e->CenterPosition());
        // The distance test is strict, so on a path of length 1000 a nearest point 1000 from the
        // start does not block, and a path of zero length is never blocked.
        if ((p - start).Length() < length && reach > map.HeightAboveTerrain(p)) {
            hit = p;
            return true;
        }
    }
    // Overwrites whatever the caller had in hit, so no old point survives a miss.
    hit = Int3Position();
    return false;
}

const TypeInfo& ProjectileBlocker::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProjectileBlocker>("ProjectileBlocker")
                                      .Base<ConditionalComponent>()
                                      .Interface<ProjectileBlocking>();
    return info;
}

} // namespace Veltor::Common
