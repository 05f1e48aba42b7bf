/*
 * Decides where structures may be placed: cell by cell for a footprint, by distance to providers
 * and neighbours, and along straight lines of segments. The single-cell test underlies both the
 * footprint test and the line sequence. The adjacency test stands apart and does not ask whether
 * the cells are buildable, so a caller that needs both answers must ask for both. The functions
 * read the world's state afresh on each call; progress is kept in the segment iterator alone.
 */
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Footprints/CellSharer.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Footprints/LinePiece.h"
#include "Veltor.Mods.Common/MatchOptions/DualMatchOption.h"
#include "Veltor.Mods.Common/Placement/NamedComponent.h"
#include "Veltor.Mods.Common/Placement/PlacementProvider.h"
#include "Veltor.Mods.Common/Placement/PlacementRestriction.h"
#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"
#include "Veltor.Mods.Common/Placement/RuleOverrides.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

const GridMap& PlacementChecksMapOf(const SimulationWorld& world) {
    if (world.Map() == nullptr) throw NullReferenceError("Placement needs a world with a map.");
    return *world.Map();
}

const FootprintOccupancyLayer* LayerOf(const SimulationWorld& world) {
    SimEntity* worldEntity = world.WorldEntity();
    return worldEntity != nullptr ? worldEntity->GetOrDefault<FootprintOccupancyLayer>() : nullptr;
}

const PlacementRulesConfig* RulesOf(const SimulationWorld& world) {
    SimEntity* worldEntity = world.WorldEntity();
    return worldEntity != nullptr ? FindConfig<PlacementRulesConfig>(*worldEntity) : nullptr;
}

std::vector<SimEntity*> OccupantsAt(const SimulationWorld& world, PackedCell cell) {
    const CellIndexService* index = world.CellIndex();
    return index != nullptr ? index->EntitiesAt(cell) : std::vector<SimEntity*>();
}

template <class A, class B>
bool Overlap(const A& a, const B& b) {
    for (const auto& name : a)
        if (b.contains(name)) return true;
    return false;
}

bool IsOwnOrAllied(const SimEntity& entity, const ParticipantObject* owner, bool allies) {
    // Pointer equality also matches two null owners, so ownerless entities count as own for a null
    // owner.
    if (entity.Owner() == owner) return true;
    // The stance asked is that of the entity's owner toward the placing side, not the reverse.
    return allies && entity.Owner() != nullptr && entity.Owner()->StanceToward(owner) == ParticipantRelation::Ally;
}

// Missing data counts as explored: without a participant, its entity or a layer there is nothing
// to hide the cell.
bool HasExplored(const ParticipantObject* participant, PackedCell cell) {
    if (participant == nullptr || participant->ParticipantEntity() == nullptr) return true;
    const VisibilityLayer* layer = participant->ParticipantEntity()->GetOrDefault<VisibilityLayer>();
    return layer == nullptr || layer->IsExplored(cell);
}

std::string TerrainNameOf(const GridMap& map, PackedCell cell) {
    if (map.Rules() == nullptr) return {};
    return std::string(map.Rules()->TileSet().TerrainTypeName(map.TerrainTypeIndexOfCell(cell)));
}

// This order, +X, +Y, -X, -Y, is also the order in which the segment iterator yields its lines.
constexpr std::array<CellOffset, 4> ProbeDirections{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

// The first entity at the cell with a line node of a kind the builder
// takes that accepts lines in the direction.
SimEntity* FindConnector(const SimulationWorld& world, PackedCell cell, const std::set<std::string>& nodeTypes,
                         CellOffset direction) {
    for (SimEntity* e : OccupantsAt(world, cell))
        for (const LineNode& node : e->All<LineNode>()) {
            // The direction is the one walked from the start, so a probe going (1, 0) needs a node
            // that lists (1, 0), not (-1, 0).
            const SegmentNode& n = node.Config();
            if (Overlap(n.NodeTypes, nodeTypes) && std::find(n.ConnectionOffsets.begin(), n.ConnectionOffsets.end(),
                                                             direction) != n.ConnectionOffsets.end())
                return e;
        }
    return nullptr;
}

// Whether the footprint layer lists an entity at the cell that is not gone.
bool FootprintHeld(const FootprintOccupancyLayer* layer, PackedCell cell, const EntityGone& gone) {
    if (layer == nullptr) return false;
    // With no predicate the layer's own answer is enough; with one, each listed entity must be
    // judged, as the cell is free once all of them are gone.
    if (!gone) return layer->IsOccupied(cell);
    for (SimEntity* e : layer->EntitiesAt(cell))
        if (e != nullptr && !gone(*e)) return true;
    return false;
}

bool IsCellBuildableWithout(SimulationWorld& world, PackedCell cell, const EntityDescriptor* builder,
                            const FootprintComponentConfig& config, const SimEntity* ignore, const EntityGone& gone) {
    const GridMap& map = PlacementChecksMapOf(world);
    if (!map.Contains(cell)) return false;
    const FootprintOccupancyLayer* layer = LayerOf(world);
    // This mode asks the footprint layer alone about occupancy, so the cell index and sharing play
    // no part. Ramps and terrain are still tested below.
    if (config.PlaceAnywhere) {
        if (FootprintHeld(layer, cell, gone)) return false;
    } else {
        const std::vector<CellSharingConfig*>* sharing =
            builder != nullptr ? &builder->ConfigsOfType<CellSharingConfig>() : nullptr;
        const bool mayShare = sharing != nullptr && !sharing->empty();
        std::optional<std::set<std::string>> names;
        bool othersPresent = false;
        for (SimEntity* e : OccupantsAt(world, cell)) {
            if (e == ignore || (gone && gone(*e))) continue;
            // A builder without sharing configs fails at the first remaining occupant.
            if (!mayShare) return false;
            othersPresent = true;
            for (const CellSharer& sharer : e->All<CellSharer>()) {
                if (sharer.IsDisabled()) continue;
                if (!names) names.emplace();
                names->insert(sharer.SharingName());
            }
        }
        const bool occupied = FootprintHeld(layer, cell, gone);
        // A taken cell needs one sharing name in common: with enabled sharers "a" and "b" present,
        // a builder config listing just "b" passes. Occupants without a sharer do not spoil the
        // match.
        if (othersPresent || occupied) {
            if (!names) return false;
            bool shares = false;
            // Names are collected past the mayShare test, so sharing is non-null and not empty
            // here.
            for (const CellSharingConfig* c : *sharing)
                if (Overlap(c->SharingNames, *names)) {
                    shares = true;
                    break;
                }
            if (!shares) return false;
        }
    }
    if (map.Ramps()[cell] != 0) return false;
    return config.BuildableTerrain.contains(TerrainNameOf(map, cell));
}

bool FootprintFits(SimulationWorld& world, PackedCell topLeft, const EntityDescriptor* builder,
                   const FootprintComponentConfig& config, const SimEntity* ignore, const EntityGone& gone) {
    // Returns before the map is asked for: with PlaceAnywhere no cell of the footprint is tested
    // here.
    if (config.PlaceAnywhere) return true;
    const GridMap& map = PlacementChecksMapOf(world);
    SimEntity* worldEntity = world.WorldEntity();
    const PlacementRestriction* restriction =
        worldEntity != nullptr ? worldEntity->GetOrDefault<PlacementRestriction>() : nullptr;
    for (PackedCell c : EnumerateFootprintCells(config, topLeft)) {
        if (!map.Contains(c)) return false;
        if (!config.IgnorePlacementRestrictions && restriction != nullptr && restriction->ClaimantAt(c) != nullptr)
            return false;
        if (!IsCellBuildableWithout(world, c, builder, config, ignore, gone)) return false;
    }
    return true;
}

} // namespace

bool IsCellBuildable(SimulationWorld& world, PackedCell cell, const EntityDescriptor* builder,
                     const FootprintComponentConfig& config, const SimEntity* ignore) {
    return IsCellBuildableWithout(world, cell, builder, config, ignore, {});
}

bool CanPlaceFootprint(SimulationWorld& world, PackedCell topLeft, const EntityDescriptor* builder,
                       const FootprintComponentConfig& config, const SimEntity* ignore) {
    return FootprintFits(world, topLeft, builder, config, ignore, {});
}

bool CanPlaceFootprintWithout(SimulationWorld& world, PackedCell topLeft, const EntityDescriptor* builder,
                              const FootprintComponentConfig& config, const EntityGone& gone) {
    return FootprintFits(world, topLeft, builder, config, nullptr, gone);
}

PlacementRuleFlags PlacementRuleFlagsOf(const SimulationWorld& world) {
    const PlacementRulesConfig* rules = RulesOf(world);
    PlacementRuleFlags flags;
    // Each flag is the OR of the configured rule and a match option, so the option can switch a
    // rule on but not off.
    flags.ProviderRequired = (rules != nullptr && rules->ProviderRequired) || DualMatchOption::ValueBOf(world);
    flags.AlliesCount = (rules != nullptr && rules->AlliedProvidersCount) || DualMatchOption::ValueAOf(world);
    return flags;
}

PlacementProvider* FindProviderInRange(const FootprintComponentConfig& config, SimulationWorld& world,
                                       const ParticipantObject* owner, PackedCell topLeft) {
    const PlacementRuleFlags rules = PlacementRuleFlagsOf(world);
    // Null here means that no provider is needed, yet it is also the result when none is found;
    // callers must check ProviderRequired themselves, as MeetsAdjacencyRequirement does.
    if (!rules.ProviderRequired) return nullptr;
    const Int3Position centre = PlacementChecksMapOf(world).CellCentre(topLeft) + FootprintCentreOffset(config, world);
    for (EntityComponentPair<PlacementProvider> pair : world.Components().All<PlacementProvider>()) {
        if (!IsOwnOrAllied(*pair.Entity, owner, rules.AlliesCount)) continue;
        if (!pair.Component->IsActive()) continue;
        // Range is measured from the provider's centre to the planned footprint's centre, not to
        // its top-left cell.
        if (CommandTarget::Position(pair.Entity->CenterPosition())
                .IsInRange(centre, pair.Component->ProviderConfig().Range))
            return pair.Component;
    }
    return nullptr;
}

// Owner, activity and the world's provider rule are not considered; the config's flag alone
// decides whether circles are gathered.
std::vector<RangeCircle> ProviderRangeVisuals(const FootprintComponentConfig& config, SimulationWorld& world) {
    std::vector<RangeCircle> circles;
    if (!config.RequiresProviderInRange) return circles;
    for (EntityComponentPair<PlacementProvider> pair : world.Components().All<PlacementProvider>())
        for (const RangeCircle& c : pair.Component->RangeVisuals()) circles.push_back(c);
    return circles;
}

bool AnyQualifyingEntity(std::span<SimEntity* const> entities, const ParticipantObject* owner, bool allies,
                         const AdjacencyRequirementConfig& requirement) {
    for (SimEntity* e : entities) {
        if (!e->InWorld()) continue;
        if (!IsOwnOrAllied(*e, owner, allies)) continue;
        for (const NamedComponent& named : e->All<NamedComponent>())
            if (requirement.QualifyingNames.contains(named.ProvidedName())) return true;
    }
    return false;
}

bool MeetsAdjacencyRequirement(const FootprintComponentConfig& config, SimulationWorld& world,
                               const ParticipantObject* owner, const EntityDescriptor* builder, PackedCell topLeft) {
    const AdjacencyRequirementConfig* requirement =
        builder != nullptr ? builder->GetConfigOrDefault<AdjacencyRequirementConfig>() : nullptr;
    if (requirement == nullptr) return true;
    // The override returns ahead of the provider test, so it lifts that demand as well as
    // adjacency.
    if (owner != nullptr && owner->ParticipantEntity() != nullptr)
        if (const RuleOverrides* overrides = owner->ParticipantEntity()->GetOrDefault<RuleOverrides>())
            if (overrides->Enabled && overrides->IgnoreAdjacency) return true;
    const PlacementRuleFlags rules = PlacementRuleFlagsOf(world);
    if (rules.ProviderRequired && config.RequiresProviderInRange &&
        FindProviderInRange(config, world, owner, topLeft) == nullptr)
        return false;

    const GridMap& map = PlacementChecksMapOf(world);
    const int32_t d = requirement->Distance;
    // With topLeft (10, 10), a 2 x 3 pattern and d = 2, low is (8, 8) and high is (14, 15) before
    // clamping. High is exclusive, so x runs from 8 to 13 and y from 8 to 14, two cells beyond the
    // pattern on each side.
    const PackedCell low = map.ClampCell(topLeft + CellOffset(-d, -d));
    const PackedCell high = map.ClampCell(topLeft + config.PatternSize + CellOffset(d, d));
    const bool allies = rules.AlliesCount;
    const FootprintOccupancyLayer* layer = LayerOf(world);
    const std::vector<PackedCell> footprint = EnumerateFootprintCells(config, topLeft).ToVector();
    for (int32_t y = low.Y(); y < high.Y(); ++y)
        for (int32_t x = low.X(); x < high.X(); ++x) {
            const PackedCell cell(x, y, 0);
            bool qualifies = AnyQualifyingEntity(OccupantsAt(world, cell), owner, allies, *requirement);
            // The footprint layer is a second source, asked when the cell index gave no match.
            if (!qualifies && layer != nullptr)
                qualifies = AnyQualifyingEntity(layer->EntitiesListedAt(cell), owner, allies, *requirement);
            // The scanned box is a coarse bound; the distance that counts is the one to the
            // footprint's actual cells.
            if (qualifies && IsNearFootprint(footprint, cell, d)) return true;
        }
    return false;
}

// Moves to the next cell to yield: the start cell first, then the cells of each direction in turn.
// A negative direction_ marks the start as not yet tried. A blocked start is passed over, and the
// lines from it are still probed.
void SegmentCellSequence::Iterator::Advance() {
    const SegmentCellSequence& s = *sequence_;
    if (direction_ < 0) {
        direction_ = 0;
        if (IsCellBuildable(*s.world_, s.start_, s.builder_, *s.config_, nullptr)) {
            current_ = {s.start_, nullptr};
            return;
        }
    }
    // Without a segment builder the sequence ends after the start cell; Probe counts on this
    // config being there.
    const SegmentBuilderConfig* line =
        s.builder_ != nullptr ? s.builder_->GetConfigOrDefault<SegmentBuilderConfig>() : nullptr;
    while (line != nullptr && direction_ < static_cast<int32_t>(ProbeDirections.size())) {
        if (!probed_) Probe();
        // The cell at reach_ holds the connector and is excluded: a connector 4 cells away yields
        // cells 1, 2 and 3, and a reach_ of 1 yields none.
        if (next_ < reach_) {
            current_ = {s.start_ + next_ * ProbeDirections[static_cast<std::size_t>(direction_)], partner_};
            ++next_;
            return;
        }
        ++direction_;
        probed_ = false;
    }
    done_ = true;
}

void SegmentCellSequence::Iterator::Probe() {
    const SegmentCellSequence& s = *sequence_;
    const SegmentBuilderConfig& line = s.builder_->GetConfig<SegmentBuilderConfig>();
    // The segment is resolved once per iterator, on its first probe, and is the builder itself
    // unless the config names a type. An unknown name therefore throws while iterating.
    if (segment_ == nullptr) {
        segment_ = s.builder_;
        segmentConfig_ = s.config_;
        if (!line.SegmentType.empty()) {
            const ReadOnlyLookup* descriptors = s.world_->EntityDescriptors();
            const EntityDescriptor* named =
                descriptors != nullptr ? descriptors->TryGetValue(line.SegmentType) : nullptr;
            if (named == nullptr)
                throw KeyNotFoundError(fmt::format("The rules define no segment type '{}'.", line.SegmentType));
            segment_ = named;
            segmentConfig_ = &named->GetConfig<FootprintComponentConfig>();
        }
    }
    const CellOffset direction = ProbeDirections[static_cast<std::size_t>(direction_)];
    probed_ = true;
    next_ = 1;
    reach_ = 0;
    partner_ = nullptr;
    // MaximumRange is exclusive: a value of 5 tries distances 1 to 4. A non-zero reach_ ends the
    // walk.
    for (int32_t i = 1; i < line.MaximumRange && reach_ == 0; ++i) {
        const PackedCell c = s.start_ + i * direction;
        if (IsCellBuildable(*s.world_, c, segment_, *segmentConfig_, nullptr)) continue;
        // A blocked cell the participant has not explored is treated as open, so the line does not
        // give away what stands there.
        if (!HasExplored(s.participant_, c)) continue;
        partner_ = FindConnector(*s.world_, c, line.NodeTypes, direction);
        // Here -1 stands for a blocker that is no matching connector; if the loop runs out, reach_
        // stays 0. Either way the direction yields no cells.
        reach_ = partner_ != nullptr ? i : -1;
    }
}

} // namespace Veltor::Common
