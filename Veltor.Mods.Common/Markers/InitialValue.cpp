/*
 * Turns a configured number into a creation value and, when the entity is made, picks between a
 * supplied creation value and the configured one. The choice is made once in Create, and the
 * component keeps the result.
 */
#include "Veltor.Mods.Common/Markers/InitialValue.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Data/IntegerInit.h"

namespace Veltor::Common {

Generator<std::shared_ptr<const EntityInit>> InitialValueConfig::InitialValues() const {
    std::shared_ptr<const EntityInit> init = std::make_shared<IntegerInit>(*this, Value);
    co_yield init;
}

std::unique_ptr<Object> InitialValueConfig::Create(EntityInitContext& context) const {
    const IntegerInit* init = context.GetOrDefault<IntegerInit>(this);
    // Presence decides, not the number: with Value 3, a supplied init of 0 gives 0, and only a
    // missing init gives 3.
    return std::make_unique<InitialValue>(*this, init != nullptr ? init->Value() : Value);
}

const TypeInfo& InitialValueConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<InitialValueConfig>("InitialValueConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Value", &InitialValueConfig::Value)
                                      .Creatable();
    return info;
}

const TypeInfo& InitialValue::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<InitialValue>("InitialValue");
    return info;
}

} // namespace Veltor::Common
