/*
 * Computes a frame's drawing size and texture coordinates once, in the constructor;
 * CreateDefaultOffset only fills in defaults and forwards to it.
 */
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor {

SpriteFrame::SpriteFrame(std::shared_ptr<Sheet> sheet, Int2Pair boundsPosition, Int2Pair boundsSize,
                         Float3Vector offset, uint8_t channel, uint8_t blendMode, float depthRamp, float scale)
    : sheet_(std::move(sheet)), bounds_(boundsPosition, boundsSize), blendMode_(blendMode), channel_(channel),
      depthRamp_(depthRamp), offset_(offset) {
    if (sheet_ == nullptr) throw NullReferenceError("A sprite frame needs a sheet.");
    // Bounds of 32 x 48 with depth ramp 0.5 and scale 2 give (64, 96, 48). A negative width or
    // height keeps its sign here, unlike in the coordinates below.
    size_ = Float3Vector(static_cast<float>(bounds_.Width), static_cast<float>(bounds_.Height),
                         static_cast<float>(bounds_.Height) * depthRamp_) *
            scale;
    // A mirrored rectangle at X 10 with width -4 ends at 6, so the ordered edges are 6 and 10.
    int32_t x0 = std::min(bounds_.X, bounds_.Right()), x1 = std::max(bounds_.X, bounds_.Right());
    int32_t y0 = std::min(bounds_.Y, bounds_.Bottom()), y1 = std::max(bounds_.Y, bounds_.Bottom());
    float w = static_cast<float>(sheet_->Size().X), h = static_cast<float>(sheet_->Size().Y);
    // Dividing by the sheet size turns pixels into fractions of the texture: on a sheet 1024 wide,
    // a right edge at 32 becomes 31.9921875 / 1024.
    left_ = (static_cast<float>(x0) + TexelInset) / w;
    right_ = (static_cast<float>(x1) - TexelInset) / w;
    top_ = (static_cast<float>(y0) + TexelInset) / h;
    bottom_ = (static_cast<float>(y1) - TexelInset) / h;
}

SpriteFrame SpriteFrame::CreateDefaultOffset(std::shared_ptr<Sheet> sheet, Int2Pair boundsPosition, Int2Pair boundsSize,
                                             uint8_t channel, float scale) {
    return SpriteFrame(std::move(sheet), boundsPosition, boundsSize, Float3Vector::Zero, channel, DefaultBlendMode,
                       0.0f, scale);
}

} // namespace Veltor
