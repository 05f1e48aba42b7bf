/*
 * Each drawing method appends one DrawCall with its own kind name, so the vector holds the calls
 * in the order they were made. Tests compare that vector with an expected list or look at single
 * entries, and clear it themselves between draws.
 */
#pragma once

// A colour drawer that keeps every call it gets, for the tests of the
// overlay items.

#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include <ostream>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

struct DrawCall {
    std::string Kind;
    std::vector<Float3Vector> Points;
    float Width = 0;
    ArgbColor Colour;
    // Differs from Colour just for gradient lines; the other kinds store their one colour twice.
    ArgbColor EndColour;
    // Set from the argument for polylines and left false for the other kinds, closed polygons
    // included.
    bool Joined = false;
    // Compares the floats exactly, so expected values must be exact too.
    friend bool operator==(const DrawCall&, const DrawCall&) = default;
};

// Lets a failed comparison print readable calls. Colours are in hex, and the stream is put back to
// decimal afterwards for whatever is printed next.
inline std::ostream& operator<<(std::ostream& out, const DrawCall& call) {
    out << call.Kind << " w" << call.Width << " c" << std::hex << call.Colour.Argb << std::dec << " [";
    for (const Float3Vector& p : call.Points) out << " (" << p.X << ", " << p.Y << ", " << p.Z << ")";
    return out << " ]";
}

class RecordingColourDrawer final : public ColourDrawer {
public:
    void DrawLine(Float3Vector start, Float3Vector end, float width, ArgbColor colour) override {
        calls.push_back({"line", {start, end}, width, colour, colour});
    }
    void DrawGradientLine(Float3Vector start, Float3Vector end, float width, ArgbColor startColour,
                          ArgbColor endColour) override {
        calls.push_back({"gradient", {start, end}, width, startColour, endColour});
    }
    // Filled shapes have no line width, so 0 is stored.
    void FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor colour) override {
        calls.push_back({"quad", {a, b, c, d}, 0, colour, colour});
    }
    void FillRect(Float3Vector topLeft, Float3Vector bottomRight, ArgbColor colour) override {
        calls.push_back({"fill", {topLeft, bottomRight}, 0, colour, colour});
    }
    void DrawRect(Float3Vector topLeft, Float3Vector bottomRight, float width, ArgbColor colour) override {
        calls.push_back({"rect", {topLeft, bottomRight}, width, colour, colour});
    }
    // The points are copied because a span does not own them and the caller's buffer may be gone
    // when the test looks.
    void DrawPolyline(std::span<const Float3Vector> points, float width, ArgbColor colour, bool joined) override {
        calls.push_back({"polyline", {points.begin(), points.end()}, width, colour, colour, joined});
    }
    void DrawPolygon(std::span<const Float3Vector> points, float width, ArgbColor colour) override {
        calls.push_back({"polygon", {points.begin(), points.end()}, width, colour, colour});
    }

    std::vector<DrawCall> calls;
};

} // namespace Veltor::Common::Testing
