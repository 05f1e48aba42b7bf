/*
 * Lets a test run real control code without a screen and inspect afterwards what it drew. Controls
 * reach the draw target and the font table through installed instances, so a test creates the
 * fakes first, runs the control and then reads the public vectors, which keep the calls in order.
 * Sprites, shapes, clips and texts go to separate lists, so the order between two lists is not
 * recorded. The helpers at the end supply the images and sprites that the controls look up or are
 * given.
 */
#pragma once

// Fakes for the controls' drawing: a draw target that records every call
// (sprite, source rectangle, position, scale), a label font whose
// characters have fixed advances and which records what it writes, and a
// font table of such fonts. Each installs itself for its lifetime.

#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include "TestSupport/Graphics/TestFrames.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::UiTesting {

// One sprite call, copied at the time of drawing. The source rectangle usually tells a test which
// image was drawn.
struct SpriteDraw {
    IntRect Source;
    // Not owned: it serves to compare identities and is valid while the sheet lives elsewhere.
    const Sheet* SheetUsed = nullptr;
    Float3Vector Position;
    Float3Vector Scale;
    const PaletteReference* Palette = nullptr;
    // Tells a palette call with a null palette from a plain sprite call, which also leaves Palette
    // null.
    bool WithPalette = false;
};

// One record type for all the shape calls. Rectangles and lines have two corners, a quad has four,
// and a polyline has as many as it has points. A quad has four colours and the others one; filled
// shapes keep a width of 0.
struct ShapeDraw {
    std::string Kind; // "rect", "fill", "quad", "line" or "polyline"
    std::vector<Float3Vector> Corners;
    std::vector<ArgbColor> Colours;
    float Width = 0;
};

class RecordingDrawTarget final : public UiDrawTarget {
public:
    RecordingDrawTarget() { UiDrawTarget::Install(this); }
    // Clears the installed target and does not restore an earlier one, so two recorders should not
    // overlap in time.
    ~RecordingDrawTarget() override { UiDrawTarget::Install(nullptr); }
    // A copy would not be installed, but its destructor would still remove the original from use.
    RecordingDrawTarget(const RecordingDrawTarget&) = delete;
    RecordingDrawTarget& operator=(const RecordingDrawTarget&) = delete;

    void DrawSprite(const SpriteFrame& sprite, Float3Vector position, Float3Vector scale) override {
        sprites.push_back({sprite.Bounds(), sprite.GetSheet().get(), position, scale, nullptr, false});
    }
    void DrawPaletteSprite(const SpriteFrame& sprite, const PaletteReference* palette, Float3Vector position,
                           float scale) override {
        // The single scale is spread over three axes, so both sprite calls can be compared in the
        // same way.
        sprites.push_back({sprite.Bounds(), sprite.GetSheet().get(), position, {scale, scale, scale}, palette, true});
    }
    void DrawRect(Float3Vector topLeft, Float3Vector bottomRight, float width, ArgbColor colour) override {
        shapes.push_back({"rect", {topLeft, bottomRight}, {colour}, width});
    }
    void FillRect(Float3Vector topLeft, Float3Vector bottomRight, ArgbColor colour) override {
        shapes.push_back({"fill", {topLeft, bottomRight}, {colour}, 0});
    }
    void FillQuad(Float3Vector a, Float3Vector b, Float3Vector c, Float3Vector d, ArgbColor ca, ArgbColor cb,
                  ArgbColor cc, ArgbColor cd) override {
        // Corners and colours keep the same order, so the colour at an index belongs to the corner
        // at that index.
        shapes.push_back({"quad", {a, b, c, d}, {ca, cb, cc, cd}, 0});
    }
    void DrawLine(Float3Vector a, Float3Vector b, float width, ArgbColor colour) override {
        shapes.push_back({"line", {a, b}, {colour}, width});
    }
    void DrawPolyline(std::span<const Float3Vector> points, float width, ArgbColor colour) override {
        // The span merely views the caller's points, so they are copied to outlast the call.
        shapes.push_back({"polyline", {points.begin(), points.end()}, {colour}, width});
    }
    void BeginClip(const IntRect& rect) override { clips.push_back(rect); }

    // The recorded shapes of one kind, in order.
    std::vector<const ShapeDraw*> ShapesOf(std::string_view kind) const {
        // The pointers lead into the shapes vector. Recording another shape may move its elements,
        // so use the result before drawing again.
        std::vector<const ShapeDraw*> found;
        for (const ShapeDraw& s : shapes)
            if (s.Kind == kind) found.push_back(&s);
        return found;
    }
    // Ends are just counted. Comparing the count with the size of clips shows whether the clips
    // were balanced.
    void EndClip() override { ++clipEnds; }

    std::vector<SpriteDraw> sprites;
    std::vector<ShapeDraw> shapes;
    std::vector<IntRect> clips;
    int clipEnds = 0;
};

// One text call of a fake font. Plain text leaves the contrast colours at their defaults and Extra
// at 0, and Angle is set by rotated text alone.
struct TextDraw {
    std::string Kind; // "plain", "outline", "shadow" or "rotated" (outlined)
    std::string Text;
    ArgbColor Colour;
    float X = 0, Y = 0;
    ArgbColor Dark, Light;
    int32_t Extra = 0; // outline radius or shadow distance
    float Angle = 0;
};

// Every UTF-16 unit advances by Advance (or its own entry); lines are
// LineHeight high.
class FakeFace final : public LabelFace {
public:
    // Returns the widest line and the height of all lines. With the default advances, "ab" and "c"
    // on two lines measure {2, 20}; an empty text still counts as one line and gives {0, 10}.
    Int2Pair Measure(std::string_view text) const override {
        // Lets a test see whether a control measured again or reused an earlier result.
        ++measures;
        int32_t widest = 0, lines = 1, line = 0;
        // Counting is in UTF-16 units, so a character outside the basic plane is two units and
        // advances twice.
        for (char16_t c : ToUtf16Units(text)) {
            // The break has no width of its own; it starts a new line at 0.
            if (c == u'\n') {
                ++lines;
                line = 0;
                continue;
            }
            auto found = advances.find(c);
            line += found != advances.end() ? found->second : Advance;
            // Updated with each character, so the last line counts without a closing line break.
            widest = std::max(widest, line);
        }
        return {widest, lines * LineHeight};
    }
    void DrawTextWithContrast(std::string_view text, ArgbColor colour, ArgbColor dark, ArgbColor light, int32_t radius,
                              float x, float y) const override {
        // The radius goes into Extra, the field that holds the distance for shadowed text.
        draws.push_back({"outline", std::string(text), colour, x, y, dark, light, radius});
    }
    int32_t TopOffset() const override { return Top; }
    void DrawPlain(std::string_view text, ArgbColor colour, float x, float y) const override {
        draws.push_back({"plain", std::string(text), colour, x, y, {}, {}, 0});
    }
    void DrawShadowed(std::string_view text, ArgbColor colour, ArgbColor dark, ArgbColor light, int32_t distance,
                      float x, float y) const override {
        draws.push_back({"shadow", std::string(text), colour, x, y, dark, light, distance});
    }

    void DrawRotatedWithContrast(std::string_view text, ArgbColor colour, ArgbColor dark, ArgbColor light,
                                 int32_t radius, float x, float y, float angle) const override {
        draws.push_back({"rotated", std::string(text), colour, x, y, dark, light, radius, angle});
    }

    // With an advance of 1 the width of a line is its number of units, which keeps expected
    // positions easy to work out.
    int32_t Advance = 1;
    int32_t LineHeight = 10;
    int32_t Top = 0;
    // Widths for single units, used in place of Advance.
    std::map<char16_t, int32_t> advances;
    // Mutable because the drawing and measuring calls of a font are const.
    mutable std::vector<TextDraw> draws;
    mutable int measures = 0;
};

// Starts empty: a control finds a font after the test has added it under the name that the control
// asks for.
class FakeFonts final : public LabelFonts {
public:
    FakeFonts() { LabelFonts::Install(this); }
    ~FakeFonts() override { LabelFonts::Install(nullptr); }
    FakeFonts(const FakeFonts&) = delete;
    FakeFonts& operator=(const FakeFonts&) = delete;

    // An unknown name gives null, so a test can also cover a missing font. The table keeps
    // ownership of the fonts it returns.
    const LabelFace* Find(std::string_view name) const override {
        auto found = faces.find(std::string(name));
        return found != faces.end() ? found->second.get() : nullptr;
    }
    // Returns the new font so that a test can set its widths and read its draws. Adding the same
    // name again destroys the earlier font, and references to it become invalid.
    FakeFace& Add(const std::string& name) { return *(faces[name] = std::make_unique<FakeFace>()); }

    std::map<std::string, std::unique_ptr<FakeFace>> faces;
};

// A 64 x 64 grey PNG file, the image file of test image collections.
inline std::string GreyPng64() {
    // Four bytes per pixel, 64 * 64 * 4 = 16384. The alpha bytes are 0x80 as well, so the image is
    // partly transparent.
    RawImage image(std::vector<uint8_t>(64 * 64 * 4, 0x80), RawImageFormat::Bgra32, 64, 64);
    std::vector<uint8_t> bytes = Png::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

// The image collection text (its images in "ui.png", the grey test image)
// loaded into the static graphics cache at scale 1, as the controls find it.
inline void LoadTestChrome(Veltor::Testing::TestGraphicsContent& content, const char* images) {
    content.files.Set("ui.png", GreyPng64());
    content.files.Set("chrome.yaml", images);
    // Replaces the list of image collections, so the cache is built from this text and from no
    // earlier collection.
    content.imageFiles = {"chrome.yaml"};
    // The scale and the files have to be in place before Rebuild, which reads them.
    StaticGraphicsCache::SetScale(1.0f);
    StaticGraphicsCache::Rebuild(content);
}

// A full-colour sheet that needs no renderer: sprites only point at it.
inline std::shared_ptr<Sheet> PlainSheet() { return std::make_shared<Sheet>(Sheet::FullColourKind, Int2Pair(64, 64)); }

// The sprite shares ownership of its sheet, so the caller may let go of the sheet while the sprite
// is in use.
inline std::shared_ptr<const SpriteFrame> MakeSprite(const std::shared_ptr<Sheet>& sheet, IntRect source,
                                                     float scale = 1.0f) {
    return std::make_shared<const SpriteFrame>(SpriteFrame::CreateDefaultOffset(sheet, source.Location(), source.Size(),
                                                                                SpriteFrame::FullColourChannel, scale));
}

} // namespace Veltor::Common::UiTesting
