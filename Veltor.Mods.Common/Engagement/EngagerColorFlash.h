#pragma once

// On an engaged entity: every FlashPeriod ticks it flashes, together with
// its engagers, in the colour of each engaging owner in turn, four ticks
// apart, in the order the owners began to engage it.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Engagement/EngageTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class EngagerColorFlashConfig final : public ConditionalComponentConfig {
public:
    int32_t FlashPeriod = 50;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class EngagerColorFlash final : public ConditionalComponent, public EngagementListener, public TickingComponent {
public:
    static constexpr int32_t OwnerSpacing = 4;

    explicit EngagerColorFlash(const EngagerColorFlashConfig& config)
        : ConditionalComponent(&config), config_(config) {}

    const std::vector<ParticipantObject*>& EngagerOwners() const noexcept { return owners_; }
    // The engagers still there, in the order they began.
    std::vector<SimEntity*> EngagerSet() const;
    int32_t FlashCounter() const noexcept { return counter_; }

    void OnEngagementProgress(SimEntity& entity, SimEntity& engager, SimEntity& target, int32_t count,
                              int32_t total) override;
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const EngagerColorFlashConfig& config_;
    std::vector<ParticipantObject*> owners_;
    std::vector<std::weak_ptr<SimEntity>> engagers_;
    int32_t counter_ = 0;
};

} // namespace Veltor::Common
