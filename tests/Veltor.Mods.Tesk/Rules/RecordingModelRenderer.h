#pragma once

// A job runner that writes down the jobs it is given, and a drawing view
// with a fixed pixel plane (one pixel per 32 world units, no tint), for the
// voxel model renderer's tests.

#include "Veltor.Game/Graphics/WorldDrawView.h"
#include "Veltor.Game/Simulation/WorldProjection.h"
#include "Veltor.Mods.Tesk/Rules/ModelRenderJob.h"

#include <vector>

namespace Veltor::Tesk::Testing {

struct RecordingJobRunner final : ModelRenderJobRunner {
    void Run(const ModelRenderJob& job) override { jobs.push_back(job); }
    std::vector<ModelRenderJob> jobs;
};

struct FixedDrawView final : WorldDrawView, WorldProjection {
    Float2Vector ScreenPosition(Int3Position p) const override { return {p.X / 32.0f, (p.Y - p.Z) / 32.0f}; }
    Int2Pair ScreenPixelPosition(Int3Position p) const override { return {p.X / 32, (p.Y - p.Z) / 32}; }
    Float3Vector ScreenPositionWithDepth(Int3Position p) const override {
        return {p.X / 32.0f, (p.Y - p.Z) / 32.0f, p.Y / 32.0f};
    }
    Float3Vector ScreenPixelPositionWithDepth(Int3Position p) const override { return ScreenPositionWithDepth(p); }
    Float3Vector ScreenVector(Int3Offset v) const override { return {v.X / 32.0f, (v.Y - v.Z) / 32.0f, v.Z / 32.0f}; }
    Int2Pair WorldToScreenScaledF(Float3Vector p) const override {
        return {static_cast<int32_t>(p.X), static_cast<int32_t>(p.Y)};
    }
    std::optional<Float3Vector> WorldTint(Int3Position) const override { return std::nullopt; }
};

} // namespace Veltor::Tesk::Testing
