#pragma once

// The bot of a computer participant, on the participant's own entity. When
// the entity enters the world, the first controller of the entity whose bot
// type is the participant's is activated (a human participant activates
// none; a bot without a matching controller gets a log line) and tells each
// AI module of the entity that it is attached.
//
// The modules run only where the bot's orders come from: on the client the
// session names as the bot's controller, never in a replay. Other peers and
// replays get the same orders as recorded commands. There, once per world
// tick, the active controller ticks the enabled modules in component order
// and hands them the damage notices of the participant's entities; what they
// queue goes to the world's command manager as it comes.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
class ParticipantObject;
class SimulationWorld;
}

namespace Veltor::Common {

class AiModule;
class BotControllerConfig;

class BotController final : public Object, public TickingComponent, public AddedToWorldListener, public DamageListener {
public:
    // The log line's channel when no controller plays a bot's type.
    static constexpr std::string_view LogChannel = "debug";

    BotController(SimEntity& entity, const BotControllerConfig& config);

    const BotControllerConfig& Config() const noexcept { return *config_; }
    bool IsActive() const noexcept { return participant_ != nullptr; }
    // The participant the bot plays for; NullReferenceError before it is
    // activated.
    ParticipantObject& Participant() const;
    // Whether the modules run on this machine: active, not a replay, and the
    // local client is the one the session names as the bot's controller.
    bool ControlsHere() const;

    // Issues the record on the participant's behalf. Where the bot is not
    // controlled from here the record is dropped with a log line, so that no
    // peer sends orders for a bot it does not control.
    void QueueCommand(const CommandRecord& command);

    void AddedToWorld(SimEntity& entity) override;
    void Tick(SimEntity& entity) override;
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct Module {
        AiModule* Calls;
        const Object* Component;
    };
    void Activate(SimEntity& entity);

    const BotControllerConfig* config_;
    SimulationWorld* world_;
    ParticipantObject* participant_ = nullptr;
    std::vector<Module> modules_;
    bool asked_ = false;
};

} // namespace Veltor::Common
