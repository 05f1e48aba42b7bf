/*
 * Runs a countdown that conceals the entity at 0 and that events push up again. The constructor
 * draws the borrowed look, OnCreated finds the ApparentOwner, and Tick counts down and brings the
 * flag and concealed_ in line with the countdown. Events only raise remaining_, so IsConcealed
 * turns false at once while the flag stays until a later Tick. The appearance override is worked
 * out on each call, from IsConcealed and the ApparentOwner, not from concealed_.
 */
#include "Veltor.Mods.Yarv2/Concealment/Concealment.h"

#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Components/ComponentContainer.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Yarv2/Concealment/ApparentOwner.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

namespace {

// The rule set's kinds named in DisguiseTypes, in the rule set's order.
std::vector<const EntityDescriptor*> NamedDisguiseKinds(const SimulationWorld& world, const ConcealmentConfig& config) {
    std::vector<const EntityDescriptor*> kinds;
    if (config.DisguiseTypes.empty() || world.EntityDescriptors() == nullptr) return kinds;
    std::vector<std::string> wanted;
    // Only the wanted names are lowered, so a descriptor is found only if its own name is in lower
    // case.
    for (const std::string& name : config.DisguiseTypes) wanted.push_back(AsciiLowerCase(name));
    // Walking the rule set rather than the wanted names gives a kind once even if it is listed
    // twice, and drops names the rule set does not have.
    for (const auto& [name, descriptor] : *world.EntityDescriptors())
        if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) kinds.push_back(descriptor.get());
    return kinds;
}

} // namespace

Concealment::Concealment(SimEntity& entity, const ConcealmentConfig& config)
    : ConditionalComponentOf(&config), entity_(&entity), remaining_(config.InitialDelay) {
    SimulationWorld& world = entity.World();
    // The movers are drawn from in place, by index: making many concealed
    // entities then costs no walk over those already there.
    ComponentContainer& movers = world.Components().ContainerFor<Common::EntityMover>();
    // Drawing among movers weighs the kinds by number: with three movers of one kind and one of
    // another, the first kind has three chances in four.
    if (movers.Count() > 0) {
        // The same draw as a random element of the movers' list.
        const std::size_t i = CollectionDetail::RandomIndex(movers.Count(), world.SharedRandom());
        // The descriptor may be null; the return below then leaves the entity without a look, and
        // DisguiseTypes is not tried.
        appearance_ = movers.EntityAt(i).Descriptor();
        return;
    }
    // An empty list draws nothing from the generator.
    const std::vector<const EntityDescriptor*> named = NamedDisguiseKinds(world, config);
    if (!named.empty()) appearance_ = RandomElement(named, world.SharedRandom());
}

// Needs no ApparentOwner component, and may return the real owner if that is the one named;
// IsActive is stricter on both points.
ParticipantObject* Concealment::DisguisedOwner() const {
    if (!IsConcealed()) return nullptr;
    for (ParticipantObject* p : entity_->World().Participants())
        if (p->InternalName() == Config().DisguiseOwner) return p;
    return nullptr;
}

bool Concealment::IsActive() const { return apparent_ != nullptr && apparent_->ShowsAnotherOwner(); }

// While active the result is not null, since ShowsAnotherOwner requires a participant; otherwise
// it is the real owner as it stands.
ParticipantObject* Concealment::ApparentOwner() const {
    return IsActive() ? apparent_->EffectiveOwner() : entity_->Owner();
}

bool Concealment::DeceivesViewer(const ParticipantObject* viewer) const {
    // For an ally EffectiveOwnerFor gives the real owner, so the two are equal and the viewer is
    // not deceived.
    return IsActive() && apparent_->EffectiveOwnerFor(viewer) != entity_->Owner();
}

// Can be null even while active, when the constructor found no look; IsActive alone does not
// promise a descriptor.
const EntityDescriptor* Concealment::ShownDescriptor() const { return IsActive() ? appearance_ : nullptr; }

void Concealment::OnCreated(SimEntity& entity) {
    // Must come before BecomeConcealed, which reaches apparent_ through IsActive; with a null
    // pointer the disguise would not be noted.
    apparent_ = entity.GetOrDefault<Yarv2::ApparentOwner>();
    // True here only with an InitialDelay below 1: the entity then starts out concealed instead of
    // waiting for its first Tick.
    if (IsConcealed()) {
        ObtainFlag(entity, Config().ConcealedFlag, token_);
        BecomeConcealed(entity);
    }
    ConditionalComponentOf::OnCreated(entity);
}

void Concealment::OnEnabled(SimEntity& entity) {
    ConditionalComponentOf::OnEnabled(entity);
    // Sets the countdown outright, where a reveal can only raise it. A pause does neither: Tick
    // just stops counting.
    remaining_ = Config().InitialDelay;
}

void Concealment::Tick(SimEntity& entity) {
    const ConcealmentConfig& c = Config();
    if (!IsDisabled() && !IsPaused()) {
        // With an InitialDelay of 3 the countdown goes 2, 1, 0, and the third running Tick
        // conceals the entity.
        if (remaining_ > 0) --remaining_;
        if (c.RevealsOn(ConcealmentConfig::Move) && entity.Position() != nullptr) {
            const PackedCell cell = entity.Location();
            // lastCell_ starts empty, so the first check counts as a move even for an entity
            // standing still. As this follows the countdown, a RevealDelay of 1 still ends the
            // concealment in this same Tick.
            if (!lastCell_ || *lastCell_ != cell) {
                Reveal();
                lastCell_ = cell;
            }
        }
    }
    if (IsDisabled() || IsPaused() || remaining_ > 0) {
        // The flag is given back once, on the change, not on every Tick spent revealed.
        if (concealed_) {
            GiveBackFlag(entity, token_);
            concealed_ = false;
        }
        return;
    }
    if (concealed_) return;
    if (token_ == NoFlagToken) ObtainFlag(entity, c.ConcealedFlag, token_);
    BecomeConcealed(entity);
}

// Callers obtain the flag first and come here only on the change to concealed, so a disguise is
// noted once per concealment and not once per Tick.
void Concealment::BecomeConcealed(SimEntity& entity) {
    concealed_ = true;
    // Only a look of another owner is a disguise; a plain hide is not.
    if (IsActive()) Common::MatchActivity::Note(entity, Common::MatchActivity::Disguise);
}

void Concealment::Attacking(SimEntity&, const CommandTarget&, Common::WeaponMount&, const Common::BarrelPose&) {
    // A reveal does not shorten a wait: with 40 ticks left and a RevealDelay of 25, 40 remain.
    RevealOnBit(ConcealmentConfig::Attack);
}

void Concealment::OnDamaged(SimEntity& entity, const Common::DamageEvent& event) {
    const int32_t amount = event.Damage.Amount();
    if (amount == 0) return;
    int32_t bit = ConcealmentConfig::Damage;
    // A negative amount is healing: -50 from the entity itself tests SelfHeal, -50 from another or
    // no attacker tests HealedByOther, and 30 tests Damage. An amount of 0 has already returned
    // and reveals nothing.
    if (amount < 0) bit = event.Attacker == &entity ? ConcealmentConfig::SelfHeal : ConcealmentConfig::HealedByOther;
    RevealOnBit(bit);
}

int32_t Concealment::ConcealmentSyncValue() const {
    SyncDigest digest;
    digest.Add(remaining_).Add(concealed_ ? 1 : 0).Add(token_);
    // -1 stands for no cell seen yet, so that state also goes into the digest.
    digest.Add(lastCell_ ? static_cast<int32_t>(lastCell_->Bits()) : -1);
    return digest.Value();
}

const TypeInfo& Concealment::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<Concealment>("Concealment")
                                      .Base<Common::TwoConditionComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<Common::AttackNotice>()
                                      .Interface<Common::DamageListener>()
                                      .Interface<Common::MemberListener>()
                                      .Interface<Common::OwnerOverride>()
                                      .Interface<Common::AppearanceOverride>()
                                      .Interface<SyncedComponent>()
                                      .Property("ConcealmentSyncValue", &Concealment::ConcealmentSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
