#pragma once

// A kind of bot on the participant entity's descriptor: the bot type it
// plays. Several may stand on one descriptor; the first whose type is the
// participant's is the one activated.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>
#include <vector>

namespace Veltor {
class MapRules;
struct MapBot;
} // namespace Veltor

namespace Veltor::Common {

class BotControllerConfig final : public ComponentConfig {
public:
    std::string BotType;
    // What the lobby shows as the bot's name; empty: the bot type.
    std::string Name;

    // The bots the rules' participant descriptor offers the lobby, one per
    // bot type in the descriptor's order; none for rules without one.
    static std::vector<MapBot> LobbyBots(const MapRules& rules);

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
