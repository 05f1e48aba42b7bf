/*
 * Looks up the value of an entity's kind from the configurations on its descriptor, and describes
 * the types that carry it. The three other lookups all end in DescriptorValueIfAny for a
 * descriptor, so the order of precedence is decided in one place. They read the descriptor and not
 * the TypeValueHolder that the configurations create.
 */
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Accounts/TypeValueHolder.h"

namespace Veltor::Common {

int32_t DescriptorValue(const SimEntity& entity) { return DescriptorValue(entity.Descriptor()); }

// No value and a value of 0 become the same here; callers that must tell them apart use
// DescriptorValueIfAny.
int32_t DescriptorValue(const EntityDescriptor* descriptor) { return DescriptorValueIfAny(descriptor).value_or(0); }

std::optional<int32_t> DescriptorValueIfAny(const SimEntity& entity) {
    return DescriptorValueIfAny(entity.Descriptor());
}

std::optional<int32_t> DescriptorValueIfAny(const EntityDescriptor* descriptor) {
    // This also covers an entity without a descriptor, since the entity overloads pass their
    // pointer on unchecked.
    if (descriptor == nullptr) return std::nullopt;
    // The presence of an override decides, not its number: with an override of 0 and a plain value
    // of 500 the answer is 0.
    if (const auto& overrides = descriptor->ConfigsOfType<TypeValueOverrideConfig>(); !overrides.empty())
        return overrides.front()->Value;
    if (const auto& values = descriptor->ConfigsOfType<TypeValueConfig>(); !values.empty())
        return values.front()->Value;
    return std::nullopt;
}

// Shared by both configuration types; the holder is given the number alone and does not know which
// kind it came from.
std::unique_ptr<Object> TypeValueConfigBase::Create(EntityInitContext&) const {
    return std::make_unique<TypeValueHolder>(Value);
}

const TypeInfo& TypeValueConfigBase::StaticType() {
    // Not marked Creatable, unlike the two types derived from it, which inherit the Value field
    // described here.
    static const TypeInfo& info = TypeInfo::Describe<TypeValueConfigBase>("TypeValueConfigBase")
                                      .Base<ComponentConfig>()
                                      .Field("Value", &TypeValueConfigBase::Value);
    return info;
}

const TypeInfo& TypeValueConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TypeValueConfig>("TypeValueConfig").Base<TypeValueConfigBase>().Creatable();
    return info;
}

const TypeInfo& TypeValueOverrideConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TypeValueOverrideConfig>("TypeValueOverrideConfig").Base<TypeValueConfigBase>().Creatable();
    return info;
}

const TypeInfo& TypeValueHolder::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TypeValueHolder>("TypeValueHolder");
    return info;
}

} // namespace Veltor::Common
