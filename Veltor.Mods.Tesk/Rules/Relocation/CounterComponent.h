/*
 * Holds a count that starts at the configured value and can be set freely. CountGatedAction calls
 * Restore on the counters of the whole world after a relocation whose settings ask for it.
 */
#pragma once

// See CounterComponentConfig.

#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CounterComponentConfig.h"

#include <cstdint>

namespace Veltor::Tesk {

class CounterComponent final : public Object, public SyncedComponent {
public:
    // The configuration must outlive the component.
    explicit CounterComponent(const CounterComponentConfig& config) noexcept
        : config_(&config), currentCount_(config.Count) {}

    const CounterComponentConfig& Config() const noexcept { return *config_; }
    int32_t CurrentCount() const noexcept { return currentCount_; }
    // Applies no limits: a value above the configured count or below 0 stays until the next set or
    // Restore.
    void SetCurrentCount(int32_t value) noexcept { currentCount_ = value; }
    // Back to the configured count.
    void Restore() noexcept { currentCount_ = config_->Count; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const CounterComponentConfig* config_;
    int32_t currentCount_;
};

} // namespace Veltor::Tesk
