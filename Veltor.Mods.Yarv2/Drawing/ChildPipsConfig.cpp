/*
 * Creates the docked-children pip row from its rules, and describes a type that adds no fields to
 * those of its count-pips base.
 */
#include "Veltor.Mods.Yarv2/Drawing/ChildPipsConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Yarv2/Drawing/ChildPips.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> ChildPipsConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ChildPips>(context.Entity(), *this);
}

const TypeInfo& ChildPipsConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ChildPipsConfig>("ChildPipsConfig").Base<CountPipsConfig>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
