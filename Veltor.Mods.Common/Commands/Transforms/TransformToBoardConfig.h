#pragma once

// An entity that changes form before it boards a transport: the enter
// order (or the forced one) waits behind its footprint action.

#include "Veltor.Mods.Common/Commands/Transforms/TransformOrderConfig.h"

#include <string_view>

namespace Veltor::Common {

class TransformToBoardConfig : public TransformOrderConfig {
public:
    static constexpr std::string_view ForcedBoardCommand = "ForceEnterTransport";
    static constexpr int32_t BoardPriority = 6;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
