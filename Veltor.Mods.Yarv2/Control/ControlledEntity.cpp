/*
 * Carries out the captured entity's side of a control link: switching owner, holding the flag and
 * finding the way home. Link and Revert both set changingOwner_ before they touch the owner, so
 * that OwnerChanged can tell their changes from foreign ones, and a frame-end task clears it. Both
 * drop an old link through ClearMaster, which frees this side immediately but tells the master's
 * ControlSource at frame end.
 */
#include "Veltor.Mods.Yarv2/Control/ControlledEntity.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Yarv2/Control/ControlSource.h"

namespace Veltor::Yarv2 {

namespace {

// The outcome of a participant that has lost the match.
constexpr int32_t ControlLostOutcome = 2;

// The first participant with exactly this internal name, or null.
ParticipantObject* ControlFallbackNamed(const SimulationWorld& world, const std::string& name) {
    for (ParticipantObject* p : world.Participants())
        if (p->InternalName() == name) return p;
    return nullptr;
}

} // namespace

// A master that is dead but not yet destroyed is still returned.
std::shared_ptr<SimEntity> ControlledEntity::Master() const {
    std::shared_ptr<SimEntity> master = master_.lock();
    if (master == nullptr || master->Destroyed()) return nullptr;
    return master;
}

void ControlledEntity::SetMaster(SimEntity* master) {
    if (master == nullptr)
        master_.reset();
    else
        master_ = master->weak_from_this();
}

void ControlledEntity::Link(SimEntity& self, SimEntity& master) {
    self.CancelCurrentAction();
    const std::shared_ptr<SimEntity> previous = Master();
    // Kept when one master takes the entity from another: A's entity captured by B and then by C
    // still goes home to A.
    if (previous == nullptr) homeOwner_ = self.Owner();
    changingOwner_ = true;
    if (self.Owner() != master.Owner()) self.ChangeOwner(master.Owner());
    // Has to come before SetMaster, since ClearMaster resets master_ and would wipe out the new
    // link.
    ClearMaster(self, previous.get());
    SetMaster(&master);
    // The check keeps the flag from being obtained twice for one entity.
    if (token_ == NoFlagToken) ObtainFlag(self, Config().ControlledFlag, token_);
    // The home owner taking its own entity back does not keep control.
    if (master.Owner() == homeOwner_) ClearMaster(self, &master);
    EndOwnerChangeAtFrameEnd(self);
}

void ControlledEntity::Revert(SimEntity& self) {
    self.CancelCurrentAction();
    changingOwner_ = true;
    // Null if the entity was never captured; the owner then stays as it is.
    ParticipantObject* owner = homeOwner_;
    if (owner != nullptr && owner->Outcome() == ControlLostOutcome) {
        // With no such participant the entity stays with its home owner
        // rather than belonging to nobody.
        if (ParticipantObject* fallback = ControlFallbackNamed(self.World(), Config().FallbackOwner)) owner = fallback;
    }
    if (owner != nullptr && owner != self.Owner()) self.ChangeOwner(owner);
    ClearMaster(self, Master().get());
    PlaySound(self, Config().ReleaseSounds);
    EndOwnerChangeAtFrameEnd(self);
}

void ControlledEntity::ClearMaster(SimEntity& self, SimEntity* master) {
    if (master == nullptr) return;
    // Weak references, because either entity may be gone by the end of the frame.
    self.World().AddFrameEndTask(
        [weakMaster = master->weak_from_this(), weakSelf = self.weak_from_this()](SimulationWorld&) {
            const std::shared_ptr<SimEntity> m = weakMaster.lock();
            const std::shared_ptr<SimEntity> s = weakSelf.lock();
            // A dead or destroyed master needs no notice, as its ReleaseAll empties the list and
            // returns the tokens.
            if (m == nullptr || s == nullptr || m->IsDead() || m->Destroyed()) return;
            // Taken again by the same master within the frame: that link stands.
            if (const auto* link = s->GetOrDefault<ControlledEntity>(); link != nullptr && link->Master() == m) return;
            if (ControlSource* source = m->GetOrDefault<ControlSource>()) source->OnControlEnded(*m, *s);
        });
    // Takes effect now, ahead of the queued task, so the entity counts as free for the rest of the
    // frame and a new Link can follow.
    master_.reset();
    GiveBackFlag(self, token_);
}

void ControlledEntity::OwnerChanged(SimEntity& self, ParticipantObject*, ParticipantObject*) {
    // A foreign owner change ends control without Revert, so the new owner keeps the entity.
    if (!changingOwner_) ClearMaster(self, Master().get());
}

void ControlledEntity::OnDisabled(SimEntity& entity) {
    ConditionalComponentOf::OnDisabled(entity);
    // Disabling a free entity changes no owner and plays no release sound.
    if (Master() != nullptr) Revert(entity);
}

void ControlledEntity::PlaySound(SimEntity& self, const std::vector<std::string>& sounds) const {
    if (sounds.empty()) return;
    // Drawn even without a sound player, so the shared random advances the same way.
    const std::string& sound = RandomElement(sounds, self.World().SharedRandom());
    if (SoundPlayer* player = SoundPlayer::Current()) player->PlayAt(false, sound, self.CenterPosition());
}

void ControlledEntity::EndOwnerChangeAtFrameEnd(SimEntity& self) {
    // The raw this is touched only after the entity proves to be still there, since the component
    // may not outlast it.
    self.World().AddFrameEndTask([this, weakSelf = self.weak_from_this()](SimulationWorld&) {
        const std::shared_ptr<SimEntity> s = weakSelf.lock();
        if (s != nullptr && !s->Destroyed()) changingOwner_ = false;
    });
}

int32_t ControlledEntity::ControlledSyncValue() const {
    const std::shared_ptr<SimEntity> master = Master();
    // No master and no home owner count as 0. Master ID 5, home hash 3, marker set and token 2
    // give 5, 158, 4899 and finally 151871.
    int32_t value = master != nullptr ? static_cast<int32_t>(master->ID()) : 0;
    value = value * 31 + (homeOwner_ != nullptr ? homeOwner_->Hash() : 0);
    value = value * 31 + (changingOwner_ ? 1 : 0);
    return value * 31 + token_;
}

const TypeInfo& ControlledEntity::StaticType() {
    // ControlledSyncValue is registered as a property here, so renaming the method means changing
    // this entry as well.
    static const TypeInfo& info = TypeInfo::Describe<ControlledEntity>("ControlledEntity")
                                      .Base<ConditionalComponent>()
                                      .Interface<Common::DeathListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<SyncedComponent>()
                                      .Property("ControlledSyncValue", &ControlledEntity::ControlledSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
