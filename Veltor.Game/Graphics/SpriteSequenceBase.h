#pragma once

// What the drawing code reads of a sprite sequence: one named animation of
// one image, loaded by the rules. The rules' sequences implement it; cell
// layers, animations and the world render pass read it.

#include "Veltor.Game/Support/TypeInfo.h"

#include <cstdint>

namespace Veltor {

class SpriteFrame;

class SpriteSequenceBase {
public:
    virtual ~SpriteSequenceBase() = default;

    // The sprite drawn for a frame number.
    virtual const SpriteFrame& SpriteForFrame(int32_t frame) const = 0;
    // The scale the sequence's sprites are drawn at.
    virtual float Scale() const = 0;
    // The alpha of a frame number (1 where the sequence sets none).
    virtual float AlphaForFrame(int32_t frame) const = 0;
    // True when the sequence is drawn without the world's tint.
    virtual bool IgnoresWorldTint() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SpriteSequenceBase>("SpriteSequenceBase");
        return info;
    }
};

} // namespace Veltor
