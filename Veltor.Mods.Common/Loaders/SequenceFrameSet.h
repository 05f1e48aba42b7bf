#pragma once

// The two records a sprite sequence keeps of where its frames come from:
// a frame source (one file, the frames to load from it and the ones the
// sequence uses, in order) and, once the source is reserved in the sprite
// cache, a frame set (the token, the selection and how every frame of the
// set is placed).

#include "Veltor.Game/Primitives/Float3Vector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

struct SequenceFrameSource {
    std::string FileName;
    // None: every frame of the file.
    std::optional<std::vector<int32_t>> FramesToLoad;
    // None: the loaded frames as they stand.
    std::optional<std::vector<int32_t>> Selection;
    // Of the setting that named the file ("name:line"; empty when built in).
    std::string Location;
};

struct SequenceFrameSet {
    std::optional<std::vector<int32_t>> Selection;
    int32_t Token = 0;
    Float3Vector Offset;
    bool FlipX = false;
    bool FlipY = false;
    float ZRamp = 0;
    uint8_t BlendMode = 1;
};

} // namespace Veltor::Common
