/*
 * Stands in for the drawing side of the renderer: the target keeps each draw together with the
 * sheet bound at that moment, and the view supplies simple arithmetic for turning world positions
 * into pixels.
 */
#pragma once

// A draw target that writes down the draws it is given, and a drawing view
// with a fixed pixel plane (one pixel per 32 world units, no tint), for the
// voxel model renderer's tests.

#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Simulation/WorldProjection.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"

#include <memory>
#include <vector>

namespace Veltor::Tesk::Testing {

struct RecordedModelDraw {
    std::shared_ptr<Sheet> Bound;
    ModelRenderData Data;
    // Points at the caller's vertices without owning them, so it is good only as long as that
    // vector lives.
    const std::vector<ModelVertex>* Vertices = nullptr;
    ModelMatrix Transform{};
    ModelVector Light{};
    Float3Vector Ambient;
    Float3Vector Diffuse;
    float PaletteRow = 0;
    float NormalsRow = 0;
};

struct RecordingDrawTarget final : ModelDrawTarget {
    void BindSheet(const std::shared_ptr<Sheet>& sheet) override {
        bound = sheet;
        ++binds;
    }
    void Draw(const ModelRenderData& data, const std::vector<ModelVertex>* vertices, const ModelMatrix& transform,
              const ModelVector& light, Float3Vector ambient, Float3Vector diffuse, float paletteRow,
              float normalsRow) override {
        // The values fill RecordedModelDraw by position. Ambient and diffuse share a type, as do
        // the two rows, so swapping fields there would still compile and record them wrongly.
        draws.push_back({bound, data, vertices, transform, light, ambient, diffuse, paletteRow, normalsRow});
    }
    std::shared_ptr<Sheet> bound;
    int binds = 0;
    std::vector<RecordedModelDraw> draws;
};

// One object serves as both view and projection. Height counts against y, so a raised point moves
// up the screen.
struct FixedDrawView final : WorldDrawView, WorldProjection {
    Float2Vector ScreenPosition(Int3Position p) const override { return {p.X / 32.0f, (p.Y - p.Z) / 32.0f}; }
    // Whole division cuts towards zero: x = 40 gives pixel 1, where ScreenPosition gives 1.25.
    Int2Pair ScreenPixelPosition(Int3Position p) const override { return {p.X / 32, (p.Y - p.Z) / 32}; }
    Float3Vector ScreenPositionWithDepth(Int3Position p) const override {
        return {p.X / 32.0f, (p.Y - p.Z) / 32.0f, p.Y / 32.0f};
    }
    Float3Vector ScreenPixelPositionWithDepth(Int3Position p) const override { return ScreenPositionWithDepth(p); }
    // The third component comes from the height here, while for positions it comes from y.
    Float3Vector ScreenVector(Int3Offset v) const override { return {v.X / 32.0f, (v.Y - v.Z) / 32.0f, v.Z / 32.0f}; }
    Int2Pair WorldToScreenScaledF(Float3Vector p) const override {
        return {static_cast<int32_t>(p.X), static_cast<int32_t>(p.Y)};
    }
    std::optional<Float3Vector> WorldTint(Int3Position) const override { return std::nullopt; }
};

} // namespace Veltor::Tesk::Testing
