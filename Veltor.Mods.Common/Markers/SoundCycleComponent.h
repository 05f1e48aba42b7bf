#pragma once

// A list of sounds the entity plays together where it stands, when
// something (a map script) sets them off; nothing while disabled.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class SoundCycleComponentConfig final : public ConditionalComponentConfig {
public:
    std::vector<std::string> Sounds;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SoundCycleComponent final : public ConditionalComponent {
public:
    explicit SoundCycleComponent(const SoundCycleComponentConfig& config)
        : ConditionalComponent(&config), config_(config) {}

    const SoundCycleComponentConfig& SoundConfig() const noexcept { return config_; }
    // Each sound at the entity's centre; nothing without a sound player.
    void Play(SimEntity& entity) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SoundCycleComponentConfig& config_;
};

} // namespace Veltor::Common
