#pragma once

// A tracking attack component of a carrier that fights with its
// passengers' weapons: the mounts of the passengers that belong to its
// weapon groups are its weapons, and each shot leaves through one of the
// carrier's firing ports, picked at random among those whose arc covers
// the direction to the target. The passenger is turned toward the target
// and placed at the port before its mount fires.
//
// A shot of a mount with a flash sequence plays that sequence of the
// passenger's image once at the port, facing the target, and is drawn with
// the configured palette until it ends.
//
// Passengers are held shared: one that is destroyed without a notice that
// it left is dropped, with its mounts, before the next shot. The carrier's
// attack notices that its passengers' mounts call are taken back from them
// when the carrier goes, so a passenger handed on to a replacement never
// calls into the carrier it left.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Mods.Common/Combat/Attacks/LoopholeAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/MuzzleFlashList.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/Loophole.h"
#include "Veltor.Mods.Common/Interfaces/PassengerInterfaces.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor {
class SpriteAnimation;
}

namespace Veltor::Common {

class AttackNotice;
class ModelFrameView;
class SpriteImageSource;

class LoopholeAttackComponent final : public TrackingAttackComponent,
                                      public PassengerListener,
                                      public EntityDisposingListener,
                                      public RenderSource {
public:
    struct Passenger {
        std::shared_ptr<SimEntity> Entity;
        FacingMover* Facing;
        PassengerPlacement* Placement;
        SpriteImageSource* Sprites;
    };
    using MuzzleFlash = MuzzleFlashList::Flash;

    LoopholeAttackComponent(SimEntity& entity, const LoopholeAttackComponentConfig& config);

    const LoopholeAttackComponentConfig& LoopholeConfig() const noexcept { return *config_; }
    const std::vector<Passenger>& Passengers() const noexcept { return passengers_; }
    const std::vector<WeaponMount*>& PassengerWeapons() const noexcept { return passengerWeapons_; }
    const std::vector<std::shared_ptr<MuzzleFlash>>& MuzzleFlashes() const noexcept { return muzzleFlashes_.Flashes(); }

    void OnPassengerEntered(SimEntity& entity, SimEntity& passenger) override;
    void OnPassengerExited(SimEntity& entity, SimEntity& passenger) override;
    void Disposing(SimEntity& entity) override;
    // A port whose arc covers the world yaw, tried in an order shuffled with
    // the world's shared generator; none when no port covers it.
    std::optional<Loophole> PickLoophole(SimEntity& entity, TurnAngle yaw);
    // The port's place from the entity's centre, in the world.
    Int3Offset LoopholeOffset(SimEntity& entity, const Loophole& loophole);

    WeaponsProvider CreateWeaponsProvider(SimEntity& entity) override;
    void FireWeapons(SimEntity& entity, const CommandTarget& target) override;
    // The tracking tick, then one step of every muzzle flash.
    void Tick(SimEntity& entity) override;
    RenderableList Renderables(const SimEntity& entity, const WorldDrawView& view) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void RemovePassenger(const SimEntity& passenger);
    // Passengers destroyed or disposed without an exit notice.
    void DropDepartedPassengers();
    const Passenger* FindPassenger(const SimEntity& passenger) const;
    void AddMuzzleFlash(SimEntity& entity, const Passenger& passenger, const WeaponMount& mount, Int3Position at,
                        TurnAngle yaw);

    const LoopholeAttackComponentConfig* config_;
    std::vector<AttackNotice*> noticeComponents_;
    ModelFrameView* modelFrameView_ = nullptr;
    bool modelFrameViewFetched_ = false;
    std::vector<WeaponMount*> passengerWeapons_;
    std::vector<Passenger> passengers_;
    MuzzleFlashList muzzleFlashes_;
};

} // namespace Veltor::Common
