#pragma once

// A body animation whose body shows how full the owner's resource storage
// is by the frame of its default sequence, in place of looping it.
// FillScale is the precision of the frame formula; 0 stops the rules with a
// ContentError.
//
//     StorageFillBody:
//         Sequence: fill
//         FillScale: 10

#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"

#include <cstdint>

namespace Veltor::Common {

class StorageFillBodyConfig : public BodyAnimationConfig {
public:
    int32_t FillScale = 10;

    // ContentError for a FillScale of 0.
    void CheckFillScale() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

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
