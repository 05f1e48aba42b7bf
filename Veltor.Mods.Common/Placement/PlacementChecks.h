#pragma once

// Whether a structure's footprint fits at a top-left cell, and which cells
// a line of connected structures would fill. All of them only read the
// world.
//
// The builder is the descriptor of the structure being placed (it may be
// null where stated); its sharing configurations name the occupants it may
// stand over, its AdjacencyRequirementConfig what it must stand near and
// its SegmentBuilderConfig how lines of it are laid.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/RangeCircle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <span>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class ParticipantObject;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class AdjacencyRequirementConfig;
class FootprintComponentConfig;
class PlacementProvider;

// One cell a placement request fills, with the line node it connects to.
struct PlacementCell {
    PackedCell Cell;
    SimEntity* Partner = nullptr;
    bool operator==(const PlacementCell&) const noexcept = default;
};

// The cell lies on the map, is free (or held only by occupants the builder
// may share with), is no ramp, and its terrain is buildable. With
// PlaceAnywhere only the footprint occupancy layer and the terrain count.
bool IsCellBuildable(SimulationWorld& world, PackedCell cell, const EntityDescriptor* builder,
                     const FootprintComponentConfig& config, const SimEntity* ignore);

// PlaceAnywhere, or every footprint cell is on the map, unclaimed by the
// world's placement restriction (unless ignored) and buildable.
bool CanPlaceFootprint(SimulationWorld& world, PackedCell topLeft, const EntityDescriptor* builder,
                       const FootprintComponentConfig& config, const SimEntity* ignore);
// Whether an entity is to leave the world before a placement.
using EntityGone = std::function<bool(const SimEntity&)>;
// The same as if the entities that gone names had left the world already:
// neither their cells nor their footprint entries count (a placement
// checks this before it removes what it replaces).
bool CanPlaceFootprintWithout(SimulationWorld& world, PackedCell topLeft, const EntityDescriptor* builder,
                              const FootprintComponentConfig& config, const EntityGone& gone);

// What the world's placement rules ask: whether structures need a provider
// in range, and whether allied entities count like the owner's own. Each
// holds when the world entity's PlacementRulesConfig sets it or the match's
// placement options (the world entity's DualMatchOption) switch it on.
struct PlacementRuleFlags {
    bool ProviderRequired = false;
    bool AlliesCount = false;
};
PlacementRuleFlags PlacementRuleFlagsOf(const SimulationWorld& world);

// Only where the world's placement rules require providers: the first
// active provider (registry order) of the owner, or of an ally when allies
// count, whose range reaches the footprint's centre; null otherwise.
PlacementProvider* FindProviderInRange(const FootprintComponentConfig& config, SimulationWorld& world,
                                       const ParticipantObject* owner, PackedCell topLeft);

// What placing the footprint shows of the providers: where it needs one in
// range, the range circles of every provider of the world in registry
// order; nothing otherwise.
std::vector<RangeCircle> ProviderRangeVisuals(const FootprintComponentConfig& config, SimulationWorld& world);

// Some entity in the world, of the owner (or an ally, with allies), carries
// a name the requirement lists.
bool AnyQualifyingEntity(std::span<SimEntity* const> entities, const ParticipantObject* owner, bool allies,
                         const AdjacencyRequirementConfig& requirement);

// True without a requirement or while the owner's rule overrides ignore
// it; otherwise a qualifying entity must stand within the requirement's
// distance (in columns and rows) of a footprint cell, and a provider must
// be in range where the rules and the footprint ask for one.
bool MeetsAdjacencyRequirement(const FootprintComponentConfig& config, SimulationWorld& world,
                               const ParticipantObject* owner, const EntityDescriptor* builder, PackedCell topLeft);

// The start cell (when it is buildable), then for each direction (+X, +Y,
// -X, -Y) the cells up to a matching line node that the participant has
// explored within the builder's range, without the node's own cell. A
// buildable cell continues the line, an unexplored one is passed over, and
// an explored one without a matching node ends that direction with nothing.
// Each walk starts over, probing a direction only when it reaches it.
// KeyNotFoundError, when the walk first probes, for a segment type the
// rules do not define.
class SegmentCellSequence {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = PlacementCell;
        using difference_type = std::ptrdiff_t;
        using reference = const PlacementCell&;
        using pointer = const PlacementCell*;

        Iterator() = default;
        const PlacementCell& operator*() const { return current_; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(std::default_sentinel_t) const noexcept { return done_; }

    private:
        friend class SegmentCellSequence;
        explicit Iterator(const SegmentCellSequence* sequence) : sequence_(sequence) { Advance(); }
        void Advance();
        // The reach and partner of the current direction.
        void Probe();

        const SegmentCellSequence* sequence_ = nullptr;
        const EntityDescriptor* segment_ = nullptr;
        const FootprintComponentConfig* segmentConfig_ = nullptr;
        PlacementCell current_;
        SimEntity* partner_ = nullptr;
        int32_t direction_ = -1; // -1: the start cell comes next
        int32_t reach_ = 0;
        int32_t next_ = 1;
        bool probed_ = false;
        bool done_ = false;
    };

    // Every argument must outlive the sequence.
    SegmentCellSequence(SimulationWorld& world, PackedCell start, const EntityDescriptor* builder,
                        const FootprintComponentConfig& config, const ParticipantObject* participant) noexcept
        : world_(&world), start_(start), builder_(builder), config_(&config), participant_(participant) {}

    Iterator begin() const { return Iterator(this); }
    std::default_sentinel_t end() const noexcept { return {}; }

private:
    SimulationWorld* world_;
    PackedCell start_;
    const EntityDescriptor* builder_;
    const FootprintComponentConfig* config_;
    const ParticipantObject* participant_;
};

inline SegmentCellSequence EnumerateSegmentCells(SimulationWorld& world, PackedCell start,
                                                 const EntityDescriptor* builder,
                                                 const FootprintComponentConfig& config,
                                                 const ParticipantObject* participant) {
    return SegmentCellSequence(world, start, builder, config, participant);
}

} // namespace Veltor::Common
