#pragma once

// Runs repairs and demolitions of a span group by group (see
// SectionRepairSequencerConfig). The groups are found once, at the end of
// the frame the control entity enters the world; the pieces are kept by
// their cell and a piece that has left the world is looked up again on the
// next tick (its replacement takes its cell over). A cell nobody owns any
// more drops its entry, so a later pass cannot reach a piece that is gone.
//
// A repair pass stays on a group until the group is whole; a demolition
// pass moves on one group per step and passes over groups that are down.
// The damage state of a group and of the whole span is the worst of its
// pieces.
//
// To the structure repair command the sequencer is a segment: the span's
// worst state, the repair pass's group index as its progress against the
// group count (a pass under way blocks another), and RepairOnlyWhenDown as
// the need for force on a standing span.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureSegmentComponent.h"
#include "Veltor.Mods.Common/Spans/SectionRepairSequencerConfig.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Common {

class CellOwnerGrid;
class SpanPiece;

class SectionRepairSequencer final : public Object,
                                     public AddedToWorldListener,
                                     public TickingComponent,
                                     public StructureSegmentComponent {
public:
    explicit SectionRepairSequencer(const SectionRepairSequencerConfig* config);

    const SectionRepairSequencerConfig& Config() const noexcept { return *config_; }

    // Queues BuildGroups for the end of the frame.
    void AddedToWorld(SimEntity& entity) override;
    // Walks the span from the entity's start cells; InvalidOperationError
    // when the world keeps no CellOwnerGrid.
    void BuildGroups(SimEntity& entity);
    void Tick(SimEntity& entity) override;
    void Start(SimEntity* repairer);
    // After the delay: unless the entity is dead or its damage modifiers
    // (its own, then its owner's) bring 100 below 1, demolishes the span.
    void ScheduleDemolition(SimEntity& entity, SimEntity* attacker, int32_t delay, DamageKindSet kinds);
    void RepairStep();
    void DemolishStep();

    int32_t CombinedDamageState() const;
    bool RepairPending() const noexcept { return repairIndex_ < GroupCount(); }
    bool DemolitionPending() const noexcept { return demolishIndex_ < GroupCount(); }
    const std::vector<std::vector<PackedCell>>& Groups() const noexcept { return groups_; }
    int32_t GroupCount() const noexcept { return static_cast<int32_t>(groups_.size()); }
    // The piece kept for the cell, or null.
    SpanPiece* PieceAt(PackedCell cell) const;
    int32_t RepairIndex() const noexcept { return repairIndex_; }
    int32_t DemolishIndex() const noexcept { return demolishIndex_; }

    int32_t SegmentDamageState() const override { return CombinedDamageState(); }
    int32_t ProgressCount() const override { return repairIndex_; }
    int32_t ConfiguredTotal() const override { return GroupCount(); }
    bool RequiresForce() const override { return config_->RepairOnlyWhenDown; }
    // A repairer that has come in: when the span is damaged and no repair
    // pass runs, a pass starts and the repairer is announced and used up by
    // the order's entry mode; otherwise nothing happens.
    void Repair(SimEntity& segment, SimEntity& repairer, const StructureRepairOrder& order) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    CellOwnerGrid& Grid(const SimEntity& entity);
    int32_t GroupState(const std::vector<PackedCell>& group) const;
    void DemolishNow(SimEntity& entity, SimEntity* attacker, DamageKindSet kinds);

    const SectionRepairSequencerConfig* config_;
    CellOwnerGrid* grid_ = nullptr;
    std::vector<std::vector<PackedCell>> groups_;
    // A piece with its entity, held weakly so that a piece whose entity is
    // gone is never called.
    struct KeptPiece {
        SpanPiece* Piece = nullptr;
        std::weak_ptr<SimEntity> Owner;
        bool Alive() const { return !Owner.expired(); }
    };
    KeptPiece FindPiece(PackedCell cell) const;

    OrderedMap<PackedCell, KeptPiece> pieces_;
    std::vector<PackedCell> departed_;
    // Weak: the repairer or attacker may leave the world while a pass runs.
    std::weak_ptr<SimEntity> repairer_;
    std::weak_ptr<SimEntity> attacker_;
    DamageKindSet kinds_;
    int32_t repairIndex_ = 0;
    int32_t repairCountdown_ = 0;
    int32_t demolishIndex_ = 0;
    int32_t demolishCountdown_ = 0;
};

} // namespace Veltor::Common
