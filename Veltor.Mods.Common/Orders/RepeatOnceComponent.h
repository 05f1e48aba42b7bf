#pragma once

// Holds an entity still for a while: triggering it stops what the entity
// is doing (unless a hold is already running) and starts the hold anew;
// Frames frames after the last trigger it stops the entity once more, so
// that nothing ordered during the hold carries on past it.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class RepeatOnceComponentConfig final : public ComponentConfig {
public:
    int32_t Frames = 25;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class RepeatOnceComponent final : public Object, public TickingComponent, public SyncedComponent {
public:
    explicit RepeatOnceComponent(const RepeatOnceComponentConfig& config) : config_(config) {}

    // The frame of the last trigger; 0 while no hold runs.
    int32_t StartFrame() const noexcept { return startFrame_; }
    bool Running() const noexcept { return startFrame_ >= 1; }
    void TriggerOnce(SimEntity& entity);
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const RepeatOnceComponentConfig& config_;
    int32_t startFrame_ = 0;
};

} // namespace Veltor::Common
