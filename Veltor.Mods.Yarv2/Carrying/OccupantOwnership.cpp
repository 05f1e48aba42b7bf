/*
 * Switches a carrier's owner as passengers enter and leave, with sounds and a spoken notice. The
 * entered and left notices drive the switches, and the owner-changed notice keeps the home owner
 * up to date. The three share changing_, which marks a switch as the component's own from just
 * before it until the end of the frame, so that the component does not take its own switch for a
 * new home owner.
 */
#include "Veltor.Mods.Yarv2/Carrying/OccupantOwnership.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHold.h"

namespace Veltor::Yarv2 {

namespace {

CarrierHold& RequireOccupiedHold(SimEntity& entity) {
    CarrierHold* hold = entity.GetOrDefault<CarrierHold>();
    if (hold == nullptr) throw NullReferenceError("Occupant ownership needs a carrier hold on its entity.");
    return *hold;
}

} // namespace

OccupantOwnership::OccupantOwnership(SimEntity& entity, const OccupantOwnershipConfig& config)
    : config_(&config), hold_(&RequireOccupiedHold(entity)), homeOwner_(entity.Owner()) {}

// Only the first foreign passenger captures. With home owner N, a passenger of A turns the carrier
// to A; one of B entering later finds the owner is no longer N and changes nothing.
void OccupantOwnership::OnPassengerEntered(SimEntity& entity, SimEntity& passenger) {
    ParticipantObject* newOwner = passenger.Owner();
    if (entity.Owner() != homeOwner_ || newOwner == homeOwner_ || newOwner == nullptr) return;
    // Without a home owner there is no alliance to test, so a passenger with any owner captures.
    if (homeOwner_ != nullptr && homeOwner_->IsAlliedWith(newOwner)) return;
    // Must be set before ChangeOwner, else OwnerChanged could record the capturer as the home
    // owner.
    changing_ = true;
    entity.ChangeOwner(newOwner);
    PlaySounds(entity, config_->CaptureSounds);
    Notify(entity, newOwner, config_->CaptureNotification);
    EndChangeAtFrameEnd(entity);
}

void OccupantOwnership::OnPassengerLeft(SimEntity& entity, SimEntity& passenger) {
    // Relies on the hold having dropped the leaving passenger before it sends this notice.
    if (!hold_->IsEmpty()) return;
    changing_ = true;
    PlaySounds(entity, config_->RevertSounds);
    Notify(entity, passenger.Owner(), config_->RevertNotification);
    entity.ChangeOwner(homeOwner_);
    EndChangeAtFrameEnd(entity);
}

void OccupantOwnership::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    if (!changing_) homeOwner_ = newOwner;
}

void OccupantOwnership::EndChangeAtFrameEnd(SimEntity& entity) {
    // The captured shared pointer keeps the entity alive until the task runs; this is touched only
    // if the entity is not disposed by then.
    entity.World().AddFrameEndTask([this, self = entity.shared_from_this()](SimulationWorld&) {
        if (!self->Disposed()) changing_ = false;
    });
}

void OccupantOwnership::PlaySounds(SimEntity& entity, const std::vector<std::string>& sounds) const {
    // The empty check also guards the random pick below, which needs at least one element.
    if (sounds.empty() || entity.Position() == nullptr) return;
    const Int3Position at = entity.CenterPosition();
    if (!config_->SoundsIgnoreVisibility)
        if (entity.World().NotVisibleAtPosition(at)) return;
    // The choice only changes what is heard: the local generator.
    const std::string& sound = RandomElement(sounds, entity.World().LocalRandom());
    if (SoundPlayer* player = SoundPlayer::Current()) player->PlayAtWithVolume(false, sound, at, config_->SoundVolume);
}

void OccupantOwnership::Notify(SimEntity& entity, const ParticipantObject* owner, const std::string& notification) {
    if (owner == nullptr || notification.empty()) return;
    SimEntity* worldEntity = entity.World().WorldEntity();
    auto* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<Common::ParticipantNotices>() : nullptr;
    if (notices != nullptr) notices->PlayNotification(*owner, NotificationChannel, notification, owner->FactionName());
}

const TypeInfo& OccupantOwnership::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OccupantOwnership>("OccupantOwnership")
                                      .Interface<CarrierLoadedNotice>()
                                      .Interface<CarrierUnloadedNotice>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Yarv2
