/*
 * Lets an entity board a transport and keeps its state in step with being inside. An enter command
 * is offered through a target rule, checked again on receipt and turned into a queued
 * ChainedAction. Room is held through ReserveIn and ReleaseReservation, which keep at most one
 * reservation. The transport callbacks grant and return state flags, and leaving sets a mark that
 * AddedToWorld uses up to cancel the current action. A flag expression can restrict boarding to
 * forced commands.
 */
#include "Veltor.Mods.Common/Transport/Cargo/PassengerComponent.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Components/IdleBehaviourProvider.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Orders/CheckedEntityTargetRule.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/ChainedAction.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerEffectTarget.h"

namespace Veltor::Common {

namespace {

// Runs inside the initialiser list, so config_ is never null and the other methods use it
// unchecked.
const PassengerWeightConfig* Checked(const PassengerWeightConfig* config) {
    if (config == nullptr) throw NullReferenceError("A passenger component needs its configuration.");
    return config;
}

// The live entity an entity command aims at, or null.
SimEntity* EntityTargetOf(const CommandRecord& command) {
    if (command.Target().Kind() != TargetKind::Entity) return nullptr;
    SimEntity* target = command.Target().TargetEntity().get();
    return target != nullptr && !target->Disposed() ? target : nullptr;
}

} // namespace

PassengerComponent::PassengerComponent(const PassengerWeightConfig* config) : config_(Checked(config)) {}

bool PassengerComponent::AcceptsCargoType(const SimEntity& transport) const {
    // Any entity may be pointed at: one without a hold simply refuses.
    const CargoHold* hold = transport.GetOrDefault<CargoHold>();
    if (hold == nullptr || hold->IsDisabled()) return false;
    return hold->Config().AcceptedCargoTypes.contains(config_->CargoKind);
}

// A missing or disabled hold counts as having no room, so callers can pass the lookup result
// straight in.
bool PassengerComponent::HasRoomInHold(const CargoHold* hold) const {
    return hold != nullptr && !hold->IsDisabled() && hold->HasRoomFor(config_->Weight);
}

bool PassengerComponent::HasRoomIn(const SimEntity& transport) const {
    return HasRoomInHold(transport.GetOrDefault<CargoHold>());
}

bool PassengerComponent::CanBoard(const SimEntity& target, const BoardingHost&, int32_t, bool forced) const {
    if (forceOnly_ && !forced) return false;
    return AcceptsCargoType(target) && HasRoomIn(target);
}

// Room is deliberately not part of this test: a full hold of the right kind still qualifies as a
// target, and the rule gets HasRoomIn as a separate predicate. CanBoard demands both.
bool PassengerComponent::CanTarget(const SimEntity& target, int32_t modifiers) const {
    if (forceOnly_ && (modifiers & ForceModifier) == 0) return false;
    return AcceptsCargoType(target);
}

Generator<std::shared_ptr<CommandTargetRule>> PassengerComponent::GetTargetRules(const SimEntity&) {
    // The rule's callbacks capture this component by raw pointer, so the rule must not be used
    // after the component is gone.
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<CheckedEntityTargetRule>(
        std::string(EnterCommand), EnterRulePriority, config_->EnterPointer, config_->EnterBlockedPointer,
        [this](const SimEntity& target, int32_t modifiers) { return CanTarget(target, modifiers); },
        [this](const SimEntity& target) { return HasRoomIn(target); });
    co_yield rule;
}

std::optional<CommandRecord> PassengerComponent::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                              const CommandTarget& target, bool queued) {
    if (rule.CommandName() != EnterCommand) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(EnterCommand), entity.shared_from_this(), target, queued);
}

std::optional<std::string> PassengerComponent::GetCommandFeedback(const SimEntity&,
                                                                  const CommandRecord& command) const {
    if (command.Name() != EnterCommand) return std::nullopt;
    const SimEntity* target = EntityTargetOf(command);
    if (target == nullptr || !HasRoomIn(*target)) return std::nullopt;
    return config_->CommandFeedback;
}

void PassengerComponent::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    // Both handlers see each command, and each returns at once unless the name is its own.
    OnCommand(entity, command);
    OnSecondCommand(entity, command);
}

void PassengerComponent::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != EnterCommand || command.Subject().get() != &entity || !entity.Initialized()) return;
    SimEntity* target = EntityTargetOf(command);
    // Room and cargo type are tested again because the hold may have changed since the command was
    // issued. Nothing is reserved here.
    if (target == nullptr || target == &entity || !HasRoomIn(*target) || !AcceptsCargoType(*target)) return;
    entity.QueueAction(command.Queued(),
                       std::make_shared<ChainedAction>(entity, command.Target(), 1, config_->LineColour));
    IssueCommandFollowUp(entity);
}

void PassengerComponent::OnSecondCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != SecondCommand || command.Subject().get() != &entity || entity.Owner() == nullptr) return;
    SimEntity* target = EntityTargetOf(command);
    // Only a target that appears allied to this entity is affected, and the effect is credited to
    // this entity's owner.
    if (target == nullptr || !AppearsAlliedTo(*target, entity)) return;
    if (auto* effect = target->GetOrDefault<DamageEffectComponent>()) effect->Apply(*target, entity.Owner());
}

bool PassengerComponent::ReserveIn(SimEntity& entity, CargoHold& hold) {
    // Asking again for the same hold succeeds without a second reservation.
    if (reservedHold_ == &hold) return true;
    // The old reservation goes first, so when the new hold refuses, the passenger is left with
    // none rather than with the old one.
    ReleaseReservation(entity);
    if (!hold.ReserveRoom(entity)) return false;
    reservedHold_ = &hold;
    reservedHoldEntity_ = hold.Entity().shared_from_this();
    return true;
}

void PassengerComponent::ReleaseReservation(SimEntity& entity) {
    if (reservedHold_ == nullptr) return;
    CargoHold* hold = reservedHold_;
    // Cleared before Unreserve, so a nested call during it returns at the first test instead of
    // giving the room back twice.
    reservedHold_ = nullptr;
    hold->Unreserve(entity);
    reservedHoldEntity_.reset();
}

void PassengerComponent::OnEnteredTransport(SimEntity& passenger, SimEntity& transport) {
    // The token tests keep a repeated call from granting a flag twice, which would lose the first
    // token.
    if (insideToken_ == NoFlagToken) insideToken_ = passenger.GrantFlag(config_->InsideFlag);
    // The second flag depends on the transport's descriptor name; a transport not listed in
    // TransportTypeFlags grants none.
    if (transportTypeToken_ == NoFlagToken)
        if (const std::string* flag = config_->TransportTypeFlags.Find(transport.DescriptorName()))
            transportTypeToken_ = passenger.GrantFlag(*flag);
    // A passenger with nothing left to do takes up its idle behaviour inside.
    if (!passenger.Initialized() || !passenger.IsIdle()) return;
    if (auto* provider = passenger.GetOrDefault<IdleBehaviourProvider>())
        if (std::shared_ptr<EntityAction> action = provider->IdleAction(passenger))
            passenger.AppendAction(std::move(action));
}

void PassengerComponent::OnLeftTransport(SimEntity& passenger, SimEntity&) {
    // Only a mark is set here, because the passenger may not be in the world yet; AddedToWorld
    // acts on it.
    leftTransport_ = true;
    ConditionalComponent::GiveBackFlag(passenger, insideToken_);
    ConditionalComponent::GiveBackFlag(passenger, transportTypeToken_);
}

void PassengerComponent::LeaveTransport(SimEntity& entity) {
    std::shared_ptr<SimEntity> transport = Transport();
    if (transport == nullptr || transport->IsDead()) return;
    CargoHold* hold = transport->GetOrDefault<CargoHold>();
    // Carries is checked first, so UnloadOne is asked for this passenger only when it is really in
    // the hold.
    if (hold != nullptr && hold->Carries(entity)) hold->UnloadOne(&entity);
}

void PassengerComponent::CancelCurrentActions(SimEntity& entity) { entity.CancelCurrentAction(); }

void PassengerComponent::AddedToWorld(SimEntity& entity) {
    // An entity added to the world without having left a transport keeps its actions. After a
    // transport, the current one, such as idle behaviour begun inside, is cancelled once.
    if (!leftTransport_) return;
    leftTransport_ = false;
    CancelCurrentActions(entity);
}

std::vector<FlagObserver> PassengerComponent::FlagObservers() const {
    if (config_->ForceOnlyExpression == nullptr) return {};
    // This method is const, but the notifier must update forceOnly_ later. Without an expression
    // no observer is registered, and forceOnly_ is not driven by flags.
    auto* self = const_cast<PassengerComponent*>(this);
    auto notifier = std::make_shared<const FlagNotifier>(
        [self](SimEntity& entity, const StateFlagLevels& levels) { self->OnFlagsChanged(entity, levels); });
    return {FlagObserver{std::move(notifier), config_->ForceOnlyExpression->FlagNames()}};
}

void PassengerComponent::OnFlagsChanged(SimEntity&, const StateFlagLevels& levels) {
    forceOnly_ = config_->ForceOnlyExpression != nullptr && config_->ForceOnlyExpression->Evaluate(levels);
}

const TypeInfo& PassengerComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PassengerComponent>("PassengerComponent")
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<FlagObserverSource>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<PassengerObserver>()
                                      .Interface<CarriedPassenger>()
                                      .Interface<Boarder>();
    return info;
}

} // namespace Veltor::Common
