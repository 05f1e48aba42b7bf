/*
 * Creates HeldReference components and describes their configuration type.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/HeldReferenceConfig.h"

#include "Veltor.Mods.Yarv2/Lifecycle/HeldReference.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> HeldReferenceConfig::Create(EntityInitContext&) const {
    // The holder keeps a plain pointer to this configuration, which must outlive it unless
    // SetConfig replaces the pointer.
    return std::make_unique<HeldReference>(this);
}

const TypeInfo& HeldReferenceConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<HeldReferenceConfig>("HeldReferenceConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
