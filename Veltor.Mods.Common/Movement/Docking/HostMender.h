#pragma once

// The component of a host that mends the entities it services; a paused
// mender keeps them waiting.

#include "Veltor.Mods.Common/Movement/Docking/HostMenderConfig.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"

namespace Veltor::Common {

class HostMender final : public ConditionalComponentOf<HostMenderConfig> {
public:
    explicit HostMender(const HostMenderConfig* config) : ConditionalComponentOf(config) {}

    bool Paused() const noexcept { return paused_; }
    void SetPaused(bool value) noexcept { paused_ = value; }
    // Neither disabled nor paused.
    bool IsUsable() const noexcept { return !IsDisabled() && !paused_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool paused_ = false;
};

} // namespace Veltor::Common
