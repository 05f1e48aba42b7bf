/*
 * Holds a switch that starts with the constructor's value and can be turned on or off afterwards;
 * it keeps no link to the configuration that supplied it.
 */
#pragma once

// See DeveloperOptionsConfig.

#include "Veltor.Game/Support/Object.h"
#include "Veltor.Mods.Common/Participants/DeveloperOptionsConfig.h"

namespace Veltor::Common {

class DeveloperOptions final : public Object {
public:
    explicit DeveloperOptions(bool enabled) noexcept : enabled_(enabled) {}

    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool value) noexcept { enabled_ = value; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool enabled_;
};

} // namespace Veltor::Common
