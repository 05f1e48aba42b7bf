/*
 * Creates the SlotPips of an entity and describes the image, palette, stride and per-state
 * sequences of its row.
 */
#include "Veltor.Mods.Yarv2/Drawing/SlotPipsConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Yarv2/Drawing/SlotPips.h"

namespace Veltor::Yarv2 {

// Only the entity is needed here, since the slot list is looked up later, in SlotPips::OnCreated.
std::unique_ptr<Object> SlotPipsConfig::Create(EntityInitContext& context) const {
    return std::make_unique<SlotPips>(context.Entity(), *this);
}

const TypeInfo& SlotPipsConfig::StaticType() {
    using C = SlotPipsConfig;
    // There is no pip count among the fields, because the number of pips is the number of slots.
    static const TypeInfo& info = TypeInfo::Describe<C>("SlotPipsConfig")
                                      .Base<Common::DecorationComponentConfig>()
                                      .Field("Image", &C::Image)
                                      .Field("FullSequence", &C::FullSequence)
                                      .Field("OutSequence", &C::OutSequence)
                                      .Field("EmptySequence", &C::EmptySequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("PipStride", &C::PipStride)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
