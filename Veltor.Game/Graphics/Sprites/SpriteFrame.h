#pragma once

// One image cut from a sheet: its rectangle, the texture channel that holds
// it, its drawing size and offset, and the texture coordinates the sprite
// batch writes into vertices. A negative width or height mirrors the image;
// the coordinates stay ordered (left < right, top < bottom) and are inset by
// 1/128 of a texel on every side so that filtering never samples the
// neighbouring rectangle. Frames never change once built.

#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <memory>

namespace Veltor {

class Sheet;
class SpriteFrameWithSecondary;

class SpriteFrame {
public:
    // 0-3: one 8-bit layer of an indexed sheet; 4: full colour.
    static constexpr uint8_t FullColourChannel = 4;
    static constexpr uint8_t DefaultBlendMode = 1;
    static constexpr float TexelInset = 1.0f / 128.0f;

    // NullReferenceError for a null sheet.
    SpriteFrame(std::shared_ptr<Sheet> sheet, Int2Pair boundsPosition, Int2Pair boundsSize, Float3Vector offset,
                uint8_t channel, uint8_t blendMode, float depthRamp, float scale);
    virtual ~SpriteFrame() = default;
    SpriteFrame(const SpriteFrame&) = default;
    SpriteFrame& operator=(const SpriteFrame&) = default;

    // Offset (0, 0, 0), blend mode 1, depth ramp 0.
    static SpriteFrame CreateDefaultOffset(std::shared_ptr<Sheet> sheet, Int2Pair boundsPosition, Int2Pair boundsSize,
                                           uint8_t channel, float scale);

    const std::shared_ptr<Sheet>& GetSheet() const noexcept { return sheet_; }
    const IntRect& Bounds() const noexcept { return bounds_; }
    uint8_t BlendMode() const noexcept { return blendMode_; }
    uint8_t Channel() const noexcept { return channel_; }
    float DepthRamp() const noexcept { return depthRamp_; }
    // (Width, Height, Height x DepthRamp) x scale.
    const Float3Vector& Size() const noexcept { return size_; }
    const Float3Vector& Offset() const noexcept { return offset_; }
    float Top() const noexcept { return top_; }
    float Left() const noexcept { return left_; }
    float Bottom() const noexcept { return bottom_; }
    float Right() const noexcept { return right_; }

    // This frame with its second image, or null for a plain frame.
    virtual const SpriteFrameWithSecondary* Secondary() const noexcept { return nullptr; }

private:
    std::shared_ptr<Sheet> sheet_;
    IntRect bounds_;
    uint8_t blendMode_ = DefaultBlendMode;
    uint8_t channel_ = FullColourChannel;
    float depthRamp_ = 0;
    Float3Vector size_;
    Float3Vector offset_;
    float top_ = 0;
    float left_ = 0;
    float bottom_ = 0;
    float right_ = 0;
};

} // namespace Veltor
