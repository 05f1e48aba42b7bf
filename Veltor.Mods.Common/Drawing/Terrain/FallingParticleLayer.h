#pragma once

// Weather over the view, from the world's own entity: a field of particles
// the size of the visible area that fall, drift sideways with a wind that
// changes in gusts, sway, and wrap around the visible area. When the
// component becomes disabled the particles thin out over FadeOutTicks; when
// it is enabled again they thicken over FadeInTicks, from the share they had
// reached. Wind and fades advance per tick, motion per drawn frame (scaled
// by the time since the last one, frozen while the world is paused).
//
// All of it is cosmetic: floats and the world's local generator, never the
// synchronised one. A frame allocates nothing.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/Terrain/FallingParticle.h"
#include "Veltor.Mods.Common/Drawing/Terrain/FallingParticleLayerConfig.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor {
class MtRandom;
class WorldRenderer;
}

namespace Veltor::Common {

class ColourDrawer;

class FallingParticleLayer final : public ConditionalComponentOf<FallingParticleLayerConfig>,
                                   public TickingComponent,
                                   public AfterWorldDrawer {
public:
    // What a drawn frame needs to know of the view and the clock.
    struct Frame {
        // The view's centre, in the drawing space's pixels.
        Int2Pair ViewCentre;
        int64_t NowMilliseconds = 0;
        // The world's tick length in milliseconds, above 0.
        int32_t TimestepMilliseconds = 40;
        bool Paused = false;
    };

    FallingParticleLayer(const FallingParticleLayerConfig* config, SimulationWorld& world);

    // Recreates the particles for a screen of that many pixels seen at the
    // zoom. ArgumentOutOfRangeError for a zoom that is not above 0.
    void ResizeToView(Int2Pair screenSize, float zoom);
    // The same for the batch renderer's window.
    void ResizeToView(float zoom);

    void Tick(SimEntity& entity) override;
    // Moves and draws the share of the particles the fade leaves, squares or
    // streaks, depth their Y.
    void Render(const Frame& frame, ColourDrawer& drawer);
    // Render in the renderer's world pixels, with its view centre, the
    // world's pause and timestep and the steady clock; first resized when
    // the window or the zoom changed.
    void Render(WorldRenderer& renderer);
    void DrawAfterWorld(WorldRenderer& renderer) override { Render(renderer); }

    std::span<const FallingParticle> Particles() const noexcept { return particles_; }
    int32_t VisibleWidth() const noexcept { return visibleWidth_; }
    int32_t VisibleHeight() const noexcept { return visibleHeight_; }
    float Wind() const noexcept { return wind_; }
    int32_t WindLevelIndex() const noexcept { return windLevelIndex_; }
    int32_t FadeInProgress() const noexcept { return fadeInProgress_; }
    int32_t FadeOutProgress() const noexcept { return fadeOutProgress_; }
    // How many particles the fade shows now.
    int32_t ShownCount() const noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    MtRandom& Random() const;
    int32_t DrawInt(const std::vector<int32_t>& range) const;
    float DrawFloat(const std::vector<float>& range) const;

    SimulationWorld* world_;
    std::vector<FallingParticle> particles_;
    int32_t fadeInTicks_;
    int32_t fadeOutTicks_;
    float wind_ = 0;
    int32_t windLevelIndex_ = 0;
    int64_t gustTimer_ = 0;
    int32_t visibleWidth_ = 0;
    int32_t visibleHeight_ = 0;
    int64_t lastDrawTime_ = 0;
    bool starting_ = true;
    int32_t fadeInProgress_ = 0;
    int32_t fadeOutProgress_ = 0;
    Int2Pair sizedScreen_{-1, -1};
    float sizedZoom_ = 0;
};

} // namespace Veltor::Common
