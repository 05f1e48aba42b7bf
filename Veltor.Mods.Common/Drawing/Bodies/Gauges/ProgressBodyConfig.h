#pragma once

// A body animation that shows a progress ratio as the frame of its default
// sequence and loops a completion sequence once the progress is full (or
// while paused). It takes part in cell connections: a connector of its
// connection type may connect to it from the listed offsets.
//
//     ProgressBody:
//         Sequence: build
//         CompleteSequence: idle
//         ConnectableOffsets: 1,0, -1,0
//         ConnectionType: wall

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/ConnectionTypeSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ProgressBodyConfig : public BodyAnimationConfig, public ConnectionTypeSource {
public:
    static constexpr std::string_view DefaultConnectionType = "wall";

    // From this entity's cell to the asking cell.
    std::vector<CellOffset> ConnectableOffsets;
    std::string ConnectionType{DefaultConnectionType};
    // Empty: the progress frames are never replaced.
    std::string CompleteSequence;

    // Connected body previews around this one read it.
    const std::string& ConnectionTypeOf() const override { return ConnectionType; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Nothing when disabled with no flags set; else the first frame of the
    // sequence's variant for the preview's health, in the preview's palette.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
