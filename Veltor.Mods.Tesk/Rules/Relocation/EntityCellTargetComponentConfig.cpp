/*
 * Range-checks the settings of an entity's own cell relocation as the rules load, describes them
 * under their setting names, and builds the component that works from them. RuleSetLoaded lets the
 * base finish before it calls CheckRadius, and a value out of range ends loading with an
 * exception. Create hands the component a pointer to this object rather than the separate values.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponentConfig.h"

#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponent.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

// If the base throws, the radius is not looked at. The owner's name is passed on only so that the
// error can tell which entity holds the bad value.
void EntityCellTargetComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    CheckRadius(owner.Name);
}

// Both ends are allowed: 0 and MaximumRangeLimit itself pass, while -1 or one above the limit
// throws.
void EntityCellTargetComponentConfig::CheckRadius(std::string_view ownerName) const {
    // A map's own table may be smaller still; the component keeps its
    // relocations within it.
    if (Radius < 0 || Radius > GridShape::MaximumRangeLimit)
        throw ContentError(fmt::format("The cell relocation of '{}' has a Radius of {}, outside 0..{}.", ownerName,
                                       Radius, GridShape::MaximumRangeLimit));
}

std::unique_ptr<Object> EntityCellTargetComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<EntityCellTargetComponent>(this);
}

const TypeInfo& EntityCellTargetComponentConfig::StaticType() {
    using C = EntityCellTargetComponentConfig;
    // The description is built on the first call and the same one is returned afterwards. A
    // setting added to the class also needs a Field line here to be part of it.
    static const TypeInfo& info = TypeInfo::Describe<C>("EntityCellTargetComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Radius", &C::Radius)
                                      .Field("Sound", &C::Sound)
                                      .Field("UnloadCargo", &C::UnloadCargo)
                                      .Field("RestoreCounters", &C::RestoreCounters)
                                      .Field("RangeCircleVisible", &C::RangeCircleVisible)
                                      .Field("RangeCircleCells", &C::RangeCircleCells)
                                      .Field("RangeCircleColour", &C::RangeCircleColour)
                                      .Field("RangeCircleWidth", &C::RangeCircleWidth)
                                      .Field("RangeCircleBorderColour", &C::RangeCircleBorderColour)
                                      .Field("RangeCircleBorderWidth", &C::RangeCircleBorderWidth)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
