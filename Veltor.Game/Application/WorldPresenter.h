#pragma once

// The shown world: it owns the SimulationWorld that is on the screen and
// couples it with the part that draws it. The frame loop reads the world's
// timestep through it, the logic step ticks the world's own manager when
// that is not the current one, and the render step runs its stages in
// order. Dispose releases the world first, then the drawing part.

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor {

class SimulationWorld;

class WorldPresenter {
public:
    // The drawing part of a shown world; every stage does nothing by default.
    class RenderPart {
    public:
        virtual ~RenderPart() = default;
        virtual void PreFrame() {}
        virtual void Prepare() {}
        virtual void PostPrepare() {}
        virtual void DrawWorld() {}
        virtual void DrawOverlays() {}
        virtual void Start() {}
        virtual void Dispose() {}
    };

    // Makes the drawing part of a world; none draws nothing.
    using RenderPartFactory = std::function<std::unique_ptr<RenderPart>(SimulationWorld& world)>;

    WorldPresenter(std::unique_ptr<SimulationWorld> world, std::unique_ptr<RenderPart> renderPart);
    ~WorldPresenter();
    WorldPresenter(const WorldPresenter&) = delete;
    WorldPresenter& operator=(const WorldPresenter&) = delete;

    // Null after Dispose.
    SimulationWorld* World() const noexcept { return world_.get(); }
    RenderPart& Rendering() noexcept { return *renderPart_; }
    // Frames drawn of this world.
    int32_t DrawnFrames() const noexcept { return drawnFrames_; }
    void CountDrawnFrame() noexcept { ++drawnFrames_; }

    // The world, then the drawing part; once.
    void Dispose();

private:
    std::unique_ptr<SimulationWorld> world_;
    std::unique_ptr<RenderPart> renderPart_;
    int32_t drawnFrames_ = 0;
    bool disposed_ = false;
};

} // namespace Veltor
