#pragma once

// The runtime side of ProducibleConfig: marks its entity as one of a
// producible type (see there).

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"

namespace Veltor::Common {

class ProducibleComponent final : public Object {
public:
    explicit ProducibleComponent(const ProducibleConfig* config) : config_(config) {}
    const ProducibleConfig& Config() const noexcept { return *config_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ProducibleConfig* config_;
};

} // namespace Veltor::Common
