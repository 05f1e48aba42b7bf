/*
 * Chooses the controller that plays a computer participant and passes ticks and damage on to its
 * AI modules. AddedToWorld makes the choice and sets participant_, Activate then collects and
 * informs the modules, and Tick, OnDamaged and QueueCommand ask ControlsHere before they act. A
 * controller that was not chosen keeps a null participant_, so ticks and damage do nothing there.
 */
#include "Veltor.Mods.Common/AI/BotController.h"

#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/AI/AiModule.h"
#include "Veltor.Mods.Common/AI/BotControllerConfig.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

BotController::BotController(SimEntity& entity, const BotControllerConfig& config)
    : config_(&config), world_(&entity.World()) {}

ParticipantObject& BotController::Participant() const {
    if (participant_ == nullptr)
        throw NullReferenceError(fmt::format("The bot controller of type '{}' is not active.", config_->BotType));
    return *participant_;
}

void BotController::AddedToWorld(SimEntity& entity) {
    // An owner change takes the entity out of the world and back: the
    // controller is chosen once, when the participant's entity first enters.
    if (asked_) return;
    // Set before the owner is looked at, so an entity that first enters without a bot owner is
    // settled for good as well.
    asked_ = true;
    ParticipantObject* owner = entity.Owner();
    if (owner == nullptr || !owner->IsBot()) return;
    const std::string& type = *owner->BotType();
    const BotController* chosen = nullptr;
    const BotController* first = nullptr;
    std::vector<BotDefinition> kinds;
    // Each controller on the entity runs this same search and compares the outcome with itself, so
    // they agree without shared state. With controllers of types A, B and B and a participant of
    // type B, the second one activates, while the first alone hands over the definitions.
    for (const BotController& c : entity.All<BotController>()) {
        if (first == nullptr) first = &c;
        if (chosen == nullptr && c.config_->BotType == type) chosen = &c;
        kinds.push_back({c.config_->BotType, c.config_->Name.empty() ? c.config_->BotType : c.config_->Name});
    }
    // The participant is named after the kind as the lobby showed it
    // ("Computer 1"), not after its bot type.
    if (first == this) owner->SetBotDefinitions(std::move(kinds));
    if (chosen == this) {
        participant_ = owner;
        Activate(entity);
    } else if (chosen == nullptr && first == this) {
        WriteLogLine(LogChannel, fmt::format("No bot controller of type '{}' for {}.", type, owner->InternalName()));
    }
}

void BotController::Activate(SimEntity& entity) {
    // Two pointers are kept for each module: the interface to call and the component object whose
    // enabled state is tested. The list is complete before the first module is told that the bot
    // is attached.
    for (const std::unique_ptr<Object>& component : entity.Components())
        if (AiModule* module = TypeCast<AiModule>(component.get())) modules_.push_back({module, component.get()});
    for (const Module& m : modules_) m.Calls->BotAttached(*this);
}

bool BotController::ControlsHere() const {
    if (participant_ == nullptr || world_->IsReplay()) return false;
    const WorldCommandManager* manager = world_->CommandManager();
    if (manager == nullptr) return false;
    const std::optional<int32_t> local = manager->LocalClientIndex();
    const SessionInfo* session = manager->Session();
    if (!local.has_value() || session == nullptr) return false;
    const SessionClient* client = session->ClientWithIndex(participant_->ClientIndex());
    // The bot has a client entry of its own, and BotControllerIndex on it names the client that
    // runs it. A bot whose entry says 0 is controlled where the local index is 0 and nowhere else.
    return client != nullptr && client->IsBot() && client->BotControllerIndex == *local;
}

void BotController::QueueCommand(const CommandRecord& command) {
    if (!ControlsHere()) {
        WriteLogLine(LogChannel, fmt::format("The bot of type '{}' is not controlled here; '{}' is dropped.",
                                             config_->BotType, command.Name()));
        return;
    }
    world_->IssueCommand(command);
}

void BotController::Tick(SimEntity&) {
    if (!ControlsHere()) return;
    // The enabled state is read just before each call, so a module that an earlier one disables in
    // this tick is already skipped.
    for (const Module& m : modules_)
        if (IsComponentEnabled(*m.Component)) m.Calls->Tick(*this);
}

void BotController::OnDamaged(SimEntity& entity, const DamageEvent& event) {
    if (!ControlsHere()) return;
    for (const Module& m : modules_)
        if (IsComponentEnabled(*m.Component)) m.Calls->OnAttacked(*this, entity, event);
}

const TypeInfo& BotController::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BotController>("BotController")
                                      .Interface<TickingComponent>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
