/*
 * Gives an entity to the owner of whoever stands in its area. A derived class defines the area and
 * hands the enter and exit callbacks to a trigger; these maintain the list of qualifying entities
 * inside, and each change to it leads to a re-evaluation. A needed change of owner is queued for
 * the end of the frame, where it is applied and the capture listeners are told. Capture handling
 * is suspended for the rest of that frame, so the trigger and the list survive if the entity
 * leaves and re-enters the world during the change.
 */
#include "Veltor.Mods.Common/Capture/PresenceCaptureBase.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Capture/CaptureListener.h"
#include "Veltor.Mods.Common/Capture/PresenceCapturerConfig.h"
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// Looks at the descriptor's config, not at a component of the entity; an entity without a
// descriptor can't capture.
const PresenceCapturerConfig* CapturerConfigOf(const SimEntity& entity) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    return descriptor != nullptr ? descriptor->GetConfigOrDefault<PresenceCapturerConfig>() : nullptr;
}

} // namespace

// The owner at creation is remembered as the one to fall back to, and IsCaptured() measures
// against it.
PresenceCaptureBase::PresenceCaptureBase(SimEntity& entity, const PresenceCaptureConfigBase& config)
    : initialOwner_(entity.Owner()), config_(&config), entity_(&entity) {}

// Keeps the order of entry, on which Reevaluate relies when it takes the front as the first to
// arrive. The raw pointers don't keep the entities alive, so use them at once and don't store
// them.
std::vector<SimEntity*> PresenceCaptureBase::Inside() const {
    std::vector<SimEntity*> inside;
    for (const std::weak_ptr<SimEntity>& held : inside_)
        if (std::shared_ptr<SimEntity> other = held.lock()) inside.push_back(other.get());
    return inside;
}

bool PresenceCaptureBase::Suspended() const {
    if (suspendedForGood_) return true;
    // The temporary suspension lapses by itself: set in frame 120, it holds for the rest of 120
    // and is over in 121, although suspended_ remains true.
    return suspended_ && entity_->World().FrameNumber() == suspendedFrame_;
}

bool PresenceCaptureBase::IsCaptured() const { return entity_->Owner() != initialOwner_; }

bool PresenceCaptureBase::Qualifies(const SimEntity& other) const {
    // The entity may well lie in its own area and must not count as its own capturer.
    if (&other == entity_) return false;
    const PresenceCapturerConfig* capturer = CapturerConfigOf(other);
    return capturer != nullptr && capturer->SharesTagWith(config_->ClaimTags);
}

void PresenceCaptureBase::AddedToWorld(SimEntity& entity) {
    if (Suspended()) return;
    triggerId_ = AddArea(entity);
    lastPosition_ = entity.CenterPosition();
}

void PresenceCaptureBase::RemovedFromWorld(SimEntity& entity) {
    // Returning before the removal keeps triggerId_ and inside_ for the matching AddedToWorld,
    // which is skipped in the same frame too.
    if (Suspended()) return;
    RemoveArea(entity, triggerId_);
    triggerId_ = NoTrigger;
    inside_.clear();
}

void PresenceCaptureBase::Tick(SimEntity& entity) {
    if (!entity.InWorld() || Suspended()) return;
    const Int3Position centre = entity.CenterPosition();
    // The area is updated only after a move, which spares the work for entities that stand still.
    if (centre == lastPosition_) return;
    UpdateArea(entity);
    lastPosition_ = centre;
}

std::function<void(SimEntity&)> PresenceCaptureBase::EnterCallback() {
    // The trigger holds this callback and could call it after the entity is gone. The weak pointer
    // is therefore locked before the component is touched through this, and the lock keeps the
    // entity alive during the call.
    return [self = entity_->weak_from_this(), this](SimEntity& other) {
        if (const std::shared_ptr<SimEntity> alive = self.lock(); alive != nullptr && !alive->Disposed())
            OnEntered(other);
    };
}

std::function<void(SimEntity&)> PresenceCaptureBase::ExitCallback() {
    return [self = entity_->weak_from_this(), this](SimEntity& other) {
        if (const std::shared_ptr<SimEntity> alive = self.lock(); alive != nullptr && !alive->Disposed())
            OnExited(other);
    };
}

void PresenceCaptureBase::OnEntered(SimEntity& other) {
    if (Suspended() || !Qualifies(other)) return;
    // A repeated entry must not add a second element or cause another evaluation.
    for (const std::weak_ptr<SimEntity>& held : inside_)
        if (held.lock().get() == &other) return;
    inside_.push_back(other.weak_from_this());
    Reevaluate();
}

void PresenceCaptureBase::OnExited(SimEntity& other) {
    if (Suspended() || !Qualifies(other)) return;
    // Entries whose entity no longer exists are cleared out along with the one leaving.
    std::erase_if(inside_, [&](const std::weak_ptr<SimEntity>& held) {
        const std::shared_ptr<SimEntity> e = held.lock();
        return e == nullptr || e.get() == &other;
    });
    Reevaluate();
}

void PresenceCaptureBase::Reevaluate() {
    // With CaptureOnce the capture becomes final at the first entry or exit evaluated after the
    // change of owner, not at the change itself. From then on Suspended() stays true, so the
    // trigger must be removed here: RemovedFromWorld will no longer do it.
    if (IsCaptured() && config_->CaptureOnce) {
        suspendedForGood_ = true;
        RemoveArea(*entity_, triggerId_);
        triggerId_ = NoTrigger;
        return;
    }
    const std::vector<SimEntity*> inside = Inside();
    ParticipantObject* owner = entity_->Owner();
    if (inside.empty()) {
        // An empty area returns the entity to its first owner, unless it is already there,
        // KeepWhenEmpty is set or it began without an owner.
        if (owner == initialOwner_ || config_->KeepWhenEmpty || initialOwner_ == nullptr) return;
        if (SimEntity* home = initialOwner_->ParticipantEntity()) QueueOwnerChange(*home, initialOwner_);
        return;
    }
    SimEntity& first = *inside.front();
    // Without RequireUncontested the first to arrive wins whoever else is present. With it, the
    // others must be allied with the first one's owner: first A, then ally B gives A the entity,
    // while first A, then enemy C makes it contested. A first entity without an owner also counts
    // as contested.
    const bool allAllied =
        !config_->RequireUncontested || std::all_of(inside.begin(), inside.end(), [&](const SimEntity* e) {
            return first.Owner() != nullptr && first.Owner()->IsAlliedWith(e->Owner());
        });
    if (allAllied) {
        if (owner != first.Owner()) QueueOwnerChange(first, first.Owner());
        return;
    }
    // While contested, a captured entity goes back to its first owner; one that was never captured
    // stays put.
    if (IsCaptured() && initialOwner_ != nullptr)
        if (SimEntity* home = initialOwner_->ParticipantEntity()) QueueOwnerChange(*home, initialOwner_);
}

// Deferred so that the owner doesn't change in the middle of a trigger callback. Weak pointers let
// the task notice that either entity has gone in the meantime; who is inside is not examined
// again.
void PresenceCaptureBase::QueueOwnerChange(SimEntity& source, ParticipantObject* newOwner) {
    entity_->World().AddFrameEndTask(
        [self = entity_->weak_from_this(), from = source.weak_from_this(), newOwner, this](SimulationWorld&) {
            const std::shared_ptr<SimEntity> entity = self.lock();
            const std::shared_ptr<SimEntity> source = from.lock();
            if (entity == nullptr || source == nullptr || entity->Disposed() || entity->Destroyed() ||
                source->Disposed() || source->Destroyed())
                return;
            // Several re-evaluations of one frame may queue the same change.
            if (entity->Owner() == newOwner) return;
            ApplyOwnerChange(*source, newOwner);
        });
}

void PresenceCaptureBase::ApplyOwnerChange(SimEntity& source, ParticipantObject* newOwner) {
    SimulationWorld& world = entity_->World();
    // Must precede ChangeOwner, so that world and trigger events it may cause already find the
    // component suspended.
    suspended_ = true;
    suspendedFrame_ = world.FrameNumber();
    ParticipantObject* oldOwner = entity_->Owner();
    entity_->ChangeOwner(newOwner);
    // Shown to the new owner only: the flash is for the eye, not the game.
    if (newOwner != nullptr && newOwner == world.LocalParticipant())
        world.AddEffect(std::make_unique<FlashEntityEffect>(entity_->shared_from_this(),
                                                            ArgbColor::FromRgb(255, 255, 255), 2, 2, 0, 0.5F));
    // Static because tags may refer to it. A source without a capturer config, as a participant's
    // own entity may be, reports no tags.
    static const std::set<std::string> noTags;
    const PresenceCapturerConfig* capturer = CapturerConfigOf(source);
    const std::set<std::string>& tags = capturer != nullptr ? capturer->ClaimTags : noTags;
    for (CaptureListener& listener : entity_->All<CaptureListener>())
        listener.OnCaptured(*entity_, source, oldOwner, newOwner, tags);
}

RenderableList PresenceCaptureBase::OverlayRenderables(const SimEntity& entity, WorldRenderer&) {
    // An empty list is returned for an entity outside the world, with DrawArea off, or when the
    // derived class has nothing to draw.
    if (!entity.InWorld() || !config_->DrawArea) return {};
    RenderablePtr area = AreaRenderable(entity);
    if (area == nullptr) return {};
    return {std::move(area)};
}

const TypeInfo& PresenceCaptureBase::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PresenceCaptureBase>("PresenceCaptureBase")
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<OverlayProvider>();
    return info;
}

} // namespace Veltor::Common
