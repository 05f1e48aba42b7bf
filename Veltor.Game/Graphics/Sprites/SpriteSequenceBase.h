#pragma once

// What the drawing code reads of a sprite sequence: one named animation of
// one image, loaded by the rules. The rules' sequences implement it; cell
// layers, animations and the world render pass read it.
//
// Only the first four members must be given; the others have the answers
// of a one-frame sequence with one facing, no shadow and no depth offsets.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace Veltor {

class SpriteCache;
class SpriteFrame;

class SpriteSequenceBase {
public:
    // Milliseconds per frame of a sequence that sets none.
    static constexpr int32_t DefaultFrameTime = 40;

    virtual ~SpriteSequenceBase() = default;

    // The sprite drawn for a frame number.
    virtual const SpriteFrame& SpriteForFrame(int32_t frame) const = 0;
    // The scale the sequence's sprites are drawn at.
    virtual float Scale() const = 0;
    // The alpha of a frame number (1 where the sequence sets none).
    virtual float AlphaForFrame(int32_t frame) const = 0;
    // True when the sequence is drawn without the world's tint.
    virtual bool IgnoresWorldTint() const = 0;

    virtual std::string_view Name() const { return {}; }
    // Frames per facing.
    virtual int32_t Length() const { return 1; }
    virtual int32_t Facings() const { return 1; }
    // Milliseconds per frame; 0 or less steps once per animation tick.
    virtual int32_t FrameTime() const { return DefaultFrameTime; }
    // The sprite of a frame seen from a facing.
    virtual std::shared_ptr<const SpriteFrame> GetSprite(int32_t frame, TurnAngle facing) const;
    // The sprite with the rotation it is drawn at (sequences with fewer
    // facings than needed turn the nearest one).
    virtual std::pair<std::shared_ptr<const SpriteFrame>, TurnAngle> GetSpriteAndRotation(int32_t frame,
                                                                                          TurnAngle facing) const {
        return {GetSprite(frame, facing), TurnAngle::Zero};
    }
    // The shadow of a frame, or null.
    virtual std::shared_ptr<const SpriteFrame> GetShadow(int32_t /*frame*/, TurnAngle /*facing*/) const {
        return nullptr;
    }
    // Depth offsets of the sprites and of their shadows, in world units.
    virtual int32_t ZOffset() const { return 0; }
    virtual int32_t ShadowZOffset() const { return 0; }
    // The screen rectangle of a frame around the sprite's centre, unscaled.
    virtual IntRect Bounds(int32_t frame, TurnAngle facing) const;
    // Takes the sprites reserved while the sequence was loaded, once the
    // cache has loaded them. Sequences that reserve nothing do nothing.
    virtual void ResolveSprites(const SpriteCache& /*cache*/) {}

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SpriteSequenceBase>("SpriteSequenceBase");
        return info;
    }
};

} // namespace Veltor
