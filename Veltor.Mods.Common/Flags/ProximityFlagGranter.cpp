/*
 * Grants a flag to entities that come near and takes it back again, using a proximity trigger kept
 * in step with the entity. Switching the component on or off only sets the wanted extent; Tick
 * later passes it to the trigger, whose reports arrive in OnEnter and OnExit. OnEntityAppeared and
 * Recheck cover changes that need no crossing of the edge, such as new relations. On every path
 * grants are made in GrantFrom and given back in RevokeHeld, with grants_ tying the two together
 * by receiver.
 */
#include "Veltor.Mods.Common/Flags/ProximityFlagGranter.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSounds.h"
#include "Veltor.Mods.Common/Movement/Cells/ProximityTriggers.h"

namespace Veltor::Common {

namespace {

void PlaySound(SimEntity& entity, const std::string& sound) {
    if (!sound.empty()) PlayOneOf(entity, {sound});
}

} // namespace

std::unique_ptr<Object> ProximityFlagGranterConfig::Create(EntityInitContext&) const {
    return std::make_unique<ProximityFlagGranter>(*this);
}

const TypeInfo& ProximityFlagGranterConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProximityFlagGranterConfig>("ProximityFlagGranterConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &ProximityFlagGranterConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("EnableSound", &ProximityFlagGranterConfig::EnableSound)
                                      .Field("DisableSound", &ProximityFlagGranterConfig::DisableSound)
                                      .Field("Range", &ProximityFlagGranterConfig::Range)
                                      .Field("VerticalRange", &ProximityFlagGranterConfig::VerticalRange)
                                      .Field("ValidRelations", &ProximityFlagGranterConfig::ValidRelations)
                                      .Field("AffectsSelf", &ProximityFlagGranterConfig::AffectsSelf)
                                      .Creatable();
    return info;
}

// Null when the entity is not known yet, the world has no world entity, or that entity carries no
// ProximityTriggers, so callers test the result.
ProximityTriggers* ProximityFlagGranter::Triggers() const {
    SimEntity* world = entity_ != nullptr ? entity_->World().WorldEntity() : nullptr;
    return world != nullptr ? world->GetOrDefault<ProximityTriggers>() : nullptr;
}

void ProximityFlagGranter::OnCreated(SimEntity& entity) {
    entity_ = &entity;
    ConditionalComponent::OnCreated(entity);
}

void ProximityFlagGranter::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    PlaySound(entity, config_.EnableSound);
    // Only the wish is recorded here. With a Range of 3072, the next Tick finds 0 against 3072 and
    // enlarges the trigger.
    wantedRange_ = config_.Range;
    wantedVerticalRange_ = config_.VerticalRange;
}

void ProximityFlagGranter::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    PlaySound(entity, config_.DisableSound);
    wantedRange_ = 0;
    wantedVerticalRange_ = 0;
}

void ProximityFlagGranter::AddedToWorld(SimEntity& entity) {
    entity_ = &entity;
    triggerPosition_ = entity.CenterPosition();
    ProximityTriggers* triggers = Triggers();
    if (triggers == nullptr) return;
    // The trigger starts with the extent last stored by Tick, which is zero until then. Both
    // callbacks capture this object, so the trigger must be removed before the object goes away.
    triggerId_ = triggers->AddProximityTrigger(
        triggerPosition_, triggerRange_, triggerVerticalRange_, [this](SimEntity& e) { OnEnter(e); },
        [this](SimEntity& e) { OnExit(e); });
}

void ProximityFlagGranter::RemovedFromWorld(SimEntity&) {
    ProximityTriggers* triggers = Triggers();
    if (triggers != nullptr && triggerId_ != -1) triggers->RemoveProximityTrigger(triggerId_);
    // With the id back at -1, Tick no longer updates the removed trigger and a second removal does
    // nothing.
    triggerId_ = -1;
}

void ProximityFlagGranter::Tick(SimEntity& entity) {
    const Int3Position centre = entity.CenterPosition();
    if (centre == triggerPosition_ && triggerRange_ == wantedRange_ && triggerVerticalRange_ == wantedVerticalRange_)
        return;
    // Stored even when there is no trigger to update, so a later AddedToWorld registers with the
    // current extent.
    triggerRange_ = wantedRange_;
    triggerVerticalRange_ = wantedVerticalRange_;
    triggerPosition_ = centre;
    ProximityTriggers* triggers = Triggers();
    if (triggers != nullptr && triggerId_ != -1)
        triggers->UpdateProximityTrigger(triggerId_, triggerPosition_, triggerRange_, triggerVerticalRange_);
}

bool ProximityFlagGranter::AcceptsGranter(const ExternalFlagGranter& granter, const void* source) const {
    return granter.Config().FlagName == config_.FlagName && granter.CanGrantFrom(source);
}

// Every bit of the stance must lie within ValidRelations. With the default 4, an ally gives 4 & ~4
// = 0 and passes, while an enemy gives 1 & ~4 = 1 and fails. A source without an owner allows
// nobody.
bool ProximityFlagGranter::StanceAllowed(const SimEntity& from, const SimEntity& receiver) const {
    if (from.Owner() == nullptr) return false;
    const auto stance = static_cast<int32_t>(from.Owner()->StanceToward(receiver.Owner()));
    return (stance & ~config_.ValidRelations) == 0;
}

// Compares squares in 64 bits: a range of 50000 squares to 2500000000, more than a signed 32-bit
// number can hold. A receiver exactly at Range counts as inside, and the configured Range is used
// whatever size the trigger has at the moment.
bool ProximityFlagGranter::WithinRange(const SimEntity& centre, const SimEntity& receiver) const {
    const Int3Offset offset = receiver.CenterPosition() - centre.CenterPosition();
    const int64_t range = config_.Range;
    return offset.LengthSquared() <= range * range;
}

// Callers first check that the receiver holds no grant, since that is not tested here. The source
// is recorded with the token because RevokeHeld needs both.
void ProximityFlagGranter::GrantFrom(SimEntity& source, SimEntity& receiver) {
    ExternalFlagGranter* granter = AcceptingGranter(receiver, config_.FlagName, &source);
    if (granter == nullptr) return;
    grants_.Add(receiver, &source, granter->Grant(receiver, &source, 0, 0));
}

void ProximityFlagGranter::RevokeHeld(SimEntity& receiver) {
    HeldGrants::Grant grant;
    if (grants_.Take(receiver, grant)) RevokeAtGranters(receiver, grant.Source, grant.Token);
}

void ProximityFlagGranter::OnEnter(SimEntity& receiver) {
    if (entity_ == nullptr || receiver.Destroyed() || entity_->Destroyed()) return;
    if (&receiver == entity_ && !config_.AffectsSelf) return;
    // The receiver may already hold a grant that OnEntityAppeared made before the trigger reported
    // it.
    if (grants_.Holds(receiver) || !StanceAllowed(*entity_, receiver)) return;
    GrantFrom(*entity_, receiver);
}

// Does not ask whether the component is disabled, since the exits from the shrunken trigger are
// what revoke its grants.
void ProximityFlagGranter::OnExit(SimEntity& receiver) {
    if (receiver.Destroyed()) return;
    RevokeHeld(receiver);
}

void ProximityFlagGranter::OnEntityAppeared(SimEntity& reporting, int32_t, SimEntity& receiver) {
    if (receiver.Position() == nullptr || IsDisabled()) return;
    if (!WithinRange(reporting, receiver) || !StanceAllowed(reporting, receiver)) return;
    if (grants_.Holds(receiver)) return;
    GrantFrom(reporting, receiver);
}

void ProximityFlagGranter::Recheck(SimEntity& receiver) {
    if (entity_ == nullptr || receiver.Position() == nullptr || IsDisabled()) return;
    // A receiver out of range is left to OnExit, so a change of relations there neither grants nor
    // revokes.
    if (!WithinRange(*entity_, receiver)) return;
    // The own entity is never a receiver unless the rules say so, whatever
    // relations report.
    const bool allowed = StanceAllowed(*entity_, receiver) && (&receiver != entity_ || config_.AffectsSelf);
    const bool held = grants_.Holds(receiver);
    if (allowed && !held)
        GrantFrom(*entity_, receiver);
    else if (!allowed && held)
        RevokeHeld(receiver);
}

const TypeInfo& ProximityFlagGranter::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProximityFlagGranter>("ProximityFlagGranter")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<EntityAppearedListener>()
                                      .Interface<RelationsChangedListener>();
    return info;
}

} // namespace Veltor::Common
