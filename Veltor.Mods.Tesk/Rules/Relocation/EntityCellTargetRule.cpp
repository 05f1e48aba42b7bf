/*
 * Decides whether a relocation may be aimed at a cell by comparing squared cell distances, and
 * sets the queued state and pointer along the way.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetRule.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/SquaredCellDistance.h"

#include <string>

namespace Veltor::Tesk {

EntityCellTargetRule::EntityCellTargetRule(int32_t radius)
    : CommandTargetRule(std::string(EntityCellTargetComponent::CommandName), RulePriority,
                        std::string(Common::CommandNames::DefaultPointer), true, true),
      radius_(radius) {}

bool EntityCellTargetRule::CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                                     std::string& pointer) {
    // A target without a cell is refused here, which the dereference in the distance test relies
    // on.
    if (target.Kind() != TargetKind::Terrain || !target.Cell()) return false;
    // Set before the range test, so a terrain cell out of reach also updates the queued state and
    // the pointer.
    SetQueued((modifiers & QueueModifier) != 0);
    pointer = Pointer();
    if (radius_ <= 0) return true;
    // In 64 bits: the radius is checked against the largest search radius on
    // load, yet its square need not fit 32 bits.
    const int64_t reach = static_cast<int64_t>(radius_) * radius_;
    // The edge counts as inside: with a radius of 5, a step of (3, 4) gives 25 <= 25 and passes,
    // while (4, 4) gives 32 and fails.
    return SquaredCellDistance(subject.Location())(*target.Cell()) <= reach;
}

} // namespace Veltor::Tesk
