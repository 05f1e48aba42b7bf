/*
 * Supplies the defaults of an ammunition gauge body's settings and builds the AmountFrameBody that
 * runs on them.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/AmountFrameBodyConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/AmountFrameBody.h"

namespace Veltor::Common {

AmountFrameBodyConfig::AmountFrameBodyConfig() {
    // Both fields are inherited, so they're set in the constructor body: a member initialiser in
    // this class can't replace a value the base has given them.
    Sequence = DefaultAmountSequence;
    BodyName = DefaultAmountBodyName;
}

std::unique_ptr<Object> AmountFrameBodyConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AmountFrameBody>(context, *this);
}

const TypeInfo& AmountFrameBodyConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AmountFrameBodyConfig>("AmountFrameBodyConfig")
                                      .Base<BodyAnimationConfig>()
                                      .Marker(DependsOnConfig::Of<AmmoPoolConfig>())
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
