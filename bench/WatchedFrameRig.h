#pragma once

// The drawing side of the benchmarks that time a watched match's frame: a
// 1024 x 768 window drawn by Mesa's software renderer (SDL's offscreen
// driver), the renderer installed for the rig's life, the presenter a match
// runner makes through it, and the two frames they compare: the whole view
// and the terrain alone.

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor {
class QuadBatchRenderer;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace VeltorBench {

class WatchedFrameRig {
public:
    WatchedFrameRig();
    ~WatchedFrameRig();
    WatchedFrameRig(const WatchedFrameRig&) = delete;
    WatchedFrameRig& operator=(const WatchedFrameRig&) = delete;

    // The presentation for a match runner; the presenter made last is
    // Presenter().
    std::unique_ptr<Veltor::WorldRenderer> MakePresenter(std::unique_ptr<Veltor::SimulationWorld> world);
    Veltor::WorldRenderer& Presenter();
    Veltor::QuadBatchRenderer& Renderer();

    // The whole frame of the presenter's view; the renderables it drew.
    int64_t DrawWhole();
    // The same view with nothing but the world's terrain.
    void DrawTerrainOnly(Veltor::SimulationWorld& world);
    // Every draw queued so far has been carried out once the screen's pixels
    // can be read back.
    void WaitForTheRenderer();
    // Milliseconds on the wall clock for `frames` draws until the renderer
    // has finished them.
    double TimeFrames(int32_t frames, const std::function<void()>& draw);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace VeltorBench
