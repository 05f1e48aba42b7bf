/*
 * Describes the starting-variant value to the type system and supplies its empty instance.
 */
#include "Veltor.Mods.Common/Flags/VariantFlagValue.h"

namespace Veltor::Common {

// Uses new directly because make_unique cannot reach the private default constructor.
std::unique_ptr<Object> VariantFlagValue::CreateEmpty() { return std::unique_ptr<Object>(new VariantFlagValue()); }

const TypeInfo& VariantFlagValue::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<VariantFlagValue>("VariantFlagValue")
                                      .Base<ValueInit<std::string>>()
                                      .Factory(&VariantFlagValue::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
