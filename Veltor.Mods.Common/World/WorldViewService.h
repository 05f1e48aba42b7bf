#pragma once

// The developer view overlay of the world: whether it is shown, which of
// the world entity's overlay sources it follows (none: the plain view) and
// its mode. Local to this machine: it changes nothing of the match.

#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>

namespace Veltor::Common {

class ViewOverlaySource;

class WorldViewService final : public Object {
public:
    static constexpr int32_t PlainMode = 0;
    static constexpr int32_t AlternateMode = 1;

    const ViewOverlaySource* FollowedComponent = nullptr;
    bool Enabled = true;
    int32_t ViewMode = PlainMode;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
