#pragma once

// One named cursor of the content: frames of an image file, the palette an
// indexed image is drawn with and the hotspot.
//
// Its definition node reads:
//     Start: first frame of the file (0)
//     Length: frame count, or * for the rest of the file (1); or
//     End: the frame after the last, or *
//     X, Y: the hotspot (0, 0)

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

class FrameCache;
class TextNode;

class CursorSequence {
public:
    static constexpr std::string_view StartKey = "Start";
    static constexpr std::string_view LengthKey = "Length";
    static constexpr std::string_view EndKey = "End";
    static constexpr std::string_view HotspotXKey = "X";
    static constexpr std::string_view HotspotYKey = "Y";
    static constexpr std::string_view AllFramesValue = "*";

    // ContentError naming the cursor and the key when a number does not
    // read, or the file has fewer frames than Start or than Length. The frame
    // cache's errors (missing file, no loader) propagate.
    CursorSequence(FrameCache& frames, std::string name, std::string_view image, std::string paletteName,
                   const TextNode& node);

    const std::string& Name() const noexcept { return name_; }
    // Empty for none.
    const std::string& PaletteName() const noexcept { return paletteName_; }
    const FrameLoader::Frames& Frames() const noexcept { return frames_; }
    int32_t Start() const noexcept { return start_; }
    int32_t Length() const noexcept { return length_; }
    int32_t HotspotX() const noexcept { return hotspotX_; }
    int32_t HotspotY() const noexcept { return hotspotY_; }

private:
    std::string name_;
    std::string paletteName_;
    FrameLoader::Frames frames_;
    int32_t start_ = 0;
    int32_t length_ = 1;
    int32_t hotspotX_ = 0;
    int32_t hotspotY_ = 0;
};

} // namespace Veltor
