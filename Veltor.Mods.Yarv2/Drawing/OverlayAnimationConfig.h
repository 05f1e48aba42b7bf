#pragma once

// An extra animation of the entity's own image over its body (see
// OverlayAnimation): hidden until the opening notice of a notification
// pair, then StartSequence once and LoopSequence over and over; the
// closing notice plays EndSequence once and hides it again (with an empty
// EndSequence the loop runs on). Offset is in the entity's own frame.
//
//     OverlayAnimation:
//         StartSequence: hatch-open
//         LoopSequence: hatch-idle
//         EndSequence: hatch-close

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class OverlayAnimationConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultStartSequence = "overlay-start";
    static constexpr std::string_view DefaultLoopSequence = "overlay-loop";
    static constexpr std::string_view DefaultEndSequence = "overlay-end";
    static constexpr std::string_view DefaultPalette = "player";

    std::string StartSequence{DefaultStartSequence};
    std::string LoopSequence{DefaultLoopSequence};
    std::string EndSequence{DefaultEndSequence};
    std::string Palette{DefaultPalette};
    Int3Offset Offset;
    bool IsPlayerPalette = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
