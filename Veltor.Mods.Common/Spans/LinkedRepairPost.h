#pragma once

// A small structure that belongs to a span: it reports the worst damage of
// its part of the span, repairs the span from its section outwards, and
// passes demolition orders on after a delay.
//
// The post binds to the first span section of the entity its
// ParentEntityInit names at the end of the frame it is built in, becoming
// that section's holder. Until then (or when the parent has no section) it
// is unbound: its queries fail and its orders do nothing.
//
// To the structure repair command the post is a linked structure: the
// worst state of its part of the span, its pending repair waves as the
// repair count, and a repair blocked while it is unbound or its section is
// a chain end. An unbound post reports itself undamaged.

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureLinkComponent.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class EntityInitContext;
class SimEntity;
}

namespace Veltor::Common {

class SpanSection;

class LinkedRepairPost final : public Object, public StructureLinkComponent {
public:
    // Queues the binding for the end of the frame.
    explicit LinkedRepairPost(EntityInitContext& context);

    // The section the post holds, and the last section of its chain on
    // side 0 (the section itself when it has no neighbour there).
    SpanSection* Segment() const noexcept { return segment_; }
    void SetSegment(SpanSection* section) noexcept { segment_ = section; }
    SpanSection* FirstSegment() const noexcept { return firstSegment_; }
    void SetFirstSegment(SpanSection* section) noexcept { firstSegment_ = section; }
    int32_t PendingRepairWaves() const noexcept { return pendingRepairWaves_; }

    // Binds to the parent's first span section (nothing without one).
    void Bind(SimEntity* parent);

    // The worst damage state of the section's part of the span;
    // InvalidOperationError while unbound.
    int32_t DamageState() const;
    bool IsRepairing() const noexcept { return pendingRepairWaves_ > 0; }
    bool CanBeDemolished(SimEntity& entity, SimEntity* saboteur) const;
    // Starts the section's repair waves: one direction for a post that is a
    // chain end of its section, two otherwise.
    void Repair(SimEntity* repairer);
    // After the delay, unless the post's entity is dead or its demolition
    // modifiers cancel it, starts the section's demolition waves.
    void Demolish(SimEntity& entity, SimEntity* saboteur, int32_t delay, DamageKindSet kinds);

    int32_t StructureDamageState() const override;
    int32_t RepairCount() const override { return pendingRepairWaves_; }
    bool StructureBlocksRepair() const override;
    // A repairer that has come in: when the span still takes a repair, the
    // repair starts from the post and the repairer is announced and used up
    // by the order's entry mode; otherwise nothing happens.
    void Repair(SimEntity& structure, SimEntity& repairer, const StructureRepairOrder& order) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SpanSection& RequireSegment() const;

    SimEntity* entity_ = nullptr;
    SpanSection* firstSegment_ = nullptr;
    SpanSection* segment_ = nullptr;
    // Held weakly: the section's entity may leave before the post does.
    std::weak_ptr<SimEntity> segmentEntity_;
    int32_t pendingRepairWaves_ = 0;
};

} // namespace Veltor::Common
