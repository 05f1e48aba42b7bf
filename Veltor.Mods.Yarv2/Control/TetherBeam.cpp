/*
 * Turns attacks of one armament into a tether on the target. Attacking filters the target and
 * links its Tethered component to this entity; Tick then pulls the victim along or lets it go once
 * a condition for holding it fails. The victim is known by a weak reference, the generation it had
 * when caught and a plain pointer to its Tethered, which is used only after HeldVictim has shown
 * that the entity still exists.
 */
#include "Veltor.Mods.Yarv2/Control/TetherBeam.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Yarv2/Control/Tethered.h"

namespace Veltor::Yarv2 {

std::shared_ptr<SimEntity> TetherBeam::Victim() const {
    std::shared_ptr<SimEntity> victim = HeldVictim();
    if (victim == nullptr || victim->Generation() != victimGeneration_) return nullptr;
    return victim;
}

// Ignores the generation on purpose of the callers: LetGo must still reach a victim that has
// changed since the catch, or its tether would not be released.
std::shared_ptr<SimEntity> TetherBeam::HeldVictim() const {
    std::shared_ptr<SimEntity> victim = victim_.lock();
    if (victim == nullptr || victim->Destroyed()) return nullptr;
    return victim;
}

void TetherBeam::OnCreated(SimEntity& entity) {
    ConditionalComponentOf::OnCreated(entity);
    attack_ = entity.GetOrDefault<Common::AttackComponent>();
}

void TetherBeam::Attacking(SimEntity& self, const CommandTarget& target, Common::WeaponMount& mount,
                           const Common::BarrelPose&) {
    OnAttacking(self, target, mount.MountConfig().GroupName);
}

void TetherBeam::OnAttacking(SimEntity& self, const CommandTarget& target, std::string_view armament) {
    if (IsDisabled() || armament != Config().Armament) return;
    // A target that is not an entity, is dead or has no Tethered leaves the present victim on its
    // tether.
    if (target.Kind() != TargetKind::Entity) return;
    SimEntity* entity = target.TargetEntity().get();
    if (entity == nullptr || entity->IsDead()) return;
    Tethered* tether = entity->GetOrDefault<Tethered>();
    if (tether == nullptr) return;
    const std::shared_ptr<SimEntity> held = HeldVictim();
    // A further shot at the same victim skips this, and Attach returns early for the same puller,
    // so continued fire does not drop it and catch it again.
    if (held != nullptr && held.get() != entity) LetGo(true);
    victim_ = entity->shared_from_this();
    victimGeneration_ = entity->Generation();
    victimTether_ = tether;
    // Attach may refuse. The victim is remembered all the same, and the next Tick sees IsTethered
    // false and lets go.
    tether->Attach(*entity, self);
}

void TetherBeam::Tick(SimEntity& self) {
    if (IsDisabled()) {
        LetGo(true);
        return;
    }
    const std::shared_ptr<SimEntity> victim = HeldVictim();
    if (victim == nullptr || victimTether_ == nullptr) {
        victim_.reset();
        victimTether_ = nullptr;
        return;
    }
    // A dead victim is forgotten without a release from here; its Tethered gives the grant back
    // itself when it leaves the world.
    if (victim->IsDead()) {
        victim_.reset();
        victimTether_ = nullptr;
        return;
    }
    // A victim that jumped or changed owner is no longer the one caught: it
    // is let go as at any other end of the tether.
    if (victim->Generation() != victimGeneration_ || !victim->InWorld() || !victimTether_->IsTethered() ||
        attack_ == nullptr || !attack_->IsAttacking()) {
        LetGo(true);
        return;
    }
    victimTether_->Follow(*victim, self);
}

// Forgetting the victim makes a second call do nothing, so removal from the world followed by
// disposal releases once.
void TetherBeam::LetGo(bool drop) {
    const std::shared_ptr<SimEntity> victim = HeldVictim();
    if (victim != nullptr && victimTether_ != nullptr) victimTether_->Release(*victim, drop && !victim->IsDead());
    victim_.reset();
    victimTether_ = nullptr;
}

// Uses Victim, so a victim whose generation changed already counts as 0 before Tick has let it go.
int32_t TetherBeam::TetherSyncValue() const {
    const std::shared_ptr<SimEntity> victim = Victim();
    return victim != nullptr ? static_cast<int32_t>(victim->ID()) : 0;
}

const TypeInfo& TetherBeam::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TetherBeam>("TetherBeam")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<Common::AttackNotice>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<SyncedComponent>()
                                      .Property("TetherSyncValue", &TetherBeam::TetherSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
