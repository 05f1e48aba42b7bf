#pragma once

// A body that shows whether the entities at two fixed cell offsets (as the
// world's cell owner grid has them) are of listed kinds: a name drawn from
// the list for both, the first or the second, else it keeps its sequence.
// An offset of (0, 0) switches that side off. In the map editor its preview
// shows the preview sequence in the preview palette.
//
//     NeighbourTypeBody:
//         NeighbourTypes: wall, gate
//         FirstOffset: -1,0
//         FirstSequences: joined-left

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class NeighbourTypeBodyConfig : public BodyAnimationConfig {
public:
    static constexpr std::string_view DefaultPreviewSequence = "editor";
    static constexpr std::string_view DefaultPreviewPalette = "terrain";

    // Descriptor names, compared exactly.
    std::vector<std::string> NeighbourTypes;
    std::vector<std::string> FirstSequences{"joined-first"};
    std::vector<std::string> SecondSequences{"joined-second"};
    std::vector<std::string> BothSequences{"joined-both"};
    std::string PreviewSequence{DefaultPreviewSequence};
    std::string PreviewPalette{DefaultPreviewPalette};
    CellOffset FirstOffset{};
    CellOffset SecondOffset{};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // The first frame of the preview sequence in the preview palette in a
    // map editing world, else of the sequence in the preview's palette.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
