/*
 * Turns the mounts of a carrier's passengers into the carrier's own weapons. Entry and exit
 * notices keep two lists in step: the passengers, and those of their mounts whose group the
 * settings name. The weapons provider hands out the second list. FireWeapons drops passengers that
 * are gone, then for each mount picks a port, turns and places the passenger and fires. A shot can
 * change both lists, so the loop works on copies and looks its entries up again. Muzzle flashes
 * live in a list of their own, stepped after the tracking tick.
 */
#include "Veltor.Mods.Common/Combat/Attacks/LoopholeAttackComponent.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/SpriteImageSource.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

// The settings are kept by address, so they must outlive the component.
LoopholeAttackComponent::LoopholeAttackComponent(SimEntity& entity, const LoopholeAttackComponentConfig& config)
    : TrackingAttackComponent(entity, config), config_(&config) {}

void LoopholeAttackComponent::OnCreated(SimEntity& entity) {
    // The same list is later used to add the notifiers to a passenger's mounts and to take them
    // back, so it must not change while passengers are aboard.
    noticeComponents_.clear();
    for (AttackNotice& notice : entity.All<AttackNotice>()) noticeComponents_.push_back(&notice);
    TrackingAttackComponent::OnCreated(entity);
}

AttackComponent::WeaponsProvider LoopholeAttackComponent::CreateWeaponsProvider(SimEntity&) {
    // The span is made afresh on each call, so it follows passengers coming and going; one kept
    // across an entry or exit may point at freed storage.
    return [this]() -> std::span<WeaponMount* const> { return passengerWeapons_; };
}

const LoopholeAttackComponent::Passenger* LoopholeAttackComponent::FindPassenger(const SimEntity& passenger) const {
    for (const Passenger& p : passengers_)
        if (p.Entity.get() == &passenger) return &p;
    return nullptr;
}

void LoopholeAttackComponent::OnPassengerEntered(SimEntity& entity, SimEntity& passenger) {
    // A second notice for the same passenger would list its mounts twice, and they would fire
    // twice in one volley.
    if (FindPassenger(passenger) != nullptr) return;
    // The three component pointers may be null; users of them must check.
    passengers_.push_back({passenger.shared_from_this(), passenger.GetOrDefault<FacingMover>(),
                           passenger.GetOrDefault<PassengerPlacement>(), passenger.GetOrDefault<SpriteImageSource>()});
    const std::vector<std::string>& groups = AttackConfig().WeaponGroups;
    for (WeaponMount& mount : passenger.All<WeaponMount>()) {
        if (std::find(groups.begin(), groups.end(), mount.MountConfig().GroupName) == groups.end()) continue;
        mount.AddAttackNotifiers(entity, noticeComponents_);
        passengerWeapons_.push_back(&mount);
    }
}

void LoopholeAttackComponent::RemovePassenger(const SimEntity& passenger) {
    // The caller must keep the passenger alive: this entry may hold the last shared reference, and
    // the mounts are still asked for their entity below.
    std::erase_if(passengers_, [&](const Passenger& p) { return p.Entity.get() == &passenger; });
    std::erase_if(passengerWeapons_, [&](WeaponMount* mount) {
        if (&mount->Entity() != &passenger) return false;
        mount->RemoveAttackNotifiers(noticeComponents_);
        return true;
    });
}

void LoopholeAttackComponent::OnPassengerExited(SimEntity&, SimEntity& passenger) { RemovePassenger(passenger); }

void LoopholeAttackComponent::Disposing(SimEntity&) {
    // The notifiers point at this carrier's components, so they are taken back before the list
    // that leads to the mounts is cleared.
    for (WeaponMount* mount : passengerWeapons_) mount->RemoveAttackNotifiers(noticeComponents_);
    passengerWeapons_.clear();
    passengers_.clear();
}

void LoopholeAttackComponent::DropDepartedPassengers() {
    // Collected first because RemovePassenger changes the list being walked; the shared copies
    // also keep each passenger alive until its mounts are released.
    std::vector<std::shared_ptr<SimEntity>> departed;
    for (const Passenger& p : passengers_)
        if (p.Entity->Destroyed() || p.Entity->Disposed()) departed.push_back(p.Entity);
    for (const std::shared_ptr<SimEntity>& passenger : departed) {
        WriteLogLine("debug", fmt::format("{} lost its passenger {} without an exit notice; its weapons are dropped.",
                                          Entity().ToString(), passenger->ToString()));
        RemovePassenger(*passenger);
    }
}

std::optional<Loophole> LoopholeAttackComponent::PickLoophole(SimEntity& entity, TurnAngle yaw) {
    const int32_t body = Facing() != nullptr ? Facing()->Facing().Angle() : 0;
    const std::vector<Loophole>& loopholes = config_->Loopholes;
    std::vector<int32_t> order;
    for (int32_t i = 0; i < static_cast<int32_t>(loopholes.size()); ++i) order.push_back(i);
    // The order draws on the generator shared by the world, so an added or dropped call can change
    // later random results in the simulation.
    for (const int32_t i : ShuffleSequence(std::move(order), entity.World().SharedRandom())) {
        const Loophole& loophole = loopholes[i];
        // The difference is folded to the shorter way round the 1024-step circle. With the body at
        // 1000, a port yaw of 0 and a wanted yaw of 20, it is 980, which folds to 44, so an arc of
        // 44 or more covers it.
        const int32_t difference = (TurnAngle(body + loophole.Yaw.Angle()) - yaw).Angle();
        if (std::min(difference, 1024 - difference) <= loophole.Arc.Angle()) return loophole;
    }
    return std::nullopt;
}

Int3Offset LoopholeAttackComponent::LoopholeOffset(SimEntity& entity, const Loophole& loophole) {
    // The flag is separate from the pointer so that finding no view is remembered too, and the
    // lookup is made once.
    if (!modelFrameViewFetched_) {
        modelFrameView_ = entity.GetOrDefault<ModelFrameView>();
        modelFrameViewFetched_ = true;
    }
    if (modelFrameView_ == nullptr) return loophole.Offset.Rotate(entity.Orientation());
    // With a view, the offset turns by the view's quantized rotation rather than the exact
    // orientation, so the port moves in the same steps as that rotation.
    return modelFrameView_->LocalToWorld(
        loophole.Offset.Rotate(modelFrameView_->QuantizeRotation(entity.Orientation())));
}

void LoopholeAttackComponent::FireWeapons(SimEntity& entity, const CommandTarget& target) {
    // Done before the mount list is copied, so the volley starts without mounts of passengers
    // known to be gone.
    DropDepartedPassengers();
    if (!CanAttackNow(entity, target)) return;
    const Int3Position centre = entity.CenterPosition();
    // One yaw, taken from the carrier's centre and not from a port, serves the whole volley.
    const TurnAngle yaw = (GetTargetPosition(centre, target) - centre).Yaw();
    // A shot may take its passenger out; walk a copy.
    const std::vector<WeaponMount*> weapons = passengerWeapons_;
    for (WeaponMount* mount : weapons) {
        // An earlier shot may have taken this mount's passenger out: only a
        // mount still listed is known to be alive.
        if (std::find(passengerWeapons_.begin(), passengerWeapons_.end(), mount) == passengerWeapons_.end()) continue;
        if (mount->IsDisabled()) continue;
        const std::optional<Loophole> loophole = PickLoophole(entity, yaw);
        // The yaw is the same for the remaining mounts, so a direction that no port covers ends
        // the volley instead of skipping one mount.
        if (!loophole) return;
        const Passenger* listed = FindPassenger(mount->Entity());
        if (listed == nullptr) continue;
        // A copy: the shot may unload and so change the list it points into.
        const Passenger passenger = *listed;
        if (passenger.Facing != nullptr) passenger.Facing->SetFacing(yaw);
        // The port is picked per mount, so a passenger with two mounts may fire from two different
        // ports.
        const Int3Position port = centre + LoopholeOffset(entity, *loophole);
        if (passenger.Placement != nullptr) passenger.Placement->PlaceAt(port);
        if (mount->TryFire(*passenger.Entity, passenger.Facing, target) && !mount->MountConfig().FlashSequence.empty())
            AddMuzzleFlash(entity, passenger, *mount, port, yaw);
    }
}

void LoopholeAttackComponent::AddMuzzleFlash(SimEntity& entity, const Passenger& passenger, const WeaponMount& mount,
                                             Int3Position at, TurnAngle yaw) {
    muzzleFlashes_.Add(entity.World(), MuzzleFlashList::PassengerImage(*passenger.Entity, passenger.Sprites),
                       mount.MountConfig().FlashSequence, at, yaw);
}

void LoopholeAttackComponent::Tick(SimEntity& entity) {
    TrackingAttackComponent::Tick(entity);
    // Stepping after the base tick means a flash added during that tick gets its first step at
    // once.
    muzzleFlashes_.Tick();
}

RenderableList LoopholeAttackComponent::Renderables(const SimEntity&, const WorldDrawView& view) const {
    return muzzleFlashes_.Renderables(view, config_->FlashPalette);
}

const TypeInfo& LoopholeAttackComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LoopholeAttackComponent>("LoopholeAttackComponent")
                                      .Base<TrackingAttackComponent>()
                                      .Interface<PassengerListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<RenderSource>();
    return info;
}

} // namespace Veltor::Common
