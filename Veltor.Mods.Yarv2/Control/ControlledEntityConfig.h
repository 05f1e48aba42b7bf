#pragma once

// The rules of an entity that a controller can take over (see
// ControlledEntity). Released, it goes back to the owner it had before the
// first capture, or to the participant named FallbackOwner when that owner
// has lost.
//
//     ControlledEntity:
//         ControlledFlag: controlled
//         ReleaseSounds: released.wav

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ControlledEntityConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultFallbackOwner = "Neutral";

    // Held while controlled; empty for none.
    std::string ControlledFlag;
    std::vector<std::string> ReleaseSounds;
    std::string FallbackOwner{DefaultFallbackOwner};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
