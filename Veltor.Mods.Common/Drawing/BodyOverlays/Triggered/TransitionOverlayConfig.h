#pragma once

// The settings of an overlay with two resting looks and a transition
// between them (a hatch opening, a dish unfolding). A counter runs from 0
// (the start look) to Length (the end look), one step a tick while the
// overlay travels; the transition sequence shows the frame in proportion
// to the counter, and past either end the overlay loops that end's
// sequence. Any of the three sequences may be left out, not all of them.
// The first condition shows the overlay, the second has no effect of its
// own here.
//
//     TransitionOverlay@hatch:
//         Image: hatch
//         TransitionSequence: open
//         EndSequence: loop
//         Length: 12
//         InitialPosition: 0
//
// The rules fail to load without any sequence, or with Length -1 (no room
// for a single step).

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class TransitionOverlayConfig : public TwoConditionComponentConfig, public PreviewSpriteSource {
public:
    static constexpr int32_t DefaultLength = 20;

    // Empty: the entity's body image.
    std::string Image;
    // Empty: none (each of the three).
    std::string TransitionSequence;
    std::string EndSequence;
    std::string StartSequence;
    // Empty: the sprite body chooses.
    std::string Palette;
    Int3Offset Offset{};
    bool PaletteIsPlayerPalette = false;
    // Copied onto the animation's draw items.
    bool AnimationFlag = false;
    int32_t Length = DefaultLength;
    int32_t InitialPosition = DefaultLength;

    // The sequence shown first: the end's, else the start's, else the
    // transition; null when none is set.
    const std::string* FirstSetSequence() const;

    // ContentError naming the kind and the field for the cases above.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Nothing when disabled with no flags set or without a sequence; else
    // the first set sequence's variant for the preview's health, looping,
    // facing the preview's facing (snapped to the kind's model-frame facings
    // when it has a count), at the offset turned by that facing.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
