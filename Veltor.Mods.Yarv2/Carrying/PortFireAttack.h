#pragma once

// The attack of a carrier whose passengers fight from inside it. It keeps
// its passengers in the order they came, gives each a firing port by its
// place in that list (the ports are reused in turn when there are more
// passengers than ports; a later passenger moves up when an earlier one
// leaves), and when the carrier fires turns every passenger with an
// enabled armament of the PassengerArmament name toward the target, puts
// it at its port and lets that armament fire, with a muzzle flash at the
// port for armaments that have one.
//
// Each passenger's armaments call this carrier's attack notices through
// raw pointers, so the attack takes them back whenever a passenger leaves
// its list, and from every passenger still listed when the carrier is
// disposed: a passenger handed over to a replacement carrier outlives this
// one, and hears the new carrier's notices once that one announces it.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Mods.Common/Combat/Attacks/MuzzleFlashList.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponent.h"
#include "Veltor.Mods.Common/Interfaces/PassengerInterfaces.h"
#include "Veltor.Mods.Yarv2/Carrying/CarryingNotices.h"
#include "Veltor.Mods.Yarv2/Carrying/PortFireAttackConfig.h"

#include <memory>
#include <vector>

namespace Veltor {
class SpriteAnimation;
}

namespace Veltor::Common {
class AttackNotice;
class FacingMover;
class ModelFrameView;
class SpriteImageSource;
class WeaponMount;
}

namespace Veltor::Yarv2 {

class PortFireAttack final : public Common::TrackingAttackComponent,
                             public CarrierLoadedNotice,
                             public CarrierUnloadedNotice,
                             public Common::PassengerListener,
                             public EntityDisposingListener,
                             public RenderSource {
public:
    struct Passenger {
        std::shared_ptr<SimEntity> Entity;
        Common::FacingMover* Facing;
        Common::PassengerPlacement* Placement;
        Common::SpriteImageSource* Sprites;
    };
    using Muzzle = Common::MuzzleFlashList::Flash;

    PortFireAttack(SimEntity& entity, const PortFireAttackConfig& config);

    const PortFireAttackConfig& PortConfig() const noexcept { return *config_; }
    const std::vector<Passenger>& Passengers() const noexcept { return passengers_; }
    const std::vector<Common::WeaponMount*>& PassengerArmaments() const noexcept { return passengerArmaments_; }
    const std::vector<std::shared_ptr<Muzzle>>& Muzzles() const noexcept { return muzzles_.Flashes(); }

    void AddPassenger(SimEntity& carrier, SimEntity& passenger);
    // Nothing for a passenger that is not in the list.
    void RemovePassenger(const SimEntity& passenger);
    // The carrier's loaded notice and the shared rules' passenger notice
    // (a hold of the shared rules) alike.
    void OnPassengerEntered(SimEntity& carrier, SimEntity& passenger) override { AddPassenger(carrier, passenger); }
    void OnPassengerLeft(SimEntity&, SimEntity& passenger) override { RemovePassenger(passenger); }
    void OnPassengerExited(SimEntity&, SimEntity& passenger) override { RemovePassenger(passenger); }
    // Every passenger still listed is dropped, with this carrier's notices.
    void Disposing(SimEntity& entity) override;

    bool IsPassengerArmament(const Common::WeaponMount& mount) const;
    // The port of the passenger's place in the list; zero for one that is
    // not in it.
    Int3Offset PortOffsetOf(const SimEntity& passenger) const;
    // The body-local offset turned with the carrier into the world.
    Int3Offset WorldPortOffset(SimEntity& carrier, Int3Offset local);

    WeaponsProvider CreateWeaponsProvider(SimEntity& entity) override;
    void FireWeapons(SimEntity& entity, const CommandTarget& target) override;
    void Tick(SimEntity& entity) override;
    RenderableList Renderables(const SimEntity& entity, const WorldDrawView& view) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const Passenger* FindPassenger(const SimEntity& passenger) const;
    // At the port: by the passenger's own placement, else by its mover's.
    static void PlaceAtPort(SimEntity& passenger, Common::PassengerPlacement* placement, Int3Position port);
    void AddMuzzle(SimEntity& carrier, const Passenger& passenger, const Common::WeaponMount& mount, Int3Position at,
                   TurnAngle yaw);

    const PortFireAttackConfig* config_;
    std::vector<Common::AttackNotice*> noticeComponents_;
    Common::ModelFrameView* modelFrame_ = nullptr;
    bool modelFrameFetched_ = false;
    std::vector<Passenger> passengers_;
    std::vector<Common::WeaponMount*> passengerArmaments_;
    Common::MuzzleFlashList muzzles_;
};

} // namespace Veltor::Yarv2
