/*
 * Makes a new ScenarioManager on each call; the component overload ignores its context and hands
 * the manager on as an Object, since construction needs nothing from the entity.
 */
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioManagerConfig.h"

#include "Veltor.Mods.Yarv2/Scenarios/ScenarioManager.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> ScenarioManagerConfig::Create(EntityInitContext&) const { return Create(); }

std::unique_ptr<ScenarioManager> ScenarioManagerConfig::Create() const { return std::make_unique<ScenarioManager>(); }

const TypeInfo& ScenarioManagerConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ScenarioManagerConfig>("ScenarioManagerConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
