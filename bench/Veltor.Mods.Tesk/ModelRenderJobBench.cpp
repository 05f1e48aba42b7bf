// The voxel model drawing's float matrices and one whole queued draw.
// MatrixMultiply and MatrixInvert run over 1 024 matrices (products of
// rotations, scales and translations, as the drawing makes them) against
// plain forms of the same arithmetic: a triple loop over rows and columns,
// and Gauss-Jordan elimination with partial pivoting (the inverses differ
// in their last bits, so only the time is compared). ModelRenderJob.Run
// draws 100 parts of four sections each, with shadows, into a draw target
// that only counts; its reference is the floor, the same matrix products in
// one plain loop with no getters, renderer or draw target.

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelMatrix.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderJob.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRendererConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"

#include "Veltor.Mods.Tesk/Drawing/Models/RecordingModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/TinyVoxelModels.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ModelRenderJobBench {

using namespace Veltor;
using namespace Veltor::Tesk;

constexpr int32_t MatrixCount = 1024;
constexpr int32_t PartCount = 100;
constexpr int32_t SectionCount = 4;

// Built from i alone, so ours and the plain forms get the same input. The rotation applies first,
// then the scale, then the translation. f runs 0 to 12, so the x scale stays between 1 and 2.5 and
// the matrix can be inverted.
ModelMatrix SampleMatrix(int32_t i) {
    const ModelMatrix turn =
        MatrixFromRotation(IntRotation(TurnAngle(i * 7), TurnAngle(i * 3), TurnAngle(i * 37)).AsMatrix());
    const auto f = static_cast<float>(i % 13);
    return MatrixMultiply(MatrixTranslation(f, -f / 2, 3), MatrixMultiply(MatrixScale(1 + f / 8, 1, 2), turn));
}

std::vector<ModelMatrix> SampleMatrices() {
    std::vector<ModelMatrix> matrices;
    for (int32_t i = 0; i < MatrixCount; ++i) matrices.push_back(SampleMatrix(i));
    return matrices;
}

// Matrices are stored column by column: row r, column c is at 4 * c + r. Row 1, column 2 of the
// product is thus at 9 and sums a[1], a[5], a[9], a[13] times b[8] to b[11].
ModelMatrix PlainMultiply(const ModelMatrix& a, const ModelMatrix& b) {
    ModelMatrix result{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[static_cast<std::size_t>(4 * k + r)] * b[static_cast<std::size_t>(4 * c + k)];
            result[static_cast<std::size_t>(4 * c + r)] = sum;
        }
    return result;
}

std::optional<ModelMatrix> PlainInvert(const ModelMatrix& m) {
    // Each row holds the matrix on the left and the identity on the right. The row steps that turn
    // the left half into the identity turn the right half into the inverse.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[static_cast<std::size_t>(4 * c + r)];
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int col = 0; col < 4; ++col) {
        // Takes the largest remaining value in the column as divisor, which limits rounding error
        // and avoids a zero on the diagonal when a lower row has something else.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
        // Even the best candidate is zero, so the matrix has no inverse; the test also guards the
        // division below.
        if (a[pivot][col] == 0) return std::nullopt;
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        // Read before the loop, which overwrites a[col][col] on the way; factor below is kept in a
        // copy for the same reason.
        const float scale = 1 / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const float factor = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= factor * a[col][c];
        }
    }
    ModelMatrix result{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) result[static_cast<std::size_t>(4 * c + r)] = a[r][c + 4];
    return result;
}

template <class Multiply>
void RunMultiply(benchmark::State& state, Multiply multiply) {
    const std::vector<ModelMatrix> matrices = SampleMatrices();
    for (auto _ : state) {
        // Multiplies neighbours, so 1024 matrices give 1023 products, the number reported as items
        // below.
        for (std::size_t i = 0; i + 1 < matrices.size(); ++i) {
            ModelMatrix product = multiply(matrices[i], matrices[i + 1]);
            benchmark::DoNotOptimize(product);
        }
    }
    state.SetItemsProcessed(state.iterations() * (MatrixCount - 1));
}

template <class Invert>
void RunInvert(benchmark::State& state, Invert invert) {
    const std::vector<ModelMatrix> matrices = SampleMatrices();
    for (auto _ : state) {
        for (const ModelMatrix& m : matrices) {
            std::optional<ModelMatrix> inverse = invert(m);
            benchmark::DoNotOptimize(inverse);
        }
    }
    state.SetItemsProcessed(state.iterations() * MatrixCount);
}

void BM_MultiplyOurs(benchmark::State& state) { RunMultiply(state, MatrixMultiply); }
void BM_MultiplyReference(benchmark::State& state) { RunMultiply(state, PlainMultiply); }
void BM_InvertOurs(benchmark::State& state) { RunInvert(state, MatrixInvert); }
void BM_InvertReference(benchmark::State& state) { RunInvert(state, PlainInvert); }

BENCHMARK(BM_MultiplyOurs)->Name("ModelMatrix.Multiply/Ours");
BENCHMARK(BM_MultiplyReference)->Name("ModelMatrix.Multiply/Reference");
BENCHMARK(BM_InvertOurs)->Name("ModelMatrix.Invert/Ours");
BENCHMARK(BM_InvertReference)->Name("ModelMatrix.Invert/Reference");

// Counts the draws and keeps one number of each, so that none is dropped.
struct CountingDrawTarget final : ModelDrawTarget {
    void BindSheet(const std::shared_ptr<Sheet>&) override {}
    void Draw(const ModelRenderData&, const std::vector<ModelVertex>*, const ModelMatrix& transform,
              const ModelVector& light, Float3Vector, Float3Vector, float, float) override {
        ++draws;
        // Element 12 is the x translation of a matrix stored by columns. Adding it and a part of
        // the light makes each draw's results count, so their computation cannot be discarded.
        sum += transform[12] + light[2];
    }
    int64_t draws = 0;
    float sum = 0;
};

// A grid of ten by ten, 32 apart, with heights 0, 16 and 32 in turn: part 37 is at (224, 96, 16).
Int3Offset OffsetOf(int32_t i) { return Int3Offset(32 * (i % 10), 32 * (i / 10), 16 * (i % 3)); }
IntRotation RotationOf(int32_t i) { return IntRotation::FromYaw(TurnAngle(i * 37)); }

// One queued draw of the hundred parts, as the renderer makes it.
struct Placement {
    Placement() {
        // Set before the renderer is built from config.
        config.SheetSize = 2048;
        models = std::make_unique<ModelRenderer>(config);
        models->SetDrawTarget(target);
        auto parts = std::make_shared<std::vector<ModelPart>>();
        // The getters take i by value because they outlive the loop.
        for (int32_t i = 0; i < PartCount; ++i)
            parts->emplace_back(
                model, [i] { return OffsetOf(i); }, [i] { return RotationOf(i); }, [] { return false; },
                [i] { return static_cast<uint32_t>(i); }, true);
        // Render queues a job instead of drawing; the copy taken from the queue below can then be
        // run again and again without queueing the parts anew.
        models->Render(view, std::move(parts), IntRotation(TurnAngle(64), TurnAngle::Zero, TurnAngle(128)),
                       IntRotation::Zero, IntRotation(TurnAngle(100), TurnAngle::Zero, TurnAngle(200)),
                       Float3Vector(0.5f, 0.5f, 0.5f), Float3Vector(0.6f, 0.6f, 0.6f), 1.0f, std::nullopt, std::nullopt,
                       std::nullopt);
        job = models->QueuedJobs().front();
    }
    // The body runs before the members are destroyed, so the flush still finds the view, the model
    // and the target alive.
    ~Placement() {
        // The queued copy runs once more here; the benchmark's copy is let go.
        models->Flush();
    }

    ModelRendererConfig config;
    std::shared_ptr<CountingDrawTarget> target = std::make_shared<CountingDrawTarget>();
    std::unique_ptr<ModelRenderer> models;
    Tesk::Testing::FixedDrawView view;
    std::shared_ptr<const VoxelModel> model = std::make_shared<VoxelModel>(
        "four", Tesk::Testing::TinyModel(SectionCount), Tesk::Testing::TinyTransforms(SectionCount, 4));
    ModelRenderJob job;
};

void BM_JobOurs(benchmark::State& state) {
    Placement placement;
    for (auto _ : state) placement.job.Run();
    // The target adds up over all passes, so one use of the sum after the loop keeps the draws'
    // results in use.
    benchmark::DoNotOptimize(placement.target->sum);
    state.SetItemsProcessed(state.iterations() * PartCount);
}

void BM_JobReference(benchmark::State& state) {
    // Same setup as ours, so the loop can take the camera, scale and shadow matrices from the
    // queued job.
    Placement placement;
    const ModelRenderJob& job = placement.job;
    const VoxelModel& model = *placement.model;
    float sum = 0;
    for (auto _ : state) {
        for (int32_t p = 0; p < PartCount; ++p) {
            const Float3Vector v = placement.view.ScreenVector(OffsetOf(p));
            // The fourth component is 0, so the offset is transformed as a direction and a
            // translation in the matrix has no effect on it.
            const ModelVector t = MatrixTransformVector(job.InverseCameraMatrix, {v.X, v.Y, v.Z, 0});
            const ModelMatrix rotation = MatrixFromRotation(RotationOf(p).AsMatrix());
            const ModelMatrix world =
                MatrixMultiply(MatrixTranslation(t[0], t[1], t[2]), MatrixMultiply(job.ScaleMatrix, rotation));
            // The world matrix is carried into colour and shadow space once per part; the section
            // loop then needs one more product for each.
            const ModelMatrix colour = MatrixMultiply(job.ColourPlacement, MatrixMultiply(job.CameraMatrix, world));
            const ModelMatrix shadow = MatrixMultiply(job.ShadowPlacement, MatrixMultiply(job.ShadowMatrix, world));
            // A rotation always has an inverse, so the optional is used without a test. The
            // section's inverse is multiplied on the left further down, as inverting a product
            // reverses its order.
            const ModelMatrix lightBase = MatrixMultiply(*MatrixInvert(rotation), job.InverseShadowMatrix);
            for (int32_t s = 0; s < SectionCount; ++s) {
                const ModelMatrix section = model.SectionTransform(s, static_cast<uint32_t>(p));
                const ModelMatrix inverse = *MatrixInvert(section);
                const ModelVector light = placement.models->TransformLightVectors(MatrixMultiply(inverse, lightBase));
                // Stands for two draws a section, colour and shadow, each adding transform[12] and
                // light[2] in CountingDrawTarget; the light is computed once and counted twice.
                sum += MatrixMultiply(colour, section)[12] + MatrixMultiply(shadow, section)[12] + 2 * light[2];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * PartCount);
}

BENCHMARK(BM_JobOurs)->Name("ModelRenderJob.Run/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JobReference)->Name("ModelRenderJob.Run/Reference")->Unit(benchmark::kMicrosecond);

} // namespace ModelRenderJobBench
