/*
 * Looks at intervals for entities that have newly come into the owner's sight and tells their
 * observers. Tick runs two countdowns, one to the next scan and one for the pause between notices,
 * and calls Scan when the first is due. Scan compares what is visible now with knownIds_ from the
 * scan before, and passes observers a flag saying whether a notice may be given. Discovery is
 * reported even when that flag is false.
 */
#include "Veltor.Mods.Common/Participants/DiscoveryNotifier.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Participants/DiscoveryNotice.h"
#include "Veltor.Mods.Common/Participants/DiscoveryObserver.h"

#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> DiscoveryNotifierConfig::Create(EntityInitContext&) const {
    return std::make_unique<DiscoveryNotifier>(this);
}

const TypeInfo& DiscoveryNotifierConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DiscoveryNotifierConfig>("DiscoveryNotifierConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ScanInterval", &DiscoveryNotifierConfig::ScanInterval)
                                      .Field("NoticeCooldown", &DiscoveryNotifierConfig::NoticeCooldown)
                                      .Creatable();
    return info;
}

DiscoveryNotifier::DiscoveryNotifier(const DiscoveryNotifierConfig* config) : config_(config) {
    if (config == nullptr) throw NullReferenceError("A discovery notifier needs its configuration.");
}

void DiscoveryNotifier::Tick(SimEntity& entity) {
    ParticipantObject* owner = entity.Owner();
    if (owner == nullptr) return;
    // An owner whose visibility layer is disabled gets no scans. This return and the next come
    // before the countdowns, so both stand still meanwhile.
    if (SimEntity* own = owner->ParticipantEntity())
        if (const VisibilityLayer* visibility = own->GetOrDefault<VisibilityLayer>();
            visibility && visibility->Disabled())
            return;
    if (owner->IsNonCombatant() || !owner->Playable() || owner->IsNonPlaying()) return;
    --scanCountdown_;
    --cooldownCountdown_;
    if (scanCountdown_ >= 1) return;
    Scan(entity, *owner);
}

void DiscoveryNotifier::Scan(SimEntity& entity, ParticipantObject& owner) {
    scanCountdown_ = config_->ScanInterval;
    noticedThisScan_ = false;
    scanIds_.clear();
    scanKeys_.clear();
    // Observers may change the world; the pairs are taken first.
    std::vector<std::pair<SimEntity*, DiscoveryNotice*>> pairs;
    for (const auto& [other, notice] : entity.World().Components().All<DiscoveryNotice>())
        pairs.emplace_back(other, notice);
    for (auto [other, notice] : pairs) {
        // These states are tested inside the loop, not while collecting, so changes made by
        // observers of an earlier pair are taken into account.
        if (owner.IsAlliedWith(other->Owner()) || other->IsDead() || !other->InWorld() || other->Disposed() ||
            !other->IsVisibleTo(&owner))
            continue;
        // Entered before the known test, so an entity that stays in sight remains known after this
        // scan.
        scanIds_.insert(other->ID());
        if (knownIds_.contains(other->ID())) continue;
        std::string key = std::string(notice->NoticeName());
        key += KeySeparator;
        key += notice->NoticeKind();
        // Two new entities with the same key in one scan: the first gets true, the second false.
        // One with a different key still gets true, as the cooldown is not restarted until the
        // loop is over.
        const bool allowed = !scanKeys_.contains(key) && cooldownCountdown_ < 1;
        for (DiscoveryObserver& observer : other->All<DiscoveryObserver>())
            observer.OnDiscovered(*other, owner, allowed);
        ParticipantObject* otherOwner = other->Owner();
        // The participant entity of a discovered owner is told once in this component's lifetime,
        // at the first of its entities found, and with no notice allowed.
        if (otherOwner != nullptr && !announcedOwners_.contains(otherOwner)) {
            if (SimEntity* otherOwn = otherOwner->ParticipantEntity())
                for (DiscoveryObserver& observer : otherOwn->All<DiscoveryObserver>())
                    observer.OnDiscovered(*other, owner, false);
            announcedOwners_.insert(otherOwner);
        }
        if (allowed) {
            scanKeys_.insert(std::move(key));
            noticedThisScan_ = true;
        }
    }
    if (noticedThisScan_) cooldownCountdown_ = config_->NoticeCooldown;
    // Replaced, not merged: an entity that was out of sight at one scan counts as new when seen
    // again. Doing this after the loop also lets an entity with several notices report each of
    // them.
    knownIds_ = scanIds_;
}

const TypeInfo& DiscoveryNotifier::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DiscoveryNotifier>("DiscoveryNotifier").Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
