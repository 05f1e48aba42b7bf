#pragma once

// The rules of a model animation of the entity's model body that steps one
// frame every TicksPerFrame ticks while the entity is in the air (higher
// above the terrain than a flying body counts as airborne) and stands on
// the ground. The frame passes to a new entity made from this one (a
// transformation), and previews show the model at the frame they are
// given.
//
//     AirborneModelFrames:
//         Sequence: rotor
//         TicksPerFrame: 2

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/ModelPreviewRequestSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class AirborneModelFramesConfig final : public ConditionalComponentConfig, public Common::ModelPreviewRequestSource {
public:
    static constexpr std::string_view DefaultSequence = "idle";

    std::string Sequence{DefaultSequence};
    int32_t TicksPerFrame = 5;
    bool ShowShadow = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // One part at the frame the preview's frame init gives (0 without one),
    // turned to the preview's facing in the body's steps.
    std::vector<Common::ModelPreviewRequest> RenderPreview(const Common::EntityPreviewValues& values, TurnAngle facing,
                                                           int32_t facingCount) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
