/*
 * Offers the bots of a map's rules to the lobby and creates the controller for each configuration.
 * LobbyBots works on descriptors alone, so it needs no world or entity, whereas Create runs while
 * an entity is being built.
 */
#include "Veltor.Mods.Common/AI/BotControllerConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/AI/BotController.h"

#include <algorithm>

namespace Veltor::Common {

std::vector<MapBot> BotControllerConfig::LobbyBots(const MapRules& rules) {
    std::vector<MapBot> bots;
    const ReadOnlyLookup* descriptors = rules.EntityDescriptors();
    const EntityDescriptor* player =
        descriptors != nullptr ? descriptors->TryGetValue(std::string(ParticipantObject::EntityDescriptorName))
                               : nullptr;
    if (player == nullptr) return bots;
    for (const BotControllerConfig* controller : player->ConfigsOfType<BotControllerConfig>()) {
        // The first configuration of a bot type wins. Two of type "rush" named "Rush" and "Fast"
        // give the lobby one entry, "Rush".
        const bool known =
            std::any_of(bots.begin(), bots.end(), [&](const MapBot& bot) { return bot.Type == controller->BotType; });
        if (!known)
            bots.push_back(
                MapBot{controller->BotType, controller->Name.empty() ? controller->BotType : controller->Name});
    }
    return bots;
}

std::unique_ptr<Object> BotControllerConfig::Create(EntityInitContext& context) const {
    // The controller keeps a pointer to this configuration, which therefore has to outlive it.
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
