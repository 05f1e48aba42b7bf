/*
 * Walks a span outwards from its start cells, sorts its pieces into groups by distance in links,
 * and then repairs or demolishes it one group at a time. The groups hold only cells; a separate
 * map leads from each cell to the piece now standing there, and each tick refreshes that map
 * before any step uses it. Each pass is an index into the groups with a countdown, and an index at
 * or beyond the group count means that no pass runs. The two passes have separate indexes, so
 * starting one does not stop the other.
 */
#include "Veltor.Mods.Common/Spans/SectionRepairSequencer.h"

#include "Veltor.Game/Simulation/Effects/DelayedCallbackEffect.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Spans/ApproachAndConsumeAction.h"
#include "Veltor.Mods.Common/Spans/DemolitionModifiers.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"
#include "Veltor.Mods.Common/Spans/SpanPiece.h"

#include <algorithm>
#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// States are compared as plain numbers, so a higher value must mean worse damage for the maxima
// and thresholds below to hold.
constexpr int32_t IntactGroupState = 1;
constexpr int32_t DownState = 32;

// A null entity gives an empty handle. The members that store the result are weak, so it does not
// keep the entity alive.
std::shared_ptr<SimEntity> ShareEntity(SimEntity* entity) {
    return entity != nullptr ? entity->shared_from_this() : nullptr;
}

} // namespace

// An empty PieceKinds list accepts no piece, which leaves the span without groups.
bool SectionRepairSequencerConfig::IsPieceKind(const std::string& kind) const {
    return std::find(PieceKinds.begin(), PieceKinds.end(), kind) != PieceKinds.end();
}

std::unique_ptr<Object> SectionRepairSequencerConfig::Create(EntityInitContext&) const {
    return std::make_unique<SectionRepairSequencer>(this);
}

const TypeInfo& SectionRepairSequencerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SectionRepairSequencerConfig>("SectionRepairSequencerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("PieceKinds", &SectionRepairSequencerConfig::PieceKinds)
                                      .Field("StartOffsets", &SectionRepairSequencerConfig::StartOffsets)
                                      .Field("RepairInterval", &SectionRepairSequencerConfig::RepairInterval)
                                      .Field("DemolishInterval", &SectionRepairSequencerConfig::DemolishInterval)
                                      .Field("RepairOnlyWhenDown", &SectionRepairSequencerConfig::RepairOnlyWhenDown)
                                      .Creatable();
    return info;
}

SectionRepairSequencer::SectionRepairSequencer(const SectionRepairSequencerConfig* config) : config_(config) {
    if (config == nullptr) throw NullReferenceError("A span repair sequencer needs its configuration.");
}

CellOwnerGrid& SectionRepairSequencer::Grid(const SimEntity& entity) {
    // Looked up on first use and then kept, so later calls skip the search.
    if (grid_ == nullptr) {
        grid_ = CellOwnerGrid::Of(entity.World());
        if (grid_ == nullptr)
            throw InvalidOperationError(
                fmt::format("The span repair sequencer of '{}' needs the world's cell owner grid.",
                            entity.DescriptorNameForMessages()));
    }
    return *grid_;
}

SectionRepairSequencer::KeptPiece SectionRepairSequencer::FindPiece(PackedCell cell) const {
    // Reads grid_ directly because this method is const and cannot fill it in; until Grid() has
    // run, every cell looks empty.
    SimEntity* owner = grid_ != nullptr ? grid_->EntitiesAt(cell) : nullptr;
    SpanPiece* piece = owner != nullptr ? owner->GetOrDefault<SpanPiece>() : nullptr;
    if (piece == nullptr) return {};
    return {piece, owner->weak_from_this()};
}

SpanPiece* SectionRepairSequencer::PieceAt(PackedCell cell) const {
    const KeptPiece* kept = pieces_.Find(cell);
    return kept != nullptr && kept->Alive() ? kept->Piece : nullptr;
}

void SectionRepairSequencer::AddedToWorld(SimEntity& entity) {
    // The task runs later, when the entity may be gone, so the weak handle is checked before the
    // captured this is used.
    std::weak_ptr<SimEntity> self = entity.weak_from_this();
    entity.World().AddFrameEndTask([this, self](SimulationWorld&) {
        if (const auto e = self.lock(); e && !e->Disposed()) BuildGroups(*e);
    });
}

void SectionRepairSequencer::BuildGroups(SimEntity& entity) {
    // Called for its effect: it sets grid_, which FindPiece needs, or throws.
    Grid(entity);
    const PackedCell origin = entity.Location();
    std::vector<PackedCell> frontier;
    for (CellOffset offset : config_->StartOffsets) frontier.push_back(origin + offset);
    OrderedMap<PackedCell, bool> visited;
    while (true) {
        std::vector<KeptPiece> found;
        for (PackedCell cell : frontier) {
            KeptPiece kept = FindPiece(cell);
            // A piece of a foreign kind ends the walk on that side, since its links are never
            // followed.
            if (kept.Piece == nullptr || !config_->IsPieceKind(kept.Piece->Kind())) continue;
            const PackedCell at = kept.Piece->Location();
            // Keyed by the piece's location, not the cell probed: a piece at (10, 5) that owns (9,
            // 5) to (11, 5) can be reached through any of them but joins one group only. This also
            // ends the walk, as pieces link back to their neighbours.
            if (visited.Find(at) != nullptr) continue;
            visited.Add(at, true);
            found.push_back(std::move(kept));
        }
        if (found.empty()) {
            // Both indexes started at 0 while the groups grew, which would read as pending passes;
            // setting them to the count makes both idle.
            repairIndex_ = GroupCount();
            demolishIndex_ = GroupCount();
            return;
        }
        std::vector<PackedCell> group;
        frontier.clear();
        for (const KeptPiece& kept : found) {
            pieces_.Set(kept.Piece->Location(), kept);
            group.push_back(kept.Piece->Location());
        }
        for (const KeptPiece& kept : found)
            for (CellOffset offset : kept.Piece->LinkOffsets()) frontier.push_back(kept.Piece->Location() + offset);
        groups_.push_back(std::move(group));
    }
}

void SectionRepairSequencer::Tick(SimEntity&) {
    departed_.clear();
    // Cells are collected first and changed afterwards, because the map must not be altered while
    // it is being iterated.
    for (const auto& [cell, kept] : pieces_)
        if (!kept.Alive() || !kept.Piece->IsInWorld()) departed_.push_back(cell);
    for (PackedCell cell : departed_) {
        if (KeptPiece next = FindPiece(cell); next.Piece != nullptr)
            pieces_.Set(cell, std::move(next));
        else
            pieces_.Remove(cell);
    }
    // The countdown runs only while a pass is pending. An interval of 30 set by one step brings
    // the next step on the thirtieth tick after it.
    if (repairIndex_ < GroupCount() && --repairCountdown_ < 1) RepairStep();
    if (demolishIndex_ < GroupCount() && --demolishCountdown_ < 1) DemolishStep();
}

int32_t SectionRepairSequencer::GroupState(const std::vector<PackedCell>& group) const {
    // Cells without a living piece add nothing, so a group that has lost all its pieces counts as
    // intact and a repair pass skips it.
    int32_t worst = IntactGroupState;
    for (PackedCell cell : group)
        if (SpanPiece* piece = PieceAt(cell)) worst = std::max(worst, piece->DamageState());
    return worst;
}

int32_t SectionRepairSequencer::CombinedDamageState() const {
    int32_t worst = IntactGroupState;
    for (const auto& [cell, kept] : pieces_)
        if (kept.Alive()) worst = std::max(worst, kept.Piece->DamageState());
    return worst;
}

void SectionRepairSequencer::Start(SimEntity* repairer) {
    // With an interval, the first group is repaired at once and Tick does the rest; with zero or
    // less, the whole span is repaired in this call and no pass becomes pending.
    if (config_->RepairInterval > 0) {
        repairIndex_ = 0;
        repairer_ = ShareEntity(repairer);
        RepairStep();
        return;
    }
    for (const auto& [cell, kept] : pieces_)
        if (kept.Alive()) kept.Piece->Repair(repairer);
}

// The index is not advanced after a repair; only the loop at the next step moves it, once the
// group is whole. With states 1, 8 and 32, the first step skips group 0 and repairs group 1, and
// group 2 waits until group 1 reads 1. The pass ends when the loop runs off the last group.
void SectionRepairSequencer::RepairStep() {
    while (repairIndex_ < GroupCount() && GroupState(groups_[repairIndex_]) <= IntactGroupState) ++repairIndex_;
    if (repairIndex_ < GroupCount()) {
        const auto repairer = repairer_.lock();
        // Copied: a repair may replace pieces, but the groups stay.
        for (PackedCell cell : groups_[repairIndex_])
            if (SpanPiece* piece = PieceAt(cell)) piece->Repair(repairer.get());
    }
    repairCountdown_ = config_->RepairInterval;
}

void SectionRepairSequencer::DemolishStep() {
    while (demolishIndex_ < GroupCount() && GroupState(groups_[demolishIndex_]) >= DownState) ++demolishIndex_;
    if (demolishIndex_ < GroupCount()) {
        const auto attacker = attacker_.lock();
        for (PackedCell cell : groups_[demolishIndex_])
            if (SpanPiece* piece = PieceAt(cell)) piece->Demolish(attacker.get(), kinds_);
    }
    // Moves on whatever the demolition achieved. If the loop has already reached the end, the
    // index finishes one above the group count, so idleness must be tested with < and not with
    // equality.
    ++demolishIndex_;
    demolishCountdown_ = config_->DemolishInterval;
}

void SectionRepairSequencer::ScheduleDemolition(SimEntity& entity, SimEntity* attacker, int32_t delay,
                                                DamageKindSet kinds) {
    std::weak_ptr<SimEntity> self = entity.weak_from_this();
    std::weak_ptr<SimEntity> by = ShareEntity(attacker);
    entity.World().AddEffect(std::make_unique<DelayedCallbackEffect>(delay, [this, self, by, kinds] {
        // The entity is checked before this is used. An attacker that is gone by now becomes null,
        // and the demolition still goes ahead.
        const auto e = self.lock();
        if (!e || e->Disposed() || e->IsDead()) return;
        DemolishNow(*e, by.lock().get(), kinds);
    }));
}

void SectionRepairSequencer::DemolishNow(SimEntity& entity, SimEntity* attacker, DamageKindSet kinds) {
    // Modifiers are read when the delay has run out, so those in force at that moment decide, not
    // those at scheduling.
    if (DemolitionPercent(entity) < 1) return;
    if (config_->DemolishInterval <= 0) {
        for (const auto& [cell, kept] : pieces_)
            if (kept.Alive()) kept.Piece->Demolish(attacker, kinds);
        return;
    }
    // A new demolition restarts a running pass from the first group and replaces its attacker and
    // damage kinds, which are stored for the later steps.
    demolishIndex_ = 0;
    attacker_ = ShareEntity(attacker);
    kinds_ = kinds;
    DemolishStep();
}

void SectionRepairSequencer::Repair(SimEntity&, SimEntity& repairer, const StructureRepairOrder& order) {
    // Checked again on arrival: the span may have been repaired on the way.
    if (CombinedDamageState() == IntactGroupState || RepairPending()) return;
    // Started before the repairer is used up, so the first repair still receives a live entity;
    // later steps may pass null. The early return above leaves the repairer unspent.
    Start(&repairer);
    ApproachAndConsumeAction::AnnounceAndUseUp(repairer, order.EntryMode, order.FirstNotice.value_or(""),
                                               order.SecondNotice.value_or(""));
}

const TypeInfo& SectionRepairSequencer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SectionRepairSequencer>("SectionRepairSequencer")
                                      .Interface<AddedToWorldListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<StructureSegmentComponent>();
    return info;
}

} // namespace Veltor::Common
