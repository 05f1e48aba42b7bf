/*
 * Warns a participant by speech, and in writing if a text is configured, when its stored resources
 * go above a set share of the capacity. Created looks the account up once; Tick then passes the
 * interval gate, tests the threshold, finds the owner and the notices, and sends. No earlier
 * result is kept, so storage that stays too full is reported again at each check.
 */
#include "Veltor.Mods.Common/Economy/StorageFullNotice.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

namespace Veltor::Common {

std::unique_ptr<Object> StorageFullNoticeConfig::Create(EntityInitContext&) const {
    return std::make_unique<StorageFullNotice>(*this);
}

const TypeInfo& StorageFullNoticeConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StorageFullNoticeConfig>("StorageFullNoticeConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Notification", &StorageFullNoticeConfig::Notification)
                                      .Field("TextNotification", &StorageFullNoticeConfig::TextNotification)
                                      .Field("Interval", &StorageFullNoticeConfig::Interval)
                                      .Field("ThresholdPercent", &StorageFullNoticeConfig::ThresholdPercent)
                                      .Creatable();
    return info;
}

// The configuration is kept by reference, so it must outlive the component.
StorageFullNotice::StorageFullNotice(const StorageFullNoticeConfig& config)
    : config_(config), clock_(&MillisecondClock::Steady()) {}

void StorageFullNotice::Created(SimEntity& entity) { account_ = entity.GetOrDefault<ResourceAccount>(); }

void StorageFullNotice::Tick(SimEntity& entity) {
    const int64_t now = clock_->NowMilliseconds();
    // The comparison is strict: with an interval of 20000 and a last check at 5000, a reading of
    // 25000 returns and 25001 goes on.
    if (now <= lastCheckTime_ + config_.Interval) return;
    // Stamped before the tests below, so a check that finds no account or no one to tell uses up
    // its interval too.
    lastCheckTime_ = now;
    if (account_ == nullptr) return;
    // 64 bits: capacity * percent leaves the int32 range above about 21
    // million of capacity.
    const int64_t threshold = static_cast<int64_t>(account_->Capacity()) * config_.ThresholdPercent / 100;
    // The threshold is rounded down: a capacity of 1001 at 80 percent gives 800, so 801 stored
    // resources are reported and 800 are not.
    if (account_->Resources() <= threshold) return;
    const ParticipantObject* owner = entity.Owner();
    SimEntity* worldEntity = entity.World().WorldEntity();
    ParticipantNotices* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
    if (owner == nullptr || notices == nullptr) return;
    notices->PlayNotification(*owner, SpeechChannel, config_.Notification, owner->FactionName());
    if (!config_.TextNotification.empty()) notices->ShowTextNotification(*owner, config_.TextNotification);
}

const TypeInfo& StorageFullNotice::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StorageFullNotice>("StorageFullNotice")
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
