#pragma once

// An entity that jumps to a cell it was pointed at once that cell can be
// entered, trying every RetryTicks ticks, and then walks up to the point
// inside it. The jump leaves a one-shot sprite effect and a sound at the
// origin and at the destination when their names are set.
//
//     PendingCellMove:
//         RetryTicks: 10
//         EffectImage: warp
//         OriginSequence: vanish
//         DestinationSequence: appear

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class PendingCellMoveConfig final : public ComponentConfig {
public:
    static constexpr std::string_view DefaultEffectPalette = "effect";
    // The command that hands the entity its target (a point or an entity).
    static constexpr std::string_view JumpCommand = "JumpToCell";

    // None: the entity's own type name.
    std::optional<std::string> EffectImage;
    std::optional<std::string> OriginSequence;
    std::optional<std::string> DestinationSequence;
    std::string EffectPalette{DefaultEffectPalette};
    std::optional<std::string> OriginSound;
    std::optional<std::string> DestinationSound;
    int32_t RetryTicks = 10;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
