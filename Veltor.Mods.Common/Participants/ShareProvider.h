#pragma once

// See ShareProviderConfig. It holds no state: the victory condition finds
// the providers through the world's component registry.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Participants/ShareProviderConfig.h"

namespace Veltor::Common {

class ShareProvider final : public Object {
public:
    explicit ShareProvider(const ShareProviderConfig* config) noexcept : config_(config) {}

    const ShareProviderConfig* Config() const noexcept { return config_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ShareProviderConfig* config_;
};

} // namespace Veltor::Common
