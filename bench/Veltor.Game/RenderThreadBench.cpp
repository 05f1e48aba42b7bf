// The render-thread context's queue: one million posted no-op calls, against
// the same calls made directly and against a plain single-producer queue
// (boost::lockfree::spsc_queue) drained by its own thread. And 100 frames
// of 8192-vertex batches through the context against the GL device used
// directly. Both windows are hidden, on the offscreen video driver. Every
// side is timed by the wall clock: the work runs on the render thread, the
// queue's consumer or the software renderer's threads.

#include "Veltor.Game/Platform/IndexBufferApi.h"
#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Platform/ShaderSourceSet.h"
#include "Veltor.Game/Platform/VertexBufferApi.h"
#include "Veltor.Game/Platform/WindowApi.h"
#include "Veltor.Platforms.Default/Gl/RenderThread/RenderThreadContext.h"
#include "Veltor.Platforms.Default/PlatformService.h"

#include <benchmark/benchmark.h>
#include <boost/lockfree/spsc_queue.hpp>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

namespace RenderThreadBench {

using namespace Veltor;
using namespace Veltor::Platforms;

constexpr int32_t BatchSize = 8192;
constexpr int32_t IndexCount = BatchSize / 4 * 6;
constexpr int PostedCalls = 1'000'000;
constexpr int Frames = 100;

// Each run opens its own window and closes it again, so that no GL
// context, entry point table or detected profile outlives the run into
// another benchmark's (the shaders' header follows the profile).
std::unique_ptr<WindowApi> MakeWindow(GraphicsContextFactory factory) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    DeviceWindowSettings settings;
    settings.VerticalSync = false;
    PlatformService platform(settings, std::move(factory));
    return platform.CreateWindow({64, 64}, ScreenMode::Windowed, 1.0f, BatchSize, IndexCount, 0, 3);
}

RenderThreadContext& ContextOf(WindowApi& window) {
    return dynamic_cast<RenderThreadContext&>(window.GraphicsContext());
}

std::atomic<int64_t> calls{0};
[[gnu::noinline]] void NoOp() { calls.fetch_add(1, std::memory_order_relaxed); }

void BM_ContextPostedNoOps(benchmark::State& state) {
    const std::unique_ptr<WindowApi> window = MakeWindow(MakeRenderThreadContext);
    RenderThreadContext& context = ContextOf(*window);
    for (auto _ : state) {
        for (int i = 0; i < PostedCalls; ++i) context.Post([] { NoOp(); });
        context.Send([] {}); // all of them have run
    }
    state.SetItemsProcessed(state.iterations() * PostedCalls);
}
BENCHMARK(BM_ContextPostedNoOps)->Name("RenderThread.PostedNoOps/Ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContextPostedNoOps)
    ->Name("RenderThread.PostedVsDirect/Ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_DirectNoOps(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < PostedCalls; ++i) NoOp();
    state.SetItemsProcessed(state.iterations() * PostedCalls);
}
BENCHMARK(BM_DirectNoOps)->Name("RenderThread.PostedVsDirect/Reference")->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SpscQueueNoOps(benchmark::State& state) {
    boost::lockfree::spsc_queue<void (*)(), boost::lockfree::capacity<65536>> queue;
    std::atomic<bool> stop{false};
    std::atomic<int64_t> consumed{0};
    std::jthread consumer([&] {
        void (*call)() = nullptr;
        while (!stop.load(std::memory_order_acquire)) {
            while (queue.pop(call)) {
                call();
                consumed.fetch_add(1, std::memory_order_release);
            }
        }
    });
    int64_t produced = 0;
    for (auto _ : state) {
        for (int i = 0; i < PostedCalls; ++i) {
            while (!queue.push(&NoOp)) {
            }
        }
        produced += PostedCalls;
        while (consumed.load(std::memory_order_acquire) < produced) {
        }
    }
    stop.store(true, std::memory_order_release);
    state.SetItemsProcessed(state.iterations() * PostedCalls);
}
BENCHMARK(BM_SpscQueueNoOps)->Name("RenderThread.PostedNoOps/Reference")->UseRealTime()->Unit(benchmark::kMillisecond);

class OnePositionSources final : public ShaderSourceSet {
public:
    std::string VertexShaderSource() const override {
        return "{GLSL_HEADER}\nin vec3 aPosition;\nvoid main() { gl_Position = vec4(aPosition, 1.0); }\n";
    }
    std::string VertexShaderName() const override { return "bench.vert"; }
    std::string FragmentShaderSource() const override {
        return "{GLSL_HEADER}\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n";
    }
    std::string FragmentShaderName() const override { return "bench.frag"; }
    std::vector<VertexAttributeSpec> Attributes() const override { return {{"aPosition", 0x1406, 3, 0}}; }
    int32_t VertexStride() const override { return 48; }
};

// 100 frames: clear, upload a full batch, draw it, present.
void DrawFrames(benchmark::State& state, GraphicsApi& gl) {
    std::unique_ptr<ShaderApi> shader = gl.CreateShader(OnePositionSources());
    std::unique_ptr<VertexBufferApi> vertices = gl.CreateVertexBuffer(48, BatchSize);
    std::vector<uint32_t> indices(IndexCount);
    for (int32_t quad = 0; quad < BatchSize / 4; ++quad) {
        const uint32_t v = static_cast<uint32_t>(quad) * 4;
        const uint32_t pattern[6] = {v, v + 1, v + 2, v + 2, v + 3, v};
        std::copy(pattern, pattern + 6, indices.begin() + quad * 6);
    }
    std::unique_ptr<IndexBufferApi> indexBuffer = gl.CreateIndexBuffer(indices);
    VertexArray batch = gl.RentArray(48, BatchSize);
    for (auto _ : state) {
        for (int frame = 0; frame < Frames; ++frame) {
            gl.Clear();
            vertices->SetData(batch, BatchSize);
            shader->PrepareRender();
            vertices->Bind();
            indexBuffer->Bind();
            shader->ApplyAttributeLayout();
            gl.DrawElements(IndexCount, 0);
            gl.Present();
        }
        gl.Clear(); // the last frame has been drawn
    }
    vertices->Dispose();
    indexBuffer->Dispose();
    state.SetItemsProcessed(state.iterations() * Frames);
}

void BM_ContextFrames(benchmark::State& state) {
    const std::unique_ptr<WindowApi> window = MakeWindow(MakeRenderThreadContext);
    DrawFrames(state, window->GraphicsContext());
}
BENCHMARK(BM_ContextFrames)->Name("RenderThread.Frames8192/Ours")->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DirectFrames(benchmark::State& state) {
    const std::unique_ptr<WindowApi> window = MakeWindow(MakeDirectGlDevice);
    DrawFrames(state, window->GraphicsContext());
}
BENCHMARK(BM_DirectFrames)->Name("RenderThread.Frames8192/Reference")->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace RenderThreadBench
