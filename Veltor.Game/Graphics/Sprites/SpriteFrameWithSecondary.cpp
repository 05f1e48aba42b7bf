/*
 * Combines an existing frame with a second image and works out that image's edges as fractions
 * once, so the getters only return stored values.
 */
#include "Veltor.Game/Graphics/Sprites/SpriteFrameWithSecondary.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor {

SpriteFrameWithSecondary::SpriteFrameWithSecondary(const SpriteFrame& frame, std::shared_ptr<Sheet> secondarySheet,
                                                   Int2Pair secondaryPosition, Int2Pair secondarySize,
                                                   uint8_t secondaryChannel)
    : SpriteFrame(frame.GetSheet(), frame.Bounds().Location(), frame.Bounds().Size(), frame.Offset(), frame.Channel(),
                  frame.BlendMode(), frame.DepthRamp(), 1.0f),
      secondarySheet_(std::move(secondarySheet)), secondaryBounds_(secondaryPosition, secondarySize),
      secondaryChannel_(secondaryChannel) {
    // The base and the members exist by now; the throw destroys them again, so no frame without a
    // second sheet comes into being.
    if (secondarySheet_ == nullptr) throw NullReferenceError("A secondary image needs a sheet.");
    const IntRect& b = secondaryBounds_;
    float w = static_cast<float>(GetSheet()->Size().X), h = static_cast<float>(GetSheet()->Size().Y);
    // min and max order the edges of a rectangle whose Right lies before its X: X 30 and Right 20
    // at width 100 give 0.2 and 0.3.
    secondaryLeft_ = static_cast<float>(std::min(b.X, b.Right())) / w;
    secondaryRight_ = static_cast<float>(std::max(b.X, b.Right())) / w;
    secondaryTop_ = static_cast<float>(std::min(b.Y, b.Bottom())) / h;
    secondaryBottom_ = static_cast<float>(std::max(b.Y, b.Bottom())) / h;
}

} // namespace Veltor
