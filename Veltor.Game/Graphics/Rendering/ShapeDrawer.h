#pragma once

// Untextured coloured quads into a sprite batch: lines, mitred polylines and
// polygons, rectangles, quads and ellipses. Colours are premultiplied and
// go into the vertex as floats 0..1; every vertex is moved by half a pixel
// so that lines cover pixel centres. Keeps a scratch quad, so one drawer
// must not be shared between threads.

#include "Veltor.Game/Graphics/Shaders/SpriteVertex.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Float3Vector.h"

#include <array>
#include <cstdint>
#include <span>

namespace Veltor {

class SpriteBatch;

class ShapeDrawer {
public:
    static constexpr Float3Vector PixelCentreOffset{0.5f, 0.5f, 0.0f};

    explicit ShapeDrawer(SpriteBatch& batch) : batch_(batch) {}

    void DrawLine(Float3Vector start, Float3Vector end, float width, ArgbColor colour, uint8_t blendMode = 1);
    void DrawLine(Float3Vector start, Float3Vector end, float width, ArgbColor startColour, ArgbColor endColour,
                  uint8_t blendMode = 1);
    void DrawLine(Float2Vector start, Float2Vector end, float width, ArgbColor colour, uint8_t blendMode = 1);
    // One line per pair of neighbours, or, joined, one mitred open polyline.
    void DrawLines(std::span<const Float3Vector> points, float width, ArgbColor colour, bool joined = false,
                   uint8_t blendMode = 1);
    void DrawPolyline(std::span<const Float3Vector> points, ArgbColor colour, bool closed, uint8_t blendMode,
                      float width);
    void DrawPolygon(std::span<const Float3Vector> points, float width, ArgbColor colour, uint8_t blendMode = 1);
    void DrawPolygon(std::span<const Float2Vector> points, float width, ArgbColor colour, uint8_t blendMode = 1);
    void DrawRect(Float3Vector topLeft, Float3Vector bottomRight, float width, ArgbColor colour, uint8_t blendMode = 1);
    void FillRect(Float3Vector topLeft, Float3Vector bottomRight, ArgbColor colour, uint8_t blendMode = 1);
    void FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colour,
                  uint8_t blendMode = 1);
    void FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colourA, ArgbColor colourB,
                  ArgbColor colourC, ArgbColor colourD, uint8_t blendMode = 1);
    void FillEllipse(Float3Vector topLeft, Float3Vector bottomRight, ArgbColor colour, uint8_t blendMode = 1);

private:
    void EmitQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor ca, ArgbColor cb,
                  ArgbColor cc, ArgbColor cd, uint8_t blendMode);

    SpriteBatch& batch_;
    std::array<SpriteVertex, 4> vertices_{};
};

} // namespace Veltor
