/*
 * Turns a configured name and number into a component and describes both types, so the pair can be
 * set on the configuration and read from the component.
 */
#include "Veltor.Mods.Common/WorldServices/NamedNumber.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> NamedNumberConfig::Create(EntityInitContext&) const {
    // Passes itself as a plain pointer, so the configuration must live longer than the component.
    return std::make_unique<NamedNumber>(this);
}

const TypeInfo& NamedNumberConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NamedNumberConfig>("NamedNumberConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Name", &NamedNumberConfig::Name)
                                      .Field("Number", &NamedNumberConfig::Number)
                                      .Creatable();
    return info;
}

NamedNumber::NamedNumber(const NamedNumberConfig* config) : config_(config) {
    // Refused here because Name() and Number() dereference the pointer without a check of their
    // own.
    if (config == nullptr) throw NullReferenceError("A named number needs its configuration.");
}

const TypeInfo& NamedNumber::StaticType() {
    // Both properties are registered with a getter alone.
    static const TypeInfo& info = TypeInfo::Describe<NamedNumber>("NamedNumber")
                                      .Property("Name", &NamedNumber::Name)
                                      .Property("Number", &NamedNumber::Number);
    return info;
}

} // namespace Veltor::Common
