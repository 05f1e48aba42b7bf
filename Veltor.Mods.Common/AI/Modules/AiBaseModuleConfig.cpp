/*
 * Sets the starting queue and water types of the base building settings, makes the module that
 * works from them, and describes the settings by name to the type system. Create passes this very
 * object on to the new AiBaseModule, which holds its config by pointer, so the settings are shared
 * and not copied. StaticType ties each name to a member and has to stay in step with the header.
 */
#include "Veltor.Mods.Common/AI/Modules/AiBaseModuleConfig.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/AI/Modules/AiBaseModule.h"

namespace Veltor::Common {

// The defaults are string views while the sets hold std::string, and that conversion is explicit,
// hence the std::string around each. Each inner brace makes a set of exactly one name. The other
// name sets and the maps start empty, and the numbers take their initial values from the header.
AiBaseModuleConfig::AiBaseModuleConfig()
    : BuildQueueTypes({std::string(DefaultBuildQueueType)}), DefenseQueueTypes({std::string(DefaultDefenseQueueType)}),
      WaterTypes({std::string(DefaultWaterType)}) {}

// The module owns no copy of its config, so this object must outlive the modules made here. The
// caller owns the returned module, and its entity comes from the context.
std::unique_ptr<Object> AiBaseModuleConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AiBaseModule>(context.Entity(), *this);
}

const TypeInfo& AiBaseModuleConfig::StaticType() {
    using C = AiBaseModuleConfig;
    // Built on the first call and kept in a function-local static, so later calls return the same
    // description and the set-up runs once even if threads race for it. A member added to the
    // header stays out of the description until it gets a line here.
    static const TypeInfo& info = TypeInfo::Describe<C>("AiBaseModuleConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("AnchorNames", &C::AnchorNames)
                                      .Field("ExtraNames", &C::ExtraNames)
                                      .Field("EconomyNames", &C::EconomyNames)
                                      .Field("PowerNames", &C::PowerNames)
                                      .Field("UnitFactoryNames", &C::UnitFactoryNames)
                                      .Field("FactoryNames", &C::FactoryNames)
                                      .Field("NavalFactoryNames", &C::NavalFactoryNames)
                                      .Field("StorageNames", &C::StorageNames)
                                      .Field("DefenseNames", &C::DefenseNames)
                                      .Field("BuildQueueTypes", &C::BuildQueueTypes)
                                      .Field("DefenseQueueTypes", &C::DefenseQueueTypes)
                                      .Field("WaterTypes", &C::WaterTypes)
                                      .Field("ShareByName", &C::ShareByName)
                                      .Field("CapByName", &C::CapByName)
                                      .Field("EarliestTickByName", &C::EarliestTickByName)
                                      .Field("BaseRingInner", &C::BaseRingInner)
                                      .Field("BaseRingOuter", &C::BaseRingOuter)
                                      .Field("PowerReserveFloor", &C::PowerReserveFloor)
                                      .Field("PowerReserveCeiling", &C::PowerReserveCeiling)
                                      .Field("PowerReserveStep", &C::PowerReserveStep)
                                      .Field("PowerReserveStepSize", &C::PowerReserveStepSize)
                                      .Field("EconomyMinimum", &C::EconomyMinimum)
                                      .Field("EconomyExtra", &C::EconomyExtra)
                                      .Field("IdleWait", &C::IdleWait)
                                      .Field("BusyWait", &C::BusyWait)
                                      .Field("WaitJitter", &C::WaitJitter)
                                      .Field("FailurePause", &C::FailurePause)
                                      .Field("FailureLimit", &C::FailureLimit)
                                      .Field("ResourceCellTries", &C::ResourceCellTries)
                                      .Field("BaseRecheckWait", &C::BaseRecheckWait)
                                      .Field("ForwardDefenseChance", &C::ForwardDefenseChance)
                                      .Field("DefenseRingInner", &C::DefenseRingInner)
                                      .Field("DefenseRingOuter", &C::DefenseRingOuter)
                                      .Field("FactoryCashLevel", &C::FactoryCashLevel)
                                      .Field("RallyRadius", &C::RallyRadius)
                                      .Field("WaterCheckRadius", &C::WaterCheckRadius)
                                      .Field("BuildCashFloor", &C::BuildCashFloor)
                                      .Field("RallyInterval", &C::RallyInterval)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
