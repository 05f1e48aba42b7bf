#pragma once

// A renderable for tests that stands at a position and draws nothing: copies
// hand back the renderable itself, its bounds are empty. Tests override the
// parts they look at.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"

namespace Veltor::Testing {

class StillRenderable : public SelfPreparedRenderable {
public:
    explicit StillRenderable(Int3Position position = {}, int32_t zOffset = 0, bool marked = false)
        : position_(position), zOffset_(zOffset), marked_(marked) {}

    Int3Position Position() const override { return position_; }
    int32_t ZOffset() const override { return zOffset_; }
    bool Marked() const override { return marked_; }
    RenderablePtr WithPalette(std::optional<PaletteReference>) const override { return Self(); }
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset) const override { return Self(); }
    RenderablePtr AsMarked() const override { return Self(); }
    void Render(const WorldDrawView&) const override {}
    void RenderDebugBounds(const WorldDrawView&) const override {}
    IntRect ScreenBounds(const WorldDrawView&) const override { return IntRect::Empty; }

private:
    Int3Position position_;
    int32_t zOffset_;
    bool marked_;
};

} // namespace Veltor::Testing
