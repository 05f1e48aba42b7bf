/*
 * Scores a single entity or frozen image for one consideration. Both raters first filter by
 * relation, visibility and target type and return 0 for what fails, so a caller can add up the
 * results without sorting the candidates beforehand. Metric then chooses the formula for what is
 * left. Nothing is stored between calls.
 */
#include "Veltor.Mods.Common/AI/AreaConsideration.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"
#include "Veltor.Mods.Common/Health/Health.h"

namespace Veltor::Common {

AreaConsideration::AreaConsideration() : TargetTypes(DefaultTargetTypes) {}

int32_t AreaConsideration::RateEntity(const SimEntity* entity, int32_t relation,
                                      const ParticipantObject& participant) const {
    if (entity == nullptr || relation != Relation) return 0;
    if (!entity->IsTargetableBy(&participant) || !entity->IsVisibleTo(&participant)) return 0;
    if (!entity->CollectFromEnabledComponents().Overlaps(TargetTypes)) return 0;
    switch (Metric) {
    case ValueMetric: return DescriptorValue(*entity) * Weight; // wraps
    case HealthMetric: {
        const Health* health = entity->GetOrDefault<Health>();
        // A maximum of 0 would divide by zero: such an entity rates 0.
        if (health == nullptr || health->MaxHitPoints() == 0) return 0;
        // The product is formed in 64 bits and divided last, so Weight 100 at 30 of 40 hit points
        // gives 3000 / 40 = 75. The division drops the fraction: 1 of 300 hit points at that
        // weight rates 0.
        return static_cast<int32_t>(int64_t{Weight} * health->HitPoints() / health->MaxHitPoints());
    }
    default: return Weight;
    }
}

int32_t AreaConsideration::RateImage(const FrozenImage* image, int32_t relation, const ParticipantObject&) const {
    if (image == nullptr || relation != Relation || image->Owner() == nullptr || !image->Shown()) return 0;
    if (!image->TargetTypes().Overlaps(TargetTypes)) return 0;
    // An image can be without an entity. It is not skipped for that: the value metric passes a
    // null descriptor on, and the flat metric still counts the full Weight.
    const EntityDescriptor* descriptor = image->Entity() == nullptr ? nullptr : image->Entity()->Descriptor();
    switch (Metric) {
    case ValueMetric: return DescriptorValue(descriptor) * Weight; // wraps
    case HealthMetric:
        // Frozen images remember no hit points here, so what a health
        // term would read of them is unknown: they count nothing.
        return 0;
    default: return Weight;
    }
}

const TypeInfo& AreaConsideration::StaticType() {
    using C = AreaConsideration;
    static const TypeInfo& info = TypeInfo::Describe<C>("AreaConsideration")
                                      .Field("TargetTypes", &C::TargetTypes)
                                      .Field("Relation", &C::Relation)
                                      .Field("Weight", &C::Weight)
                                      .Field("Metric", &C::Metric)
                                      .Field("Radius", &C::Radius);
    return info;
}

} // namespace Veltor::Common
