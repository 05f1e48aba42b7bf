#pragma once

// A producer of its entity (see ProducerComponentConfig). It takes part
// while it is enabled; a paused producer stays bound but is passed over
// when something is to be produced.

#include "Veltor.Game/Simulation/ConditionalComponent.h"
#include "Veltor.Mods.Common/Spans/ProducerComponentConfig.h"

#include <string_view>

namespace Veltor::Common {

class ProducerComponent : public ConditionalComponent {
public:
    explicit ProducerComponent(const ProducerComponentConfig* config);

    const ProducerComponentConfig& ProducerConfig() const noexcept { return *config_; }
    bool IsPaused() const noexcept { return paused_; }
    void SetPaused(bool paused) noexcept { paused_ = paused; }

    // Whether the entity has an enabled producer listing the queue type.
    static bool HasEnabledProducerFor(const SimEntity& entity, std::string_view queueType);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ProducerComponentConfig* config_;
    bool paused_ = false;
};

} // namespace Veltor::Common
