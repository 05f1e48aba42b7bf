#pragma once

// A body whose frame shows on which sides neighbours of the same connection
// type stand, one cell apart along a row or a column (wall pieces): bit 1
// above, 2 right, 4 below, 8 left; the frame index of the default sequence
// is the mask.
//
//     ConnectedBody:
//         Sequence: idle
//         ConnectionType: wall

#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/ConnectionTypeSource.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class ConnectedBodyConfig : public BodyAnimationConfig, public ConnectionTypeSource {
public:
    static constexpr std::string_view DefaultConnectionType = "wall";

    // Compared exactly.
    std::string ConnectionType{DefaultConnectionType};

    const std::string& ConnectionTypeOf() const override { return ConnectionType; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Nothing when disabled with no flags set; else the sequence's variant
    // for the preview's health at the frame of the mask that the kinds
    // previewed around the preview's cell give (0 without a cell or without
    // neighbours), in the given palette.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;
    // The mask the previews around the preview's cell give.
    int32_t PreviewMask(const EntityPreviewValues& context) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
