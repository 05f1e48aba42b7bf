/*
 * Decides whether the repair command may aim at an entity, and with which pointer. Returning false
 * leaves the target to other rules, while returning true with the blocked pointer claims it
 * although StructureRepairCommandComponent will refuse the repair.
 */
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairTargeter.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureLinkComponent.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairCommandComponent.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureSegmentComponent.h"

namespace Veltor::Common {

namespace {

constexpr int32_t StructureRepairTargeterUndamaged = 1;
constexpr int32_t Destroyed = 32;

} // namespace

StructureRepairTargeter::StructureRepairTargeter(const StructureRepairCommandComponentConfig& config)
    : CommandTargetRule(std::string(StructureRepairCommandComponent::Command), RulePriority, config.Cursor, true, true),
      config_(&config) {}

bool StructureRepairTargeter::CanTargetEntity(const SimEntity&, const SimEntity& target, int32_t modifiers,
                                              std::string& pointer) {
    if ((modifiers & ForceAltModifier) != 0) return false;
    const bool forced = (modifiers & ForceModifier) != 0;
    // Leaves the result true and changes only the pointer; paths that return true without it leave
    // the pointer as passed in.
    const auto blocked = [&] {
        pointer = config_->BlockedCursor;
        return true;
    };
    if (const auto* link = target.GetOrDefault<StructureLinkComponent>()) {
        const int32_t state = link->StructureDamageState();
        // Without force only state 32 passes, so state 4 needs force. With force, state 1 is
        // claimed but blocked.
        if (forced) {
            if (state == StructureRepairTargeterUndamaged) return blocked();
        } else if (state != Destroyed) {
            return false;
        }
        if (link->RepairCount() > 0 || link->StructureBlocksRepair()) return blocked();
        return true;
    }
    if (const auto* segment = target.GetOrDefault<StructureSegmentComponent>()) {
        const int32_t state = segment->SegmentDamageState();
        // A segment that does not require force is judged as if forced: state 4 passes unmodified
        // and state 1 shows the blocked pointer.
        if (segment->RequiresForce() && !forced) {
            if (state != Destroyed) return false;
        } else if (state == StructureRepairTargeterUndamaged) {
            return blocked();
        }
        if (segment->ProgressCount() < segment->ConfiguredTotal()) return blocked();
        return true;
    }
    return false;
}

} // namespace Veltor::Common
