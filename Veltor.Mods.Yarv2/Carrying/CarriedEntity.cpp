/*
 * Takes the enter command from the offered rule to the queued boarding, and keeps the passenger's
 * half of a reservation and its riding flags in step with the hold. GetTargetRules offers the
 * rule, IssueCommand turns a pick into a record, and OnCommand tests that record before it queues
 * a BoardCarrierAction, which later calls Reserve. On loading, the hold sets the carrier and then
 * calls OnEntered; on unloading it calls OnExited and then clears the carrier. Death and disposal
 * both go through Unreserve.
 */
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntity.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/IdleBehaviourProvider.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Yarv2/Carrying/BoardCarrierAction.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHold.h"
#include "Veltor.Mods.Yarv2/Carrying/EnterTargeter.h"

namespace Veltor::Yarv2 {

namespace {

const CarriedEntityConfig& RequireCarriedConfig(const CarriedEntityConfig* config) {
    if (config == nullptr) throw NullReferenceError("A carried entity needs its configuration.");
    return *config;
}

SimEntity* CarriedEntityTargetOf(const CommandRecord& command) {
    return command.Target().Kind() == TargetKind::Entity ? command.Target().TargetEntity().get() : nullptr;
}

} // namespace

CarriedEntity::CarriedEntity(const CarriedEntityConfig* config) : config_(&RequireCarriedConfig(config)) {}

// Reads the carrier's descriptor and not its live component, so a full or disabled hold still
// accepts the type. Whether there is room now is CanEnter's question.
bool CarriedEntity::IsAcceptedBy(const SimEntity& carrier) const {
    const CarrierHoldConfig* hold =
        carrier.Descriptor() != nullptr ? carrier.Descriptor()->GetConfigOrDefault<CarrierHoldConfig>() : nullptr;
    return hold != nullptr && hold->AcceptedTypes.contains(config_->CarryType);
}

// Room promised by open reservations counts as taken here, since HasRoomFor adds the reserved
// weight.
bool CarriedEntity::CanEnter(const CarrierHold& hold) const {
    return hold.HasRoomFor(config_->Weight) && !hold.IsDisabled() && !hold.IsPaused();
}

bool CarriedEntity::CanEnter(const SimEntity& carrier) const {
    const CarrierHold* hold = carrier.GetOrDefault<CarrierHold>();
    return hold != nullptr && CanEnter(*hold);
}

bool CarriedEntity::CanTargetCarrier(const SimEntity& target, int32_t modifiers) const {
    // The force modifier is tested as a bit, so other modifiers may be held along with it.
    if (requireForce_ && (modifiers & Common::CommandTargetRule::ForceModifier) == 0) return false;
    return IsAcceptedBy(target);
}

bool CarriedEntity::Reserve(SimEntity& entity, CarrierHold& hold) {
    // The same hold again is a success without a second booking, which lets the boarding ask on
    // each tick while it waits for a flying carrier.
    if (reservedHold_ == &hold) return true;
    Unreserve(entity);
    if (!hold.ReserveRoom(entity)) return false;
    reservedHold_ = &hold;
    reservedCarrier_ = hold.Carrier().shared_from_this();
    return true;
}

void CarriedEntity::Unreserve(SimEntity& entity) {
    // A killed passenger may come through here twice, from OnKilled and again from Disposing; the
    // second call finds nothing to give up.
    if (reservedHold_ == nullptr) return;
    CarrierHold* hold = reservedHold_;
    ForgetReservation();
    hold->Unreserve(entity);
}

Generator<std::shared_ptr<Common::CommandTargetRule>> CarriedEntity::GetTargetRules(const SimEntity&) {
    // Both tests capture this component, so the rule must not be used after the component is gone.
    std::shared_ptr<Common::CommandTargetRule> rule = std::make_shared<EnterTargeter<CarrierHoldConfig>>(
        std::string(EnterCommand), EnterPriority,
        [this](const SimEntity& target, int32_t modifiers) { return CanTargetCarrier(target, modifiers); },
        [this](const SimEntity& target) { return CanEnter(target); }, config_->TargetRelationships);
    co_yield rule;
}

std::optional<CommandRecord> CarriedEntity::IssueCommand(SimEntity& entity, const Common::CommandTargetRule& rule,
                                                         const CommandTarget& target, bool queued) {
    if (rule.CommandName() != EnterCommand) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(EnterCommand), entity.shared_from_this(), target, queued);
}

std::optional<std::string> CarriedEntity::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    if (command.Name() != EnterCommand) return std::nullopt;
    const SimEntity* target = CarriedEntityTargetOf(command);
    if (target == nullptr || !CanEnter(*target)) return std::nullopt;
    return config_->EnterVoice;
}

void CarriedEntity::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != EnterCommand || command.Subject().get() != &entity || !entity.Initialized()) return;
    if (command.Target().Kind() == TargetKind::None) return;
    // A target that is not an entity passes untested; the boarding resolves it on the way and ends
    // if no entity comes of it.
    if (SimEntity* target = CarriedEntityTargetOf(command))
        if (target == &entity || !CanEnter(*target) || !IsAcceptedBy(*target)) return;
    entity.QueueAction(command.Queued(), std::make_shared<BoardCarrierAction>(entity, command.Target(),
                                                                              BoardCarrierAction::DefaultLineColour));
    Common::IssueCommandFollowUp(entity);
}

void CarriedEntity::OnEntered(SimEntity& passenger, SimEntity& carrier) {
    // A token already held is kept, so being told twice does not grant the flag twice.
    if (ridingToken_ == NoFlagToken && !config_->RidingFlag.empty())
        ridingToken_ = passenger.GrantFlag(config_->RidingFlag);
    if (typeToken_ == NoFlagToken)
        if (const std::string* flag = config_->CarrierTypeFlags.Find(carrier.DescriptorName()); flag && !flag->empty())
            typeToken_ = passenger.GrantFlag(*flag);
    const std::shared_ptr<EntityAction> current = passenger.CurrentAction();
    if (current == nullptr)
        if (IdleBehaviourProvider* idle = passenger.GetOrDefault<IdleBehaviourProvider>())
            if (std::shared_ptr<EntityAction> action = idle->IdleAction(passenger))
                passenger.AppendAction(std::move(action));
}

// Runs while Carrier() can still answer, as UnloadOne clears the reference after the notices.
void CarriedEntity::OnExited(SimEntity& passenger, SimEntity&) {
    ConditionalComponent::GiveBackFlag(passenger, ridingToken_);
    ConditionalComponent::GiveBackFlag(passenger, typeToken_);
}

void CarriedEntity::OnKilled(SimEntity& entity, const Common::DamageEvent&) { Unreserve(entity); }

void CarriedEntity::Disposing(SimEntity& entity) {
    Unreserve(entity);
    // The lock fails when the passenger is not riding or its carrier is already gone. The task
    // below owns both entities, so neither vanishes before the end of the frame.
    std::shared_ptr<SimEntity> carrier = carrier_.lock();
    if (carrier == nullptr || carrier->IsDead()) return;
    entity.World().AddFrameEndTask([carrier, self = entity.shared_from_this()](SimulationWorld&) {
        // Another unload may have taken the passenger out meanwhile.
        CarrierHold* hold = carrier->GetOrDefault<CarrierHold>();
        if (hold != nullptr && hold->Carries(*self)) hold->UnloadOne(self.get());
    });
}

std::vector<FlagObserver> CarriedEntity::FlagObservers() const {
    // Without an expression no observer is handed out, and requireForce_ keeps its initial false.
    if (config_->RequireForceFlag == nullptr) return {};
    // The observer has to change requireForce_ although this method is const, hence the cast. The
    // callback holds a bare pointer, so the component must outlive the notifier.
    auto* self = const_cast<CarriedEntity*>(this);
    auto notifier = std::make_shared<const FlagNotifier>(
        [self](SimEntity& entity, const StateFlagLevels& levels) { self->OnFlagsChanged(entity, levels); });
    return {FlagObserver{std::move(notifier), config_->RequireForceFlag->FlagNames()}};
}

void CarriedEntity::OnFlagsChanged(SimEntity&, const StateFlagLevels& levels) {
    requireForce_ = config_->RequireForceFlag != nullptr && config_->RequireForceFlag->Evaluate(levels);
}

const TypeInfo& CarriedEntity::StaticType() {
    // The interfaces match the base classes in the header, Object aside; a new listener base
    // belongs in both lists.
    static const TypeInfo& info = TypeInfo::Describe<CarriedEntity>("CarriedEntity")
                                      .Interface<Common::CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<FlagObserverSource>()
                                      .Interface<Common::DeathListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<PassengerEnteredNotice>()
                                      .Interface<PassengerExitedNotice>();
    return info;
}

} // namespace Veltor::Yarv2
