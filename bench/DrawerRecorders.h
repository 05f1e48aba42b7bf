/*
 * Takes overlay draw calls without putting them on a screen. SummingDrawer folds some arguments of
 * each call into one number; RecordingDrawer turns each call into a DrawCall tagged with a kind;
 * Replay walks such a list in order and picks the drawer method by the tag. The tags the recorder
 * writes and the cases in Replay have to agree.
 */
#pragma once

// Drawers for the overlay benchmarks: one that only sums what it is given
// (so the calls cannot be optimised away), one that records every call, and
// the replay of a recording into a drawer, the floor of any overlay drawing.

#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include <span>
#include <vector>

namespace Veltor::Bench {

class SummingDrawer final : public Common::ColourDrawer {
public:
    void DrawLine(Float3Vector a, Float3Vector b, float w, ArgbColor c) override { Add(a.X + b.Y + w, c); }
    void DrawGradientLine(Float3Vector a, Float3Vector b, float w, ArgbColor c, ArgbColor) override {
        Add(a.X + b.Y + w, c);
    }
    void FillQuad(Float3Vector a, Float3Vector, Float3Vector c, Float3Vector, ArgbColor colour) override {
        Add(a.X + c.Y, colour);
    }
    void FillRect(Float3Vector a, Float3Vector b, ArgbColor c) override { Add(a.X + b.Y, c); }
    void DrawRect(Float3Vector a, Float3Vector b, float w, ArgbColor c) override { Add(a.X + b.Y + w, c); }
    void DrawPolyline(std::span<const Float3Vector> p, float w, ArgbColor c, bool) override {
        Add(static_cast<float>(p.size()) + w, c);
    }
    void DrawPolygon(std::span<const Float3Vector> p, float w, ArgbColor c) override {
        Add(static_cast<float>(p.size()) + w, c);
    }
    double sum = 0;

private:
    // Takes in the low byte of the colour, its blue part, so the colour has to be computed too: v
    // = 2.5 with 0xFF0000FF adds 257.5.
    void Add(float v, ArgbColor c) { sum += static_cast<double>(v) + static_cast<double>(c.Argb & 0xFF); }
};

// What the items issued, to be handed to a drawer again as they were.
struct DrawCall {
    // 0 is a line, 1 a quad, 2 a rectangle, 3 a polyline, 4 a polygon.
    int Kind;
    Float3Vector A, B, C, D;
    float Width;
    ArgbColor Colour;
    // Filled for polylines and polygons only. It is an owned copy, because the span handed to the
    // recorder need not outlive the call.
    std::vector<Float3Vector> Points;
};

class RecordingDrawer final : public Common::ColourDrawer {
public:
    void DrawLine(Float3Vector a, Float3Vector b, float w, ArgbColor c) override {
        calls.push_back({0, a, b, {}, {}, w, c, {}});
    }
    void DrawGradientLine(Float3Vector a, Float3Vector b, float w, ArgbColor c, ArgbColor) override {
        calls.push_back({0, a, b, {}, {}, w, c, {}});
    }
    void FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colour) override {
        calls.push_back({1, a, b, c, d, 0, colour, {}});
    }
    void FillRect(Float3Vector a, Float3Vector b, ArgbColor c) override {
        calls.push_back({2, a, b, {}, {}, 0, c, {}});
    }
    void DrawRect(Float3Vector a, Float3Vector b, float w, ArgbColor c) override {
        calls.push_back({2, a, b, {}, {}, w, c, {}});
    }
    void DrawPolyline(std::span<const Float3Vector> p, float w, ArgbColor c, bool) override {
        calls.push_back({3, {}, {}, {}, {}, w, c, {p.begin(), p.end()}});
    }
    void DrawPolygon(std::span<const Float3Vector> p, float w, ArgbColor c) override {
        calls.push_back({4, {}, {}, {}, {}, w, c, {p.begin(), p.end()}});
    }
    std::vector<DrawCall> calls;
};

// target must not be the recorder that owns calls: its push_back could move the vector while this
// loop walks it.
inline void Replay(const std::vector<DrawCall>& calls, Common::ColourDrawer& target) {
    for (const DrawCall& c : calls) {
        switch (c.Kind) {
        case 0: target.DrawLine(c.A, c.B, c.Width, c.Colour); break;
        case 1: target.FillQuad(c.A, c.B, c.C, c.D, c.Colour); break;
        case 2: target.FillRect(c.A, c.B, c.Colour); break;
        case 3: target.DrawPolyline(c.Points, c.Width, c.Colour, false); break;
        // Takes 4, the polygon, and any other number not listed above.
        default: target.DrawPolygon(c.Points, c.Width, c.Colour); break;
        }
    }
}

} // namespace Veltor::Bench
