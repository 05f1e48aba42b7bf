#pragma once

// A frame with a second image that the sprite batch samples together with
// the first. The secondary coordinates have no inset and are divided by the
// primary sheet's size.

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"

namespace Veltor {

class SpriteFrameWithSecondary final : public SpriteFrame {
public:
    // Copies the frame's sheet, bounds, offset, channel, blend mode and depth
    // ramp (at scale 1). NullReferenceError for a null secondary sheet.
    SpriteFrameWithSecondary(const SpriteFrame& frame, std::shared_ptr<Sheet> secondarySheet,
                             Int2Pair secondaryPosition, Int2Pair secondarySize, uint8_t secondaryChannel);

    const SpriteFrameWithSecondary* Secondary() const noexcept override { return this; }

    const std::shared_ptr<Sheet>& SecondarySheet() const noexcept { return secondarySheet_; }
    const IntRect& SecondaryBounds() const noexcept { return secondaryBounds_; }
    uint8_t SecondaryChannel() const noexcept { return secondaryChannel_; }
    float SecondaryTop() const noexcept { return secondaryTop_; }
    float SecondaryLeft() const noexcept { return secondaryLeft_; }
    float SecondaryBottom() const noexcept { return secondaryBottom_; }
    float SecondaryRight() const noexcept { return secondaryRight_; }

private:
    std::shared_ptr<Sheet> secondarySheet_;
    IntRect secondaryBounds_;
    uint8_t secondaryChannel_ = 0;
    float secondaryTop_ = 0;
    float secondaryLeft_ = 0;
    float secondaryBottom_ = 0;
    float secondaryRight_ = 0;
};

} // namespace Veltor
