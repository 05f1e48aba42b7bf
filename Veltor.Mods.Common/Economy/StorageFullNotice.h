#pragma once

// Warns a participant whose stored resources have passed a share of its
// storage capacity, so that it builds more storage: at most one check per
// interval, each one that finds the storage above the threshold plays the
// notice and shows its text. A component of the participant's own entity.
//
// The checks run on the engine clock, which differs between peers; the
// notice changes no simulation state.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class MillisecondClock;
}

namespace Veltor::Common {

class ResourceAccount;

class StorageFullNoticeConfig final : public ComponentConfig {
public:
    std::string Notification = "StorageNearlyFull";
    std::string TextNotification;
    // Milliseconds between two checks.
    int32_t Interval = 20000;
    // Stored resources above this percentage of the capacity are reported.
    int32_t ThresholdPercent = 80;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class StorageFullNotice final : public Object, public CreatedListener, public TickingComponent {
public:
    static constexpr std::string_view SpeechChannel = "Speech";

    explicit StorageFullNotice(const StorageFullNoticeConfig& config);

    const StorageFullNoticeConfig& Config() const noexcept { return config_; }
    int64_t LastCheckTime() const noexcept { return lastCheckTime_; }
    // The checks' clock; the steady clock unless a test gives another,
    // which must outlive the component.
    void SetClock(const MillisecondClock& clock) noexcept { clock_ = &clock; }

    // Finds the account on the same entity.
    void Created(SimEntity& entity) override;
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const StorageFullNoticeConfig& config_;
    const ResourceAccount* account_ = nullptr;
    const MillisecondClock* clock_;
    int64_t lastCheckTime_ = 0;
};

} // namespace Veltor::Common
