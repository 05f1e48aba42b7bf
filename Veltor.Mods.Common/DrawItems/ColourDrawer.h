#pragma once

// The drawing calls of the world view's overlay items, in the two drawing
// spaces: the world drawer takes pass pixels with depth, the screen drawer
// view pixels. Items draw through this interface so that what they issue
// can be checked call by call; ShapeColourDrawer forwards to the batch
// renderer's shape drawers. Every call blends with mode 1.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float3Vector.h"

#include <span>

namespace Veltor {
class ShapeDrawer;
} // namespace Veltor

namespace Veltor::Common {

class ColourDrawer {
public:
    virtual ~ColourDrawer() = default;

    virtual void DrawLine(Float3Vector start, Float3Vector end, float width, ArgbColor colour) = 0;
    virtual void DrawGradientLine(Float3Vector start, Float3Vector end, float width, ArgbColor startColour,
                                  ArgbColor endColour) = 0;
    virtual void FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colour) = 0;
    virtual void FillRect(Float3Vector topLeft, Float3Vector bottomRight, ArgbColor colour) = 0;
    virtual void DrawRect(Float3Vector topLeft, Float3Vector bottomRight, float width, ArgbColor colour) = 0;
    // An open line through the points; joined lines meet in mitred corners,
    // otherwise each neighbouring pair is a line of its own.
    virtual void DrawPolyline(std::span<const Float3Vector> points, float width, ArgbColor colour, bool joined) = 0;
    // A closed outline through the points.
    virtual void DrawPolygon(std::span<const Float3Vector> points, float width, ArgbColor colour) = 0;

protected:
    ColourDrawer() = default;
    ColourDrawer(const ColourDrawer&) = default;
    ColourDrawer& operator=(const ColourDrawer&) = default;
};

// The calls forwarded to one of the batch renderer's shape drawers.
class ShapeColourDrawer final : public ColourDrawer {
public:
    explicit ShapeColourDrawer(ShapeDrawer& shapes) noexcept : shapes_(&shapes) {}

    void DrawLine(Float3Vector start, Float3Vector end, float width, ArgbColor colour) override;
    void DrawGradientLine(Float3Vector start, Float3Vector end, float width, ArgbColor startColour,
                          ArgbColor endColour) override;
    void FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colour) override;
    void FillRect(Float3Vector topLeft, Float3Vector bottomRight, ArgbColor colour) override;
    void DrawRect(Float3Vector topLeft, Float3Vector bottomRight, float width, ArgbColor colour) override;
    void DrawPolyline(std::span<const Float3Vector> points, float width, ArgbColor colour, bool joined) override;
    void DrawPolygon(std::span<const Float3Vector> points, float width, ArgbColor colour) override;

private:
    ShapeDrawer* shapes_;
};

} // namespace Veltor::Common
