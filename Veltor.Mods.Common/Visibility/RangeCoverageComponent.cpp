/*
 * Works out which cells lie in range and pushes the list to every participant through the two
 * hooks a derived class supplies. CheckMoved and CheckRangeChanged compare the present state with
 * the cached one and call Refresh only on a difference, while Reanchor skips the comparison.
 * AddedToWorld has to run first, as it sets the anchor and the cached values that the later checks
 * compare against.
 */
#include "Veltor.Mods.Common/Visibility/RangeCoverageComponent.h"

#include "Veltor.Game/Map/CellsWithinRangeAndHeight.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"

namespace Veltor::Common {

namespace {

void AppendCellsInRange(const GridMap& map, Int3Position position, int32_t min, int32_t max, int32_t heightDelta,
                        std::vector<PackedCell>& out) {
    const int32_t grid = map.GridTypeValue();
    for (MapCoord mc : CellsWithinRangeAndHeight(map, position, min, max, heightDelta)) out.push_back(mc.ToCell(grid));
}

} // namespace

const TypeInfo& RangeCoverageComponentConfig::StaticType() {
    using C = RangeCoverageComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("RangeCoverageComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("MinRange", &C::MinRange)
                                      .Field("Range", &C::Range)
                                      .Field("MaxHeightDelta", &C::MaxHeightDelta)
                                      .Field("MoveThreshold", &C::MoveThreshold)
                                      .Field("Type", &C::RangeType);
    return info;
}

const std::vector<PackedCell>& RangeCoverageComponent::NoCells() {
    static const std::vector<PackedCell> none;
    return none;
}

RangeCoverageComponent::RangeCoverageComponent(const RangeCoverageComponentConfig* config)
    : ConditionalComponentOf(config) {}

// Reads the cached flag rather than IsDisabled(), so the flag must be up to date before cells are
// worked out.
WorldLength RangeCoverageComponent::Range() const { return cachedDisabled_ ? WorldLength(0) : Config().Range; }

PackedCell RangeCoverageComponent::ProjectedCell(const SimEntity& entity) {
    const GridMap* map = entity.World().Map();
    if (map == nullptr) throw NullReferenceError("Range coverage needs the world's map.");
    const Int3Position c = entity.CenterPosition();
    // Height is taken off Y: a centre at (1000, 3000, 512) is looked up at (1000, 2488, 0), so a
    // change of height alone can change the anchor cell.
    return map->CellOfPosition(Int3Position(c.X, c.Y - c.Z, 0));
}

std::vector<PackedCell> RangeCoverageComponent::CoveredCells(const SimEntity& entity) {
    const int32_t min = Config().MinRange.Length;
    const int32_t max = Range().Length;
    // Catches the disabled state too, where Range() is 0 and so not above a minimum of 0.
    if (max <= min) return NoCells();
    const GridMap* map = entity.World().Map();
    if (map == nullptr) throw NullReferenceError("Range coverage needs the world's map.");
    std::vector<PackedCell> cells;
    if (Config().RangeType == 0) {
        std::vector<PackedCell> occupied;
        // An occupier that takes no cells leaves the list empty and so covers nothing; the
        // entity's location is used only when there is no occupier.
        if (const CellOccupier* occupier = entity.GetOrDefault<CellOccupier>())
            for (const auto& [cell, slot] : occupier->CellsTaken()) occupied.push_back(cell);
        else
            occupied.push_back(entity.Location());
        std::vector<PackedCell> found;
        for (PackedCell cell : occupied) {
            found.clear();
            AppendCellsInRange(*map, map->CellCentre(cell), min, max, Config().MaxHeightDelta, found);
            // The set drops cells reached from several occupied cells and orders the rest by their
            // bits. The minimum range holds for each occupied cell on its own, so a cell too near
            // to one can still enter by way of another.
            footprintCells_.insert(found.begin(), found.end());
        }
        cells.assign(footprintCells_.begin(), footprintCells_.end());
        footprintCells_.clear();
        return cells;
    }
    Int3Position position = entity.CenterPosition();
    // A centre at height 1500 that is 500 above the terrain is measured from 1000. Values other
    // than 0 and 2 use the centre as it is.
    if (Config().RangeType == 2) position.Z -= map->HeightAboveTerrain(position);
    AppendCellsInRange(*map, position, min, max, Config().MaxHeightDelta, cells);
    return cells;
}

void RangeCoverageComponent::Refresh(SimEntity& entity) {
    const std::vector<PackedCell> cells = CoveredCells(entity);
    for (ParticipantObject* participant : entity.World().Participants()) {
        RemoveFromParticipant(entity, *participant);
        AddToParticipant(entity, *participant, cells);
    }
}

void RangeCoverageComponent::Anchor(const SimEntity& entity) {
    anchorCell_ = ProjectedCell(entity);
    anchorPosition_ = entity.CenterPosition();
}

void RangeCoverageComponent::AddedToWorld(SimEntity& entity) {
    Anchor(entity);
    cachedDisabled_ = IsDisabled();
    // Must follow the line above, because Range() depends on the flag just stored.
    cachedRange_ = Range();
    const std::vector<PackedCell> cells = CoveredCells(entity);
    for (ParticipantObject* participant : entity.World().Participants()) AddToParticipant(entity, *participant, cells);
}

void RangeCoverageComponent::RemovedFromWorld(SimEntity& entity) {
    for (ParticipantObject* participant : entity.World().Participants()) RemoveFromParticipant(entity, *participant);
}

void RangeCoverageComponent::Tick(SimEntity& entity) { CheckMoved(entity); }

void RangeCoverageComponent::CheckMoved(SimEntity& entity) {
    if (!entity.InWorld()) return;
    const PackedCell cell = ProjectedCell(entity);
    const Int3Position p = entity.CenterPosition();
    const int64_t threshold = Config().MoveThreshold;
    // The distance counts from the last anchor, so small steps add up. With a threshold of 256 the
    // square is 65536: a move of 256 does not count, one of 257 (66049) does. The 64-bit threshold
    // keeps its square from overflowing.
    const bool farMove = threshold >= 1 && SquaredDistance(anchorPosition_, p) > threshold * threshold;
    if (!farMove && cell == anchorCell_) return;
    anchorCell_ = cell;
    anchorPosition_ = p;
    Refresh(entity);
}

void RangeCoverageComponent::CheckRangeChanged(SimEntity& entity) {
    if (!entity.InWorld()) return;
    // Range() still sees the old flag here, so a switch is caught by comparing disabled. Disabling
    // with a range of 5120 and no minimum reads 5120 as before, but the flag differs; once it is
    // stored, Refresh sees a range of 0 and hands over an empty list.
    const WorldLength range = Range();
    const bool disabled = IsDisabled();
    if (range == cachedRange_ && disabled == cachedDisabled_) return;
    cachedRange_ = range;
    cachedDisabled_ = disabled;
    Refresh(entity);
}

// Refreshes without comparing anything, and moves the anchor too so that the next tick does not
// refresh again for the same move.
void RangeCoverageComponent::Reanchor(SimEntity& entity, bool skip) {
    if (skip || !entity.InWorld()) return;
    Anchor(entity);
    Refresh(entity);
}

void RangeCoverageComponent::OnEnabled(SimEntity& entity) {
    ConditionalComponentOf::OnEnabled(entity);
    CheckRangeChanged(entity);
}

void RangeCoverageComponent::OnDisabled(SimEntity& entity) {
    ConditionalComponentOf::OnDisabled(entity);
    CheckRangeChanged(entity);
}

const TypeInfo& RangeCoverageComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RangeCoverageComponent>("RangeCoverageComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
