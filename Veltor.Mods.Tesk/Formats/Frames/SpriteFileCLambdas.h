#pragma once

// The small functions the sprite file C reader passes around: the key and
// value of its frame dictionary, the frame it hands out for a record, and
// the coding of a frame's pixels.

#include "Veltor.Mods.Tesk/Formats/Frames/TrimmedSpriteFrame.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Tesk {

class SpriteFileCFrame;

struct SpriteFileCLambdas {
    static int32_t DataOffsetOf(const SpriteFileCFrame& frame);
    static const SpriteFileCFrame& Self(const SpriteFileCFrame& frame) { return frame; }
    static TrimmedSpriteFrame Trim(const SpriteFileCFrame& frame);
    static std::vector<uint8_t> Encode(std::span<const uint8_t> pixels);
};

} // namespace Veltor::Tesk
