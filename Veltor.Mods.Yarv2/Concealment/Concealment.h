#pragma once

// Hides its entity after a quiet while: once `remaining` has run down to 0
// (InitialDelay after creation or enabling, RevealDelay after every event
// of RevealOn) the entity is concealed: it holds ConcealedFlag, shows the
// look of Appearance and the DisguiseOwner participant as its owner: the
// rules' appearance override answers so while the entity's ApparentOwner
// shows another owner. Disabled or paused, it is never concealed.
//
// Appearance is drawn once, at construction, from the shared generator:
// among the kinds of the world's entities that can move (one entry per
// mover, in the order of the entity IDs), or, when there are none, among
// the rule set's kinds named in DisguiseTypes. With neither (or a drawn
// mover of no kind) the entity has no appearance to borrow and keeps its
// own look.
//
// Not the shared rules' Concealment, which hides entities from sight.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Flags/EntityPairNotices.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/AppearanceOverride.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Yarv2/Concealment/ConcealmentConfig.h"

#include <cstdint>
#include <optional>

namespace Veltor {
class EntityDescriptor;
class ParticipantObject;
} // namespace Veltor

namespace Veltor::Yarv2 {

class ApparentOwner;

class Concealment final : public ConditionalComponentOf<ConcealmentConfig, Common::TwoConditionComponent>,
                          public TickingComponent,
                          public Common::AttackNotice,
                          public Common::DamageListener,
                          public Common::MemberListener,
                          public Common::AppearanceOverride,
                          public SyncedComponent {
public:
    Concealment(SimEntity& entity, const ConcealmentConfig& config);

    SimEntity& Entity() const noexcept { return *entity_; }
    // Null when nothing offered a look.
    const EntityDescriptor* Appearance() const noexcept { return appearance_; }
    int32_t Remaining() const noexcept { return remaining_; }
    // Whether the flag state is concealed (as of the last tick).
    bool HoldsConcealment() const noexcept { return concealed_; }
    int32_t Token() const noexcept { return token_; }

    // Enabled, not paused and run down.
    bool IsConcealed() const noexcept { return !IsDisabled() && !IsPaused() && remaining_ < 1; }
    // While concealed, the first participant named DisguiseOwner (null when
    // none); null otherwise.
    ParticipantObject* DisguisedOwner() const;

    // The appearance override, through the entity's ApparentOwner: the
    // same for every viewer, as the simulation asks it; drawing also asks
    // DeceivesViewer, false for the real owner's allies.
    bool IsActive() const override;
    ParticipantObject* ApparentOwner() const override;
    bool DeceivesViewer(const ParticipantObject* viewer) const override;
    const EntityDescriptor* ShownDescriptor() const override;

    void Reveal() { RevealFor(Config().RevealDelay); }
    void RevealFor(int32_t ticks) { remaining_ = remaining_ > ticks ? remaining_ : ticks; }

    void Tick(SimEntity& entity) override;
    void PreparingAttack(SimEntity&, const CommandTarget&, Common::WeaponMount&, const Common::BarrelPose&) override {}
    void Attacking(SimEntity&, const CommandTarget&, Common::WeaponMount&, const Common::BarrelPose&) override;
    void OnDamaged(SimEntity& entity, const Common::DamageEvent& event) override;
    void OnMemberAdded(SimEntity&, SimEntity&) override { RevealOnBit(ConcealmentConfig::MemberAdded); }
    void OnMemberRemoved(SimEntity&, SimEntity&) override { RevealOnBit(ConcealmentConfig::MemberRemoved); }
    // Reveal when RevealOn has the event's bit.
    void RevealOnBit(int32_t bit) {
        if (Config().RevealsOn(bit)) Reveal();
    }

    int32_t ConcealmentSyncValue() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;

private:
    void BecomeConcealed(SimEntity& entity);

    SimEntity* entity_;
    const Yarv2::ApparentOwner* apparent_ = nullptr;
    const EntityDescriptor* appearance_ = nullptr;
    int32_t remaining_;
    std::optional<PackedCell> lastCell_;
    bool concealed_ = false;
    int32_t token_ = NoFlagToken;
};

} // namespace Veltor::Yarv2
