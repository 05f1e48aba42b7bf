/*
 * Simulates and draws falling weather particles that fill the visible area. Tick advances the fade
 * and the wind once per game tick, while Render moves the particles by the time since the last
 * drawn frame and wraps those that leave the view. The particle list is rebuilt whenever the
 * window size or zoom changes, and fading only changes how many particles from its front are moved
 * and drawn. ResizeToView has to run before the inner Render, which relies on the visible size it
 * stores.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/FallingParticleLayer.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Veltor::Common {

// Config ----------------------------------------------------------------

namespace {

template <class T>
void RequirePair(const std::vector<T>& range, std::string_view name) {
    // Checks the count only, not the order of the two values; DrawInt copes with a reversed pair
    // by itself.
    if (range.size() != 2)
        throw ContentError(
            fmt::format("The falling particle layer's {} holds {} values; it takes two.", name, range.size()));
}

} // namespace

// DrawInt and DrawFloat read elements 0 and 1 unchecked, and the wind and colour picks index their
// lists directly, so a config must pass here before a layer draws from it.
void FallingParticleLayerConfig::Validate() const {
    if (WindLevels.empty()) throw ContentError("The falling particle layer has no WindLevels.");
    if (ParticleColours.empty()) throw ContentError("The falling particle layer has no ParticleColours.");
    RequirePair(GustInterval, "GustInterval");
    RequirePair(ParticleSize, "ParticleSize");
    RequirePair(DriftRange, "DriftRange");
    RequirePair(FallSpeed, "FallSpeed");
    RequirePair(SwaySpeed, "SwaySpeed");
    RequirePair(SwayStep, "SwayStep");
    RequirePair(SwayLimit, "SwayLimit");
}

void FallingParticleLayerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    Validate();
}

std::unique_ptr<Object> FallingParticleLayerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FallingParticleLayer>(this, context.World());
}

const TypeInfo& FallingParticleLayerConfig::StaticType() {
    using C = FallingParticleLayerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("FallingParticleLayerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("WindLevels", &C::WindLevels)
                                      .Field("GustInterval", &C::GustInterval)
                                      .Field("ParticleSize", &C::ParticleSize)
                                      .Field("DriftRange", &C::DriftRange)
                                      .Field("FallSpeed", &C::FallSpeed)
                                      .Field("SwaySpeed", &C::SwaySpeed)
                                      .Field("SwayStep", &C::SwayStep)
                                      .Field("SwayLimit", &C::SwayLimit)
                                      .Field("ParticleColours", &C::ParticleColours)
                                      .Field("ParticleDensity", &C::ParticleDensity)
                                      .Field("ChangingWind", &C::ChangingWind)
                                      .Field("InstantWindChange", &C::InstantWindChange)
                                      .Field("DrawSquares", &C::DrawSquares)
                                      .Field("StreakAlpha", &C::StreakAlpha)
                                      .Field("FadeOutTicks", &C::FadeOutTicks)
                                      .Field("FadeInTicks", &C::FadeInTicks)
                                      .Field("StartPercent", &C::StartPercent)
                                      .Creatable();
    return info;
}

// Layer -----------------------------------------------------------------

FallingParticleLayer::FallingParticleLayer(const FallingParticleLayerConfig* config, SimulationWorld& world)
    : ConditionalComponentOf(config), world_(&world), fadeInTicks_(std::max(config->FadeInTicks, 1)),
      fadeOutTicks_(std::max(config->FadeOutTicks, 1)) {
    // Runs before the first read of the lists below, so a config that did not come through
    // RuleSetLoaded is also checked.
    config->Validate();
    const std::vector<int32_t>& levels = config->WindLevels;
    windLevelIndex_ = config->ChangingWind ? Random().Next(static_cast<int32_t>(levels.size())) : 0;
    gustTimer_ = DrawInt(config->GustInterval);
    // Wind starts at its level's full value, so there is no ramp at the beginning.
    wind_ = static_cast<float>(levels[static_cast<std::size_t>(windLevelIndex_)]);
}

MtRandom& FallingParticleLayer::Random() const { return world_->LocalRandom(); }

int32_t FallingParticleLayer::DrawInt(const std::vector<int32_t>& range) const {
    // The far end is raised to the near one if it is smaller, so {5, 2} is drawn as 5 to 5.
    return Random().Next(range[0], std::max(range[0], range[1]));
}

float FallingParticleLayer::DrawFloat(const std::vector<float>& range) const {
    // NextFloat can reach 1; the range's far end stays out.
    float r = Random().NextFloat();
    if (r >= 1.0f) r = std::nextafter(1.0f, 0.0f);
    return range[0] + r * (range[1] - range[0]);
}

void FallingParticleLayer::ResizeToView(float zoom) { ResizeToView(WorldDrawView::Renderer().WindowSize(), zoom); }

void FallingParticleLayer::ResizeToView(Int2Pair screenSize, float zoom) {
    // Written as a negation so that NaN is refused too. It throws before any member changes, so
    // the layer keeps its former size and particles.
    if (!(zoom > 0.0f)) throw ArgumentOutOfRangeError("zoom", fmt::format("The zoom {} is not above 0.", zoom));
    const FallingParticleLayerConfig& config = Config();
    // Render compares these two with the current window and zoom to decide whether to rebuild.
    sizedScreen_ = screenSize;
    sizedZoom_ = zoom;
    const float scale = 1.0f / zoom;
    // Zooming in shows less of the world: a window 1920 wide at zoom 2 covers 960 world units.
    visibleWidth_ = std::max(0, SaturatingCast<int32_t>(static_cast<float>(screenSize.X) * scale));
    visibleHeight_ = std::max(0, SaturatingCast<int32_t>(static_cast<float>(screenSize.Y) * scale));
    // ParticleDensity counts particles per 10000 square units: 1000 by 500 at density 8 gives 400.
    // A negative density counts as 0, and an empty view gives no particles, so the position draws
    // below never get a width or height of 0.
    const int64_t count = int64_t{visibleWidth_} * visibleHeight_ * std::max(config.ParticleDensity, 0) / 10000;
    particles_.clear();
    particles_.reserve(static_cast<std::size_t>(count));
    // One is added because DrawInt leaves the far end out; ParticleSize {1, 3} can then yield 3.
    const std::vector<int32_t> size = {config.ParticleSize[0], config.ParticleSize[1] + 1};
    const auto colours = static_cast<int32_t>(config.ParticleColours.size());
    for (int64_t i = 0; i < count; ++i) {
        FallingParticle p;
        // Positions start relative to 0, not to the view's corner; the first Render that shows the
        // particle wraps it into view.
        p.X = static_cast<float>(Random().Next(visibleWidth_));
        p.Y = static_cast<float>(Random().Next(visibleHeight_));
        p.Size = DrawInt(size);
        p.Drift = static_cast<float>(DrawInt(config.DriftRange));
        p.FallSpeed = DrawFloat(config.FallSpeed);
        p.SwaySpeed = DrawFloat(config.SwaySpeed);
        p.SwayStep = DrawFloat(config.SwayStep);
        p.SwayLimit = DrawFloat(config.SwayLimit);
        p.SwayDirection = Random().Next(2) == 1 ? -1 : 1;
        p.Colour = config.ParticleColours[static_cast<std::size_t>(Random().Next(colours))];
        p.StreakColour = ArgbColor::FromArgb(config.StreakAlpha, p.Colour);
        particles_.push_back(p);
    }
}

// The shares carry over between fades in 64 bits: the products overflow
// 32 bits for fades above about 1460 ticks.
void FallingParticleLayer::OnEnabled(SimEntity& entity) {
    ConditionalComponentOf::OnEnabled(entity);
    // While starting_ is set, no share has been placed yet; the first Tick does that from
    // StartPercent.
    if (starting_) return;
    // Takes over the share still shown by the interrupted fade-out, so the particle count does not
    // jump. With 20 fade-out ticks, 5 of them done, and 40 fade-in ticks, 15 * 40 / 20 starts the
    // fade-in at 30, and both are 75 percent.
    fadeInProgress_ =
        static_cast<int32_t>((int64_t{fadeOutTicks_ - fadeOutProgress_} * fadeInTicks_ * 1000 / fadeOutTicks_) / 1000);
}

void FallingParticleLayer::OnDisabled(SimEntity& entity) {
    ConditionalComponentOf::OnDisabled(entity);
    if (starting_) return;
    // The mirror case: 10 of 40 fade-in ticks done and 20 fade-out ticks give 30 * 20 / 40 = 15,
    // which leaves 5 of 20, the same quarter shown.
    fadeOutProgress_ =
        static_cast<int32_t>((int64_t{fadeInTicks_ - fadeInProgress_} * fadeOutTicks_ * 1000 / fadeInTicks_) / 1000);
}

void FallingParticleLayer::Tick(SimEntity&) {
    if (starting_) {
        starting_ = false;
        // StartPercent is the share shown at the start, so a disabled layer turns it round: 30
        // percent of a 50-tick fade-out sets the progress to 35. The 64-bit type keeps the
        // products from overflowing.
        const int64_t p = std::clamp(Config().StartPercent, 0, 100);
        if (IsDisabled())
            fadeOutProgress_ = static_cast<int32_t>(fadeOutTicks_ * (100 - p) / 100);
        else
            fadeInProgress_ = static_cast<int32_t>(p * fadeInTicks_ / 100);
    }
    // Only the counter of the current state advances, up to its limit; the other is stale until
    // OnEnabled or OnDisabled recomputes it.
    if (IsDisabled()) {
        if (fadeOutProgress_ < fadeOutTicks_) ++fadeOutProgress_;
    } else if (fadeInProgress_ < fadeInTicks_) {
        ++fadeInProgress_;
    }

    const FallingParticleLayerConfig& config = Config();
    const auto last = static_cast<int32_t>(config.WindLevels.size()) - 1;
    // With a fixed wind or a single level there is nothing to change to, so wind_ keeps its value
    // from the constructor.
    if (!config.ChangingWind || last < 1) return;
    // A timer of 5 runs out on the fifth tick; a drawn interval of 1 or less changes the level on
    // every tick.
    if (gustTimer_-- <= 1) {
        gustTimer_ = DrawInt(config.GustInterval);
        // The level moves by at most one step. From level 0 it always rises; elsewhere a draw of 1
        // lowers it, and otherwise it rises, or stays if it is already the last.
        if (windLevelIndex_ == 0)
            ++windLevelIndex_;
        else if (Random().Next(2) == 1)
            --windLevelIndex_;
        else if (windLevelIndex_ < last)
            ++windLevelIndex_;
    }
    const auto target = static_cast<float>(config.WindLevels[static_cast<std::size_t>(windLevelIndex_)]);
    // Without InstantWindChange the wind creeps by 0.01 a tick, so a change of 1 takes about 100
    // ticks. The tolerance of 0.01 keeps it from swinging back and forth around the target.
    if (config.InstantWindChange)
        wind_ = target;
    else if (std::fabs(wind_ - target) > 0.01f)
        wind_ += wind_ < target ? 0.01f : -0.01f;
}

int32_t FallingParticleLayer::ShownCount() const noexcept {
    // The share is in thousandths: 10 of 40 fade-in ticks give 250, so 50 of 200 particles are
    // shown. Both tick counts are at least 1, so neither division is by zero.
    const int64_t share = IsDisabled() ? int64_t{fadeOutTicks_ - fadeOutProgress_} * 1000 / fadeOutTicks_
                                       : int64_t{fadeInProgress_} * 1000 / fadeInTicks_;
    return static_cast<int32_t>(static_cast<int64_t>(particles_.size()) * share / 1000);
}

namespace {

// v wrapped into [origin, origin + extent).
float Wrap(float v, int32_t origin, int32_t extent) {
    // An empty extent would make fmod return NaN.
    if (extent <= 0) return v;
    float w = std::fmod(v - static_cast<float>(origin), static_cast<float>(extent));
    // fmod keeps the sign of its dividend, so values left of the origin need one extent more: -5
    // with origin 10 and extent 100 gives -15, then 85, and returns 95.
    if (w < 0) w += static_cast<float>(extent);
    return w + static_cast<float>(origin);
}

} // namespace

void FallingParticleLayer::Render(const Frame& frame, ColourDrawer& drawer) {
    const int32_t left = frame.ViewCentre.X - visibleWidth_ / 2;
    const int32_t top = frame.ViewCentre.Y - visibleHeight_ / 2;
    // The part of a game tick since the last draw: 20 ms at a timestep of 40 gives 0.5. The cap
    // keeps a long gap between frames from moving particles by more than one tick's worth.
    const float f = std::min(static_cast<float>(frame.NowMilliseconds - lastDrawTime_) /
                                 static_cast<float>(std::max(frame.TimestepMilliseconds, 1)),
                             1.0f);
    // Stored before the early return and also while paused, so time spent hidden or paused is not
    // made up later.
    lastDrawTime_ = frame.NowMilliseconds;
    const int32_t n = ShownCount();
    if (n < 1) return;

    const bool squares = Config().DrawSquares;
    // Particles beyond n are neither moved nor drawn and wait in place until the fade shows them
    // again.
    for (int32_t i = 0; i < n; ++i) {
        FallingParticle& p = particles_[static_cast<std::size_t>(i)];
        if (!frame.Paused) {
            // Speeds are per game tick, and f scales them to this frame.
            p.X += f * (p.SwaySpeed + p.Drift + wind_);
            p.Y += f * p.FallSpeed;
            const int32_t direction = p.SwayDirection;
            if (p.SwaySpeed > p.SwayLimit || p.SwaySpeed < -p.SwayLimit) p.SwayDirection = -direction;
            p.SwaySpeed += p.SwayStep * static_cast<float>(direction);
        }
        const auto x = SaturatingCast<int32_t>(p.X);
        const auto y = SaturatingCast<int32_t>(p.Y);
        // Runs while paused too, because scrolling the view also leaves particles outside. With
        // left 100 and width 960, an x of 1070 becomes 110. An axis still inside the view comes
        // out of Wrap unchanged apart from rounding.
        if (x < left || x >= left + visibleWidth_ || y < top || y >= top + visibleHeight_) {
            p.X = Wrap(p.X, left, visibleWidth_);
            p.Y = Wrap(p.Y, top, visibleHeight_);
        }
        // Y also serves as the depth. A streak runs from the particle back to where wind and fall
        // came from: a FallSpeed of 6 puts its tail 4 units higher, and Size is its width.
        if (squares)
            drawer.FillRect(Float3Vector(p.X, p.Y, p.Y),
                            Float3Vector(p.X + static_cast<float>(p.Size), p.Y + static_cast<float>(p.Size), p.Y),
                            p.Colour);
        else
            drawer.DrawLine(Float3Vector(p.X, p.Y, p.Y), Float3Vector(p.X - wind_, p.Y - p.FallSpeed * 2 / 3, p.Y),
                            static_cast<float>(p.Size), p.StreakColour);
    }
}

void FallingParticleLayer::Render(WorldRenderer& renderer) {
    const Int2Pair screen = WorldDrawView::Renderer().WindowSize();
    const float zoom = renderer.Viewport().Zoom();
    // Has to come before the inner Render, which derives the view's corner from the stored visible
    // size. A rebuild replaces all particles with newly drawn ones but leaves the fade and the
    // wind alone.
    if (screen != sizedScreen_ || zoom != sizedZoom_) ResizeToView(screen, zoom);
    // Clock, pause state and view are gathered here, so the inner Render works from its arguments
    // and the layer's own state.
    Frame frame;
    frame.ViewCentre = renderer.Viewport().Centre();
    frame.NowMilliseconds = MillisecondClock::Steady().NowMilliseconds();
    frame.TimestepMilliseconds = world_->Timestep();
    frame.Paused = world_->Paused();
    ShapeColourDrawer drawer(WorldDrawView::Renderer().WorldShapeDrawer());
    Render(frame, drawer);
}

const TypeInfo& FallingParticleLayer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FallingParticleLayer>("FallingParticleLayer")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<AfterWorldDrawer>();
    return info;
}

} // namespace Veltor::Common
