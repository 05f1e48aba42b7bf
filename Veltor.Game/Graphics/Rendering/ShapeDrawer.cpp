/*
 * Turns lines, outlines and filled shapes into four-cornered coloured quads and queues them on a
 * sprite batch. Every shape ends in EmitQuad, which fills the scratch quad and hands it over;
 * outlines get there through DrawPolyline, and ellipses through one line per pixel row. Stroke
 * widths are split evenly to both sides of the given points. Nothing is drawn at once: the batch
 * decides when its queued quads go out.
 */
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"

#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"

#include <cmath>
#include <vector>

namespace Veltor {

namespace {

SpriteVertex ColourVertex(Float3Vector p, ArgbColor colour) {
    // Premultiplied first, then split into bytes: opaque red 0xFFFF0000 becomes r 1, g 0, b 0, a
    // 1. A point at (10, 20) is stored as (10.5, 20.5).
    uint32_t c = GraphicsUtil::PremultiplyAlpha(colour.Argb);
    float r = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
    float g = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
    float b = static_cast<float>(c & 0xFF) / 255.0f;
    float a = static_cast<float>(c >> 24) / 255.0f;
    return SpriteVertex(p + ShapeDrawer::PixelCentreOffset, r, g, b, a, 0u);
}

// Half the width along the segment's normal (x and y only).
Float3Vector Normal(Float3Vector s, Float3Vector e, float width) {
    // From (0, 0) to (10, 0) with width 2 the unit direction is (1, 0) and the result (0, 1). The
    // ends must differ in x or y, since the length is a divisor.
    float dx = e.X - s.X, dy = e.Y - s.Y;
    float length = std::sqrt(dx * dx + dy * dy);
    float ux = dx / length, uy = dy / length;
    return {-uy * width / 2, ux * width / 2, 0};
}

// Where the line through a along u meets the line through b along v.
Float3Vector Intersect(Float3Vector a, Float3Vector u, Float3Vector b, Float3Vector v) {
    // Solved with cross products; den is that of the two directions, so they must not be parallel.
    // With a (0, 1), u (1, 0), b (9, 0) and v (0, 1), ca is -1, cb is 9 and den is 1, which gives
    // (9, 1).
    float ca = a.X * u.Y - a.Y * u.X;
    float cb = b.X * v.Y - b.Y * v.X;
    float den = u.X * v.Y - u.Y * v.X;
    return {(u.X * cb - v.X * ca) / den, (u.Y * cb - v.Y * ca) / den, (a.Z + b.Z) / 2};
}

} // namespace

void ShapeDrawer::EmitQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor ca, ArgbColor cb,
                           ArgbColor cc, ArgbColor cd, uint8_t blendMode) {
    vertices_[0] = ColourVertex(a, ca);
    vertices_[1] = ColourVertex(b, cb);
    vertices_[2] = ColourVertex(c, cc);
    vertices_[3] = ColourVertex(d, cd);
    // The batch copies the four vertices, so the next call may overwrite the scratch quad.
    batch_.DrawQuadVertices(vertices_, blendMode);
}

void ShapeDrawer::DrawLine(Float3Vector start, Float3Vector end, float width, ArgbColor colour, uint8_t blendMode) {
    DrawLine(start, end, width, colour, colour, blendMode);
}

void ShapeDrawer::DrawLine(Float3Vector start, Float3Vector end, float width, ArgbColor startColour,
                           ArgbColor endColour, uint8_t blendMode) {
    Float3Vector n = Normal(start, end, width);
    // The corners run round the line, two at the start and then two at the end, so a colour change
    // blends along its length.
    EmitQuad(start - n, start + n, end + n, end - n, startColour, startColour, endColour, endColour, blendMode);
}

void ShapeDrawer::DrawLine(Float2Vector start, Float2Vector end, float width, ArgbColor colour, uint8_t blendMode) {
    DrawLine(Float3Vector(start, 0), Float3Vector(end, 0), width, colour, blendMode);
}

void ShapeDrawer::DrawLines(std::span<const Float3Vector> points, float width, ArgbColor colour, bool joined,
                            uint8_t blendMode) {
    if (joined) {
        DrawPolyline(points, colour, false, blendMode, width);
        return;
    }
    // Starting at 1 means that an empty or one-point span draws nothing.
    for (std::size_t i = 1; i < points.size(); ++i) DrawLine(points[i - 1], points[i], width, colour, blendMode);
}

void ShapeDrawer::DrawPolyline(std::span<const Float3Vector> points, ArgbColor colour, bool closed, uint8_t blendMode,
                               float width) {
    std::size_t count = points.size();
    if (count < 2) return;
    // Two points make a plain line even when closed: the way there and back are parallel and have
    // no corner to mitre.
    if (count == 2) {
        DrawLine(points[0], points[1], width, colour, blendMode);
        return;
    }
    // Four points give four segments when closed and three when open; the modulo in point() leads
    // the closing segment back to point 0.
    std::size_t segments = closed ? count : count - 1;
    auto point = [&](std::size_t i) { return points[i % count]; };
    auto direction = [&](std::size_t segment) { return point(segment + 1) - point(segment); };
    auto normal = [&](std::size_t segment) { return Normal(point(segment), point(segment + 1), width); };
    // The corners at point i on the two sides: the meeting point of the
    // offset lines of the segments before and after it.
    auto corner = [&](std::size_t i, float side) -> Float3Vector {
        bool open = !closed && (i == 0 || i == count - 1);
        if (open) {
            // An open end touches a single segment, so it is cut square with that segment's
            // normal: the first segment for point 0, the last one (count - 2) otherwise.
            std::size_t segment = i == 0 ? 0 : count - 2;
            return point(i) + normal(segment) * side;
        }
        // Adding count - 1 avoids going below zero: for point 0 of 4, before is 3 and after is 0.
        // On a square (0, 0), (10, 0), (10, 10), (0, 10) with width 2, point 0 gets the corners
        // (-1, -1) and (1, 1).
        std::size_t before = (i + count - 1) % count, after = i % count;
        return Intersect(point(before) + normal(before) * side, direction(before), point(after) + normal(after) * side,
                         direction(after));
    };
    Float3Vector startMinus = corner(0, -1), startPlus = corner(0, 1);
    for (std::size_t s = 0; s < segments; ++s) {
        Float3Vector endMinus = corner(s + 1, -1), endPlus = corner(s + 1, 1);
        // The closing segment ends on the very corners where the first one began.
        if (closed && s + 1 == count) {
            endMinus = corner(0, -1);
            endPlus = corner(0, 1);
        }
        EmitQuad(startMinus, startPlus, endPlus, endMinus, colour, colour, colour, colour, blendMode);
        // Each segment starts on the corners where the last one ended, so neighbouring quads share
        // an edge.
        startMinus = endMinus;
        startPlus = endPlus;
    }
}

void ShapeDrawer::DrawPolygon(std::span<const Float3Vector> points, float width, ArgbColor colour, uint8_t blendMode) {
    DrawPolyline(points, colour, true, blendMode, width);
}

void ShapeDrawer::DrawPolygon(std::span<const Float2Vector> points, float width, ArgbColor colour, uint8_t blendMode) {
    std::vector<Float3Vector> flat;
    flat.reserve(points.size());
    for (Float2Vector p : points) flat.emplace_back(p, 0.0f);
    DrawPolygon(flat, width, colour, blendMode);
}

void ShapeDrawer::DrawRect(Float3Vector tl, Float3Vector br, float width, ArgbColor colour, uint8_t blendMode) {
    // The corners must go round the outline. The upper two take their depth from tl and the lower
    // two from br.
    Float3Vector corners[4] = {tl, {br.X, tl.Y, tl.Z}, br, {tl.X, br.Y, br.Z}};
    DrawPolyline(corners, colour, true, blendMode, width);
}

void ShapeDrawer::FillRect(Float3Vector tl, Float3Vector br, ArgbColor colour, uint8_t blendMode) {
    FillQuad(tl, {br.X, tl.Y, tl.Z}, br, {tl.X, br.Y, br.Z}, colour, blendMode);
}

void ShapeDrawer::FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colour,
                           uint8_t blendMode) {
    EmitQuad(a, b, c, d, colour, colour, colour, colour, blendMode);
}

void ShapeDrawer::FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colourA,
                           ArgbColor colourB, ArgbColor colourC, ArgbColor colourD, uint8_t blendMode) {
    EmitQuad(a, b, c, d, colourA, colourB, colourC, colourD, blendMode);
}

void ShapeDrawer::FillEllipse(Float3Vector t, Float3Vector b, ArgbColor colour, uint8_t blendMode) {
    if (b.Y < t.Y) return;
    float cx = (t.X + b.X) / 2;
    float ry = (b.Y - t.Y) / 2;
    for (float y = t.Y; y <= b.Y; y += 1) {
        // Depth runs evenly from the top row to the bottom row.
        float z = t.Z + (b.Z - t.Z) * (y - t.Y) / (b.Y - t.Y);
        float dy = y - (t.Y + b.Y) / 2;
        // Half the row's width from the ellipse equation. For a box from (0, 0) to (10, 10), row y
        // = 2 has dy -3 and hw 5 * sqrt(1 - 9/25) = 4, so it spans x 1 to 9.
        float hw = (b.X - t.X) / 2 * std::sqrt(1 - dy * dy / (ry * ry));
        DrawLine(Float3Vector(cx - hw, y, z), Float3Vector(cx + hw, y, z), 1, colour, blendMode);
    }
}

} // namespace Veltor
