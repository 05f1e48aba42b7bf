/*
 * Lets a carrier fire the weapons of the passengers inside it. Entering and leaving notices keep
 * two lists in step: the passengers, whose order decides their ports, and those of their weapon
 * mounts that may fire from inside. The base attack reads the mounts through a provider, and
 * FireWeapons walks them, turning and placing each passenger before its shot. The carrier's attack
 * notices are gathered at creation, handed to each mount on entry and taken back on exit or
 * disposal. The passenger list holds shared pointers, while mounts and notices are raw pointers
 * that must be removed before their targets die.
 */
#include "Veltor.Mods.Yarv2/Carrying/PortFireAttack.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Interfaces/PassengerInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/SpriteImageSource.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"

#include <algorithm>

namespace Veltor::Yarv2 {

PortFireAttack::PortFireAttack(SimEntity& entity, const PortFireAttackConfig& config)
    : TrackingAttackComponent(entity, config), config_(&config) {}

void PortFireAttack::OnCreated(SimEntity& entity) {
    // This same list is passed when notices are added to a mount and when they are removed, so it
    // must not change while passengers are aboard.
    noticeComponents_.clear();
    for (Common::AttackNotice& notice : entity.All<Common::AttackNotice>()) noticeComponents_.push_back(&notice);
    TrackingAttackComponent::OnCreated(entity);
}

Common::AttackComponent::WeaponsProvider PortFireAttack::CreateWeaponsProvider(SimEntity&) {
    // The span views the live vector, so it has to be fetched again after a passenger enters or
    // leaves.
    return [this]() -> std::span<Common::WeaponMount* const> { return passengerArmaments_; };
}

const PortFireAttack::Passenger* PortFireAttack::FindPassenger(const SimEntity& passenger) const {
    for (const Passenger& p : passengers_)
        if (p.Entity.get() == &passenger) return &p;
    return nullptr;
}

// A mount of any other group name is neither fired from the port nor given the carrier's notices.
bool PortFireAttack::IsPassengerArmament(const Common::WeaponMount& mount) const {
    return mount.MountConfig().GroupName == config_->PassengerArmament;
}

void PortFireAttack::AddPassenger(SimEntity& carrier, SimEntity& passenger) {
    // Entry can be announced through two notice interfaces. Without this check a passenger
    // announced twice would take two places in the port order and have its mounts listed twice.
    if (FindPassenger(passenger) != nullptr) return;
    passengers_.push_back({passenger.shared_from_this(), passenger.GetOrDefault<Common::FacingMover>(),
                           passenger.GetOrDefault<Common::PassengerPlacement>(),
                           passenger.GetOrDefault<Common::SpriteImageSource>()});
    for (Common::WeaponMount& mount : passenger.All<Common::WeaponMount>()) {
        if (!IsPassengerArmament(mount)) continue;
        mount.AddAttackNotifiers(carrier, noticeComponents_);
        passengerArmaments_.push_back(&mount);
    }
}

void PortFireAttack::RemovePassenger(const SimEntity& passenger) {
    // This drops the list's shared pointer, so the caller must keep the passenger alive: its
    // mounts are still read below.
    std::erase_if(passengers_, [&](const Passenger& p) { return p.Entity.get() == &passenger; });
    // The predicate also detaches the notices, which works because erase_if applies it exactly
    // once to each mount.
    std::erase_if(passengerArmaments_, [&](Common::WeaponMount* mount) {
        if (&mount->Entity() != &passenger) return false;
        mount->RemoveAttackNotifiers(noticeComponents_);
        return true;
    });
}

void PortFireAttack::Disposing(SimEntity&) {
    // Detaching comes before passengers_ is cleared, since those shared pointers may be the last
    // thing keeping the mounts' entities alive.
    for (Common::WeaponMount* mount : passengerArmaments_) mount->RemoveAttackNotifiers(noticeComponents_);
    passengerArmaments_.clear();
    passengers_.clear();
}

Int3Offset PortFireAttack::PortOffsetOf(const SimEntity& passenger) const {
    const std::vector<Int3Offset>& ports = config_->PortOffsets;
    // Also keeps the modulo below from dividing by zero.
    if (ports.empty()) return Int3Offset{};
    // With three ports, the fourth passenger has index 3 and gets port 3 % 3 = 0. When the first
    // one leaves, its index becomes 2 and it moves to port 2.
    for (std::size_t i = 0; i < passengers_.size(); ++i)
        if (passengers_[i].Entity.get() == &passenger) return ports[i % ports.size()];
    return Int3Offset{};
}

Int3Offset PortFireAttack::WorldPortOffset(SimEntity& carrier, Int3Offset local) {
    // The separate flag lets a lookup that found nothing count as done, so a carrier without a
    // model frame is not searched again on every shot.
    if (!modelFrameFetched_) {
        modelFrame_ = carrier.GetOrDefault<Common::ModelFrameView>();
        modelFrameFetched_ = true;
    }
    if (modelFrame_ == nullptr) return local.Rotate(carrier.Orientation());
    return modelFrame_->LocalToWorld(local.Rotate(modelFrame_->QuantizeRotation(carrier.Orientation())));
}

void PortFireAttack::FireWeapons(SimEntity& entity, const CommandTarget& target) {
    if (!CanAttackNow(entity, target)) return;
    const Int3Position centre = entity.CenterPosition();
    // Measured once from the carrier's centre, so all passengers face the same way whatever their
    // ports.
    const TurnAngle yaw = (GetTargetPosition(centre, target) - centre).Yaw();
    // A shot may take its passenger out; walk a copy.
    const std::vector<Common::WeaponMount*> armaments = passengerArmaments_;
    for (Common::WeaponMount* mount : armaments) {
        // An earlier shot may have taken this mount's passenger out: only a
        // mount still listed is known to be alive.
        if (std::find(passengerArmaments_.begin(), passengerArmaments_.end(), mount) == passengerArmaments_.end())
            continue;
        if (mount->IsDisabled()) continue;
        const Passenger* listed = FindPassenger(mount->Entity());
        if (listed == nullptr) continue;
        // A copy: the shot may unload and so change the list it points into.
        const Passenger passenger = *listed;
        // Turning and placing come before TryFire so that the shot starts from the port. A
        // passenger whose mount then does not fire stays turned and placed, but adds no activity
        // note or flash.
        if (passenger.Facing != nullptr) passenger.Facing->SetFacing(yaw);
        const Int3Position port = centre + WorldPortOffset(entity, PortOffsetOf(*passenger.Entity));
        PlaceAtPort(*passenger.Entity, passenger.Placement, port);
        if (!mount->TryFire(*passenger.Entity, passenger.Facing, target)) continue;
        Common::MatchActivity::Note(entity, Common::MatchActivity::PortFire);
        if (!mount->MountConfig().FlashSequence.empty()) AddMuzzle(entity, passenger, *mount, port, yaw);
    }
}

void PortFireAttack::PlaceAtPort(SimEntity& passenger, Common::PassengerPlacement* placement, Int3Position port) {
    if (placement != nullptr) {
        placement->PlaceAt(port);
        return;
    }
    // A rider on a mover of the shared rules has no placement of its own; it
    // is put where it fires as an unload puts it down, else its weapon would
    // measure the range from wherever it last stood.
    if (auto cell = Common::PassengerCellPlacement::Of(passenger)) cell->SetCenterPosition(port);
}

void PortFireAttack::AddMuzzle(SimEntity& carrier, const Passenger& passenger, const Common::WeaponMount& mount,
                               Int3Position at, TurnAngle yaw) {
    muzzles_.Add(carrier.World(), Common::MuzzleFlashList::PassengerImage(*passenger.Entity, passenger.Sprites),
                 mount.MountConfig().FlashSequence, at, yaw);
}

void PortFireAttack::Tick(SimEntity& entity) {
    // The base runs first, so a flash added during its tick is already advanced once by the call
    // below.
    TrackingAttackComponent::Tick(entity);
    muzzles_.Tick();
}

RenderableList PortFireAttack::Renderables(const SimEntity&, const WorldDrawView& view) const {
    return muzzles_.Renderables(view, config_->MuzzlePalette);
}

const TypeInfo& PortFireAttack::StaticType() {
    // Both the carrier notices and the shared rules' passenger listener are registered, so that
    // either kind of hold can find this component.
    static const TypeInfo& info = TypeInfo::Describe<PortFireAttack>("PortFireAttack")
                                      .Base<Common::TrackingAttackComponent>()
                                      .Interface<CarrierLoadedNotice>()
                                      .Interface<CarrierUnloadedNotice>()
                                      .Interface<Common::PassengerListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<RenderSource>();
    return info;
}

} // namespace Veltor::Yarv2
