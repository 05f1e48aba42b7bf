#pragma once

// The world components (and effect and input-mode interfaces) that the
// world render pass asks for renderables and calls while drawing. The rules
// implement them; the presenter finds them through the world's registry,
// its own entity, its effects and its input mode.
//
// Providers marked partitioned are asked only for entities in view; the
// others for every entity of the world that is in it and not destroyed.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {

class SimEntity;
class SimulationWorld;
class WorldRenderer;

// World overlays of an entity (health bars, say), drawn after the world.
class OverlayProvider {
public:
    virtual ~OverlayProvider() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OverlayProvider>("OverlayProvider");
        return info;
    }
    virtual bool Partitioned() const = 0;
    virtual RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) = 0;
};

// Screen-space renderables of an entity, drawn in the interface pass.
class ScreenProvider {
public:
    virtual ~ScreenProvider() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ScreenProvider>("ScreenProvider");
        return info;
    }
    virtual bool Partitioned() const = 0;
    virtual RenderableList ScreenRenderables(const SimEntity& entity, WorldRenderer& renderer) = 0;
};

// Decorations of a marked entity (a selection box), among the overlays.
class DecorationProvider {
public:
    virtual ~DecorationProvider() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DecorationProvider>("DecorationProvider");
        return info;
    }
    virtual RenderableList DecorationRenderables(const SimEntity& entity, WorldRenderer& renderer) = 0;
};

// Screen-space decorations of a marked entity.
class ScreenDecorationProvider {
public:
    virtual ~ScreenDecorationProvider() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ScreenDecorationProvider>("ScreenDecorationProvider");
        return info;
    }
    virtual RenderableList ScreenDecorationRenderables(const SimEntity& entity, WorldRenderer& renderer) = 0;
};

// A world effect with overlays, or with screen-space renderables.
class OverlayEffect {
public:
    virtual ~OverlayEffect() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OverlayEffect>("OverlayEffect");
        return info;
    }
    virtual RenderableList OverlayRenderables(WorldRenderer& renderer) = 0;
};

class ScreenEffect {
public:
    virtual ~ScreenEffect() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ScreenEffect>("ScreenEffect");
        return info;
    }
    virtual RenderableList ScreenRenderables(WorldRenderer& renderer) = 0;
};

// An input mode that shows what it would do (a placement preview, a
// targeting line): in the world, among the overlays and on the screen.
class InteractionRenderer {
public:
    virtual ~InteractionRenderer() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<InteractionRenderer>("InteractionRenderer");
        return info;
    }
    // Named apart from the providers' operations: an input mode has draw
    // operations of its own by those names.
    virtual RenderableList WorldInteraction(WorldRenderer& renderer, SimulationWorld& world) = 0;
    virtual RenderableList OverlayInteraction(WorldRenderer& renderer, SimulationWorld& world) = 0;
    virtual RenderableList ScreenInteraction(WorldRenderer& renderer, SimulationWorld& world) = 0;
};

// Told when a frame starts and when it has been drawn.
class FrameHook {
public:
    virtual ~FrameHook() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FrameHook>("FrameHook");
        return info;
    }
    virtual void FrameStarted() = 0;
    virtual void FrameEnded() = 0;
};

// Told once the frame's renderables are prepared, before the world pass
// begins: the place to draw into render targets of one's own (and so to
// bind and unbind their frame buffers), which the pass, holding the world
// buffer bound throughout, has no room for.
class BeforeWorldPassHook {
public:
    virtual ~BeforeWorldPassHook() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BeforeWorldPassHook>("BeforeWorldPassHook");
        return info;
    }
    virtual void BeforeWorldPass(WorldRenderer& renderer) = 0;
};

// A post-processing pass: drawn after the world renderables (layer 2),
// after the first after-world drawers (layer 1) or after the overlays
// (layer 0), while enabled.
class PostPass {
public:
    virtual ~PostPass() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PostPass>("PostPass");
        return info;
    }
    virtual int32_t Layer() const = 0;
    virtual bool Enabled() const = 0;
    virtual void Draw(WorldRenderer& renderer) = 0;
};

// Drawn after the layer-2 post passes, and after the layer-1 ones.
class AfterWorldDrawer {
public:
    virtual ~AfterWorldDrawer() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AfterWorldDrawer>("AfterWorldDrawer");
        return info;
    }
    virtual void DrawAfterWorld(WorldRenderer& renderer) = 0;
};

class AfterPostPassDrawer {
public:
    virtual ~AfterPostPassDrawer() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AfterPostPassDrawer>("AfterPostPassDrawer");
        return info;
    }
    virtual void DrawAfterPostPasses(WorldRenderer& renderer) = 0;
};

// The debug drawing switches.
class RenderDebugOptions {
public:
    virtual ~RenderDebugOptions() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RenderDebugOptions>("RenderDebugOptions");
        return info;
    }
    // Once per drawn frame, before drawing.
    virtual void UpdateFrame() = 0;
    // Outline every renderable.
    virtual bool ShowRenderGeometry() const = 0;
    // Outline the entity index's rectangles and polygons.
    virtual bool ShowEntityIndex() const = 0;
};

} // namespace Veltor
