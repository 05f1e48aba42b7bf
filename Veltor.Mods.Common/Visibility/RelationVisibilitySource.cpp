/*
 * Narrows a ranged source by stance and scales its range. The modifier sources are gathered once
 * at creation, while their percentages are read at each range computation, so a changed percentage
 * shows at the base class's next update. The stance test sits in the adding step alone; removal is
 * inherited.
 */
#include "Veltor.Mods.Common/Visibility/RelationVisibilitySource.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

namespace Veltor::Common {

RelationVisibilitySource::RelationVisibilitySource(const RelationVisibilitySourceConfig& config)
    : RelationVisibilitySource(config, VisionSourceKind::Conceal) {}

// Keeps the address of the config, not a copy, so the config must outlive the component.
RelationVisibilitySource::RelationVisibilitySource(const RelationVisibilitySourceConfig& config, VisionSourceKind kind)
    : RangedVisibilitySource(config, kind), config_(&config) {}

void RelationVisibilitySource::OnCreated(SimEntity& entity) {
    RangedVisibilitySource::OnCreated(entity);
    // Cleared first so that a repeated creation call does not count a modifier twice.
    rangeModifiers_.clear();
    for (const RangeModifierSource& m : entity.All<RangeModifierSource>()) rangeModifiers_.push_back(&m);
}

bool RelationVisibilitySource::AppliesTo(const SimEntity& entity, const ParticipantObject& participant) const {
    const ParticipantObject* owner = entity.Owner();
    if (owner == nullptr) return false;
    const auto stance = static_cast<int32_t>(owner->StanceToward(&participant));
    // Passes when the stance has no bit outside the mask. With ValidRelations 3, an enemy gives 1
    // & ~3 = 0 and passes, while an ally gives 4 & ~3 = 4 and fails.
    return (stance & ~config_->ValidRelations) == 0;
}

int32_t RelationVisibilitySource::Range() const {
    const int32_t range = RangedVisibilitySource::Range();
    // A range of 0 registers nothing, so it is returned before the modifiers are asked.
    if (range == 0) return 0;
    std::vector<int32_t> percentages;
    percentages.reserve(rangeModifiers_.size());
    for (const RangeModifierSource* m : rangeModifiers_) percentages.push_back(m->RangePercent());
    return ApplyPercentModifiers(range, percentages);
}

void RelationVisibilitySource::AddTo(SimEntity& entity, ParticipantObject& participant,
                                     std::span<const MapCoord> cells) {
    if (AppliesTo(entity, participant)) RangedVisibilitySource::AddTo(entity, participant, cells);
}

const TypeInfo& RelationVisibilitySource::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RelationVisibilitySource>("RelationVisibilitySource").Base<RangedVisibilitySource>();
    return info;
}

} // namespace Veltor::Common
