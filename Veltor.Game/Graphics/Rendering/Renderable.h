#pragma once

// The renderables of the shown world. Entities, effects and world
// components produce them every frame; the world presenter sorts them,
// prepares each one and draws the prepared ones.
//
// - Renderable: position, z offset and marked flag, and copies that differ
//   in one of palette, z offset, position or marked flag; preparing gives
//   the prepared form (most renderables are their own prepared form).
// - PreparedRenderable: draws itself, draws its debug outline, and reports
//   the view rectangle it covers.
// - TintableRenderable: a renderable whose alpha and tint copies can be
//   made (frozen images flash through them).
//
// Renderables are immutable values held by shared pointers; a copy
// operation that changes nothing may hand back the renderable itself, which
// is why they must be made with std::make_shared.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor {

class PreparedRenderable;
class Renderable;
class WorldDrawView;

using RenderablePtr = std::shared_ptr<const Renderable>;
using PreparedRenderablePtr = std::shared_ptr<const PreparedRenderable>;
using RenderableList = std::vector<RenderablePtr>;

class PreparedRenderable {
public:
    virtual ~PreparedRenderable() = default;
    virtual void Render(const WorldDrawView& view) const = 0;
    virtual void RenderDebugBounds(const WorldDrawView& view) const = 0;
    // IntRect::Empty for a renderable that culling must never drop.
    virtual IntRect ScreenBounds(const WorldDrawView& view) const = 0;

protected:
    PreparedRenderable() = default;
    PreparedRenderable(const PreparedRenderable&) = default;
    PreparedRenderable& operator=(const PreparedRenderable&) = default;
};

class Renderable : public std::enable_shared_from_this<Renderable> {
public:
    virtual ~Renderable() = default;

    virtual Int3Position Position() const = 0;
    virtual Int3Offset Offset() const { return {}; }
    virtual int32_t ZOffset() const = 0;
    virtual bool Marked() const = 0;

    virtual RenderablePtr WithPalette(std::optional<PaletteReference> palette) const = 0;
    virtual RenderablePtr WithZOffset(int32_t zOffset) const = 0;
    virtual RenderablePtr OffsetBy(Int3Offset offset) const = 0;
    virtual RenderablePtr AsMarked() const = 0;
    virtual PreparedRenderablePtr PrepareRender(const WorldDrawView& view) const = 0;

    // This renderable, shared (it must be owned by a shared pointer).
    RenderablePtr Self() const { return shared_from_this(); }

protected:
    Renderable() = default;
    Renderable(const Renderable&) = default;
    Renderable& operator=(const Renderable&) = default;
};

class TintableRenderable {
public:
    virtual ~TintableRenderable() = default;
    virtual float Alpha() const = 0;
    virtual Float3Vector Tint() const = 0;
    virtual int32_t TintFlags() const = 0;
    virtual RenderablePtr WithAlpha(float alpha) const = 0;
    virtual RenderablePtr WithTint(Float3Vector tint, int32_t tintFlags) const = 0;
    // Left out of the flash copies of a frozen image.
    virtual bool IgnoresFlash() const { return false; }

protected:
    TintableRenderable() = default;
    TintableRenderable(const TintableRenderable&) = default;
    TintableRenderable& operator=(const TintableRenderable&) = default;
};

// A renderable that is its own prepared form.
class SelfPreparedRenderable : public Renderable, public PreparedRenderable {
public:
    PreparedRenderablePtr PrepareRender(const WorldDrawView&) const override {
        return PreparedRenderablePtr(shared_from_this(), static_cast<const PreparedRenderable*>(this));
    }
};

} // namespace Veltor
