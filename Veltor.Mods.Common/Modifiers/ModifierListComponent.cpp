/*
 * Answers a range question from a base range and the percentages of other components on the same
 * entity. OnCreated collects pointers to those components, and GetModifier asks them for their
 * current percentages each time, so a changed percentage counts at the next call without any
 * refresh.
 */
#include "Veltor.Mods.Common/Modifiers/ModifierListComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

namespace Veltor::Common {

std::unique_ptr<Object> ModifierListComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<ModifierListComponent>(this);
}

const TypeInfo& ModifierListComponentConfig::StaticType() {
    using C = ModifierListComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ModifierListComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Kinds", &C::Kinds)
                                      .Field("BaseRange", &C::BaseRange)
                                      .Creatable();
    return info;
}

void ModifierListComponent::OnCreated(SimEntity& entity) {
    // Clearing first keeps a repeated call from listing a modifier twice. The pointers are
    // borrowed, not owned.
    rangeModifiers_.clear();
    for (const RangeModifierSource& modifier : entity.All<RangeModifierSource>()) rangeModifiers_.push_back(&modifier);
    ConditionalComponentOf::OnCreated(entity);
}

int32_t ModifierListComponent::GetModifier() const {
    // A disabled component answers with no range at all, not with the unscaled BaseRange.
    if (IsDisabled()) return 0;
    std::vector<int32_t> percents;
    percents.reserve(rangeModifiers_.size());
    for (const RangeModifierSource* modifier : rangeModifiers_) percents.push_back(modifier->RangePercent());
    // A BaseRange of 5120 with percentages 150 and 50 gives 3840.
    return ApplyPercentModifiers(Config().BaseRange, percents);
}

const TypeInfo& ModifierListComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ModifierListComponent>("ModifierListComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
