/*
 * Decides where interface drawing goes and supplies line shapes for targets without their own.
 * UiDrawTarget::Current yields the installed target or a static one that forwards to the batch
 * renderer. The base class reduces lines, polylines and polygons to FillQuad, while the forwarding
 * target overrides all three with the renderer's shape drawer.
 */
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawer.h"
#include "Veltor.Game/Support/Errors.h"

#include <cmath>

namespace Veltor::Common {

namespace {

// Asked anew on each draw call, so the forwarding target never holds on to an old renderer.
// Without one, the error comes from the draw call, not from UiDrawTarget::Current.
QuadBatchRenderer& InterfaceRenderer() {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) throw NullReferenceError("Controls draw through the batch renderer, and there is none.");
    return *renderer;
}

// Palette sprites go through the screen batch too: the world batch draws
// into the world buffer, under the interface.
class RendererDrawTarget final : public UiDrawTarget {
public:
    void DrawSprite(const SpriteFrame& sprite, Float3Vector position, Float3Vector scale) override {
        InterfaceRenderer().ScreenSpriteDrawer().DrawSprite(sprite, position, scale, 0.0f);
    }
    void DrawPaletteSprite(const SpriteFrame& sprite, const PaletteReference* palette, Float3Vector position,
                           float scale) override {
        InterfaceRenderer().ScreenBatch().DrawSpriteWithPalette(sprite, palette, position, scale, 0.0f);
    }
    void DrawRect(Float3Vector topLeft, Float3Vector bottomRight, float width, ArgbColor colour) override {
        InterfaceRenderer().ScreenShapeDrawer().DrawRect(topLeft, bottomRight, width, colour);
    }
    void FillRect(Float3Vector topLeft, Float3Vector bottomRight, ArgbColor colour) override {
        InterfaceRenderer().ScreenShapeDrawer().FillRect(topLeft, bottomRight, colour);
    }
    void FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colourA, ArgbColor colourB,
                  ArgbColor colourC, ArgbColor colourD) override {
        InterfaceRenderer().ScreenShapeDrawer().FillQuad(a, b, c, d, colourA, colourB, colourC, colourD);
    }
    void DrawLine(Float3Vector a, Float3Vector b, float width, ArgbColor colour) override {
        InterfaceRenderer().ScreenShapeDrawer().DrawLine(a, b, width, colour);
    }
    void DrawPolyline(std::span<const Float3Vector> points, float width, ArgbColor colour) override {
        InterfaceRenderer().ScreenShapeDrawer().DrawLines(points, width, colour, true);
    }
    void DrawPolygon(std::span<const Float2Vector> points, float width, ArgbColor colour) override {
        InterfaceRenderer().ScreenShapeDrawer().DrawPolygon(points, width, colour);
    }
    // Each call needs its EndClip, or the scissor stays on for whatever is drawn next.
    void BeginClip(const IntRect& rect) override { InterfaceRenderer().EnableScissor(rect); }
    void EndClip() override { InterfaceRenderer().DisableScissor(); }
};

// Returns a reference to the pointer so that Install can assign through it. The target is not
// owned.
UiDrawTarget*& InstalledDrawTarget() {
    static UiDrawTarget* installed = nullptr;
    return installed;
}

} // namespace

void UiDrawTarget::DrawLine(Float3Vector a, Float3Vector b, float width, ArgbColor colour) {
    const float dx = b.X - a.X, dy = b.Y - a.Y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Guards the division below. The negated test also turns away a NaN length, which a plain
    // "length <= 0" would let through.
    if (!(length > 0)) return;
    // The normal to the line, scaled to half the width. From (0, 0) to (10, 0) at width 4 it is
    // (0, 2), so the quad spans Y from -2 to 2. Length and normal use X and Y only; each end keeps
    // its own Z.
    const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
    FillQuad({a.X + nx, a.Y + ny, a.Z}, {b.X + nx, b.Y + ny, b.Z}, {b.X - nx, b.Y - ny, b.Z}, {a.X - nx, a.Y - ny, a.Z},
             colour, colour, colour, colour);
}

void UiDrawTarget::DrawPolyline(std::span<const Float3Vector> points, float width, ArgbColor colour) {
    // Starting at 1 means that an empty span or a single point draws nothing. Each segment is a
    // separate quad, with no extra shape to fill the joints.
    for (size_t i = 1; i < points.size(); ++i) DrawLine(points[i - 1], points[i], width, colour);
}

void UiDrawTarget::DrawPolygon(std::span<const Float2Vector> points, float width, ArgbColor colour) {
    const size_t count = points.size();
    if (count < 2) return;
    for (size_t i = 0; i < count; ++i) {
        const Float2Vector a = points[i];
        // The remainder joins the last point to the first: three points give the edges 0-1, 1-2
        // and 2-0.
        const Float2Vector b = points[(i + 1) % count];
        const float dx = b.X - a.X, dy = b.Y - a.Y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Equal neighbouring points have no direction to take a normal from, so that edge is
        // skipped and the rest are still drawn.
        if (length <= 0) continue;
        // Half the width on either side of the edge.
        const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
        FillQuad({a.X + nx, a.Y + ny, 0}, {b.X + nx, b.Y + ny, 0}, {b.X - nx, b.Y - ny, 0}, {a.X - nx, a.Y - ny, 0},
                 colour, colour, colour, colour);
    }
}

UiDrawTarget& UiDrawTarget::Current() {
    // Created on the first call and shared from then on; it has no fields, so nothing carries over
    // between draws.
    static RendererDrawTarget renderer;
    UiDrawTarget* installed = InstalledDrawTarget();
    return installed != nullptr ? *installed : renderer;
}

void UiDrawTarget::Install(UiDrawTarget* target) noexcept { InstalledDrawTarget() = target; }

} // namespace Veltor::Common
