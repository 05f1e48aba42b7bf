#pragma once

// What a sprite preview control draws: the frames of one preview model,
// each with its rectangle (the offset of its centre and its size, at scale
// 1) and the renderables that show it at a screen position and scale.
// SpritePreviewSupplier finds a model's source by name.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor::Common {

struct SpritePreviewFrameRect {
    Int2Pair Offset;
    Int2Pair Size;
};

class SpritePreviewSource {
public:
    virtual ~SpritePreviewSource() = default;
    virtual SpritePreviewFrameRect FrameRect(int32_t frame) const = 0;
    virtual RenderableList Renderables(int32_t frame, Int2Pair position, float scale) const = 0;

protected:
    SpritePreviewSource() = default;
    SpritePreviewSource(const SpritePreviewSource&) = default;
    SpritePreviewSource& operator=(const SpritePreviewSource&) = default;
};

class SpritePreviewSupplier {
public:
    virtual ~SpritePreviewSupplier() = default;
    // Null for a model it does not know.
    virtual std::shared_ptr<const SpritePreviewSource> FindPreview(std::string_view model) const = 0;

protected:
    SpritePreviewSupplier() = default;
    SpritePreviewSupplier(const SpritePreviewSupplier&) = default;
    SpritePreviewSupplier& operator=(const SpritePreviewSupplier&) = default;
};

} // namespace Veltor::Common
