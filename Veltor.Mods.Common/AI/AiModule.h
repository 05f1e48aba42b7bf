#pragma once

// What the bot controller of a computer participant calls on the AI modules
// of the participant's entity. A module acts on the world only through
// BotController::QueueCommand; nothing it computes may change hashed state.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class BotController;
struct DamageEvent;

class AiModule {
public:
    virtual ~AiModule() = default;
    // Once, when the participant's controller is activated.
    virtual void BotAttached(BotController& bot) = 0;
    // Once per world tick while the module is enabled; the controller tests
    // the enabled state, the tick itself does not.
    virtual void Tick(BotController& bot) = 0;
    // An entity of the participant took damage.
    virtual void OnAttacked(BotController& bot, SimEntity& victim, const DamageEvent& damage) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AiModule>("AiModule");
        return info;
    }
};

} // namespace Veltor::Common
