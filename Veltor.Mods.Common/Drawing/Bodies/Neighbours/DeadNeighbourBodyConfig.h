#pragma once

// A body that shows which of its two neighbours (at fixed cell offsets, as
// the world's cell owner grid has them) have died: a name drawn from the
// list for both, the first, the second or neither. A neighbour of the same
// connection type is told to look again when this body starts or its damage
// state changes. An offset of (0, 0) switches that side off.
//
//     DeadNeighbourBody:
//         ConnectionType: span
//         FirstOffset: -1,0
//         SecondOffset: 1,0
//         FirstDeadSequences: dead-left

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class DeadNeighbourBodyConfig : public BodyAnimationConfig {
public:
    static constexpr std::string_view DefaultConnectionType = "span";

    std::string ConnectionType{DefaultConnectionType};
    std::vector<std::string> Sequences{std::string(DefaultSequence)};
    std::vector<std::string> FirstDeadSequences{"dead-first"};
    std::vector<std::string> SecondDeadSequences{"dead-second"};
    std::vector<std::string> BothDeadSequences{"dead-both"};
    CellOffset FirstOffset{};
    CellOffset SecondOffset{};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // The first name of Sequences (the default sequence without one) at its
    // first frame.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
