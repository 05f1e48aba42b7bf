#pragma once

// Takes over the enemies that one of its Armaments hits: the target's
// ControlledEntity switches to this entity's owner and is listed here,
// oldest first, and this entity holds ControllingFlag once per listed
// entity. Allies and targets that are not valid for the owner are left
// alone. The link ends when either side dies, is disabled or changes owner
// by other means; this entity lets every controlled entity go when it is
// killed, disposed of or changes owner itself.
//
// A target without a ControlledEntity is a content mistake that is logged
// once per pair of kinds and skipped, so that a tick never fails on it.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/FlagTokenStack.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Yarv2/Control/ControlSourceConfig.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ControlSource final : public ConditionalComponentOf<ControlSourceConfig, Common::TwoConditionComponent>,
                            public Common::AttackNotice,
                            public Common::DeathListener,
                            public OwnerChangedListener,
                            public EntityDisposingListener,
                            public SyncedComponent {
public:
    explicit ControlSource(const ControlSourceConfig& config) : ConditionalComponentOf(&config) {}

    // The listed entities that still exist, oldest first.
    std::vector<std::shared_ptr<SimEntity>> Controlled() const;
    int32_t ControlledCount() const noexcept { return static_cast<int32_t>(controlled_.size()); }
    const FlagTokenStack& Tokens() const noexcept { return tokens_; }

    void OnAttacking(SimEntity& self, const CommandTarget& target, std::string_view armament);
    // Drops the entity from the list; gives back one flag token when it
    // was listed.
    void OnControlEnded(SimEntity& self, const SimEntity& controlled);
    // Reverts every listed entity that still lives, then forgets them all.
    void ReleaseAll(SimEntity& self);

    void PreparingAttack(SimEntity&, const CommandTarget&, Common::WeaponMount&, const Common::BarrelPose&) override {}
    void Attacking(SimEntity& self, const CommandTarget& target, Common::WeaponMount& mount,
                   const Common::BarrelPose& barrel) override;
    void OnKilled(SimEntity& self, const Common::DamageEvent&) override { ReleaseAll(self); }
    void OwnerChanged(SimEntity& self, ParticipantObject*, ParticipantObject*) override { ReleaseAll(self); }
    void Disposing(SimEntity& self) override { ReleaseAll(self); }

    // The listed entities' IDs and the token count, folded into one value.
    int32_t ControlSyncValue() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::weak_ptr<SimEntity>> controlled_;
    FlagTokenStack tokens_;
};

} // namespace Veltor::Yarv2
