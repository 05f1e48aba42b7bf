#include "Veltor.Mods.Common/AI/BotControllerConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Simulation/EntityInitContext.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/AI/BotController.h"

namespace Veltor::Common {

std::unique_ptr<Object> BotControllerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<BotController>(context.Entity(), *this);
}

const TypeInfo& BotControllerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BotControllerConfig>("BotControllerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("BotType", &BotControllerConfig::BotType, FieldOptions::RequiredField())
                                      .Field("Name", &BotControllerConfig::Name)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
