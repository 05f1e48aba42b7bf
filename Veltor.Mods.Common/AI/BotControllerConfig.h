#pragma once

// A kind of bot on the participant entity's descriptor: the bot type it
// plays. Several may stand on one descriptor; the first whose type is the
// participant's is the one activated.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class BotControllerConfig final : public ComponentConfig {
public:
    std::string BotType;
    // What the lobby shows as the bot's name; empty: the bot type.
    std::string Name;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
