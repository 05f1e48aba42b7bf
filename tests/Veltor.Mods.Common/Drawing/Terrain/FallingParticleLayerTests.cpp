/*
 * Drives a weather layer through its life: filling the visible area, fading in and out as its
 * condition changes, moving and wrapping particles, and easing the wind. Simulation ticks advance
 * the fades and the wind, while Render moves and draws the particles. WeatherWorld sets the layer
 * up on the world entity, and CountingDrawer records what Render asks for. The random generator is
 * seeded, so the particles are the same on each run.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/FallingParticleLayer.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Movement/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace FallingParticleLayerTests {

using Testing::RulesWorld;

// Counts the calls and keeps the last one; allocates nothing.
class CountingDrawer final : public ColourDrawer {
public:
    void DrawLine(Float3Vector start, Float3Vector end, float width, ArgbColor colour) override {
        ++lines;
        last = {start, end, width, colour};
    }
    void DrawGradientLine(Float3Vector, Float3Vector, float, ArgbColor, ArgbColor) override { ++other; }
    void FillQuad(Float3Vector, Float3Vector, Float3Vector, Float3Vector, ArgbColor) override { ++other; }
    void FillRect(Float3Vector topLeft, Float3Vector bottomRight, ArgbColor colour) override {
        ++rects;
        last = {topLeft, bottomRight, 0, colour};
        // Keeps the first rectangle beside the last one, so a test can check the particle at the
        // front of the list. Lines do not fill it.
        if (rects == 1) first = last;
    }
    void DrawRect(Float3Vector, Float3Vector, float, ArgbColor) override { ++other; }
    void DrawPolyline(std::span<const Float3Vector>, float, ArgbColor, bool) override { ++other; }
    void DrawPolygon(std::span<const Float3Vector>, float, ArgbColor) override { ++other; }

    struct Call {
        Float3Vector a, b;
        float width = 0;
        ArgbColor colour;
    };
    int32_t lines = 0, rects = 0, other = 0;
    Call first, last;
};

// Particles that stand still unless a test gives them speed.
std::shared_ptr<FallingParticleLayerConfig> StillConfig() {
    // The upper end of a drift range is exclusive, so {0, 1} leaves a drift of 0. With a single
    // wind level of 0 and no speeds, just wrapping can move a particle.
    auto c = std::make_shared<FallingParticleLayerConfig>();
    c->WindLevels = {0};
    c->ChangingWind = false;
    c->DriftRange = {0, 1};
    c->FallSpeed = {0, 0};
    c->SwaySpeed = {0, 0};
    c->SwayStep = {0, 0};
    return c;
}

// A world whose own entity carries a layer that the flag "dry" disables.
struct WeatherWorld : RulesWorld {
    explicit WeatherWorld(
        std::shared_ptr<FallingParticleLayerConfig> layerConfig = std::make_shared<FallingParticleLayerConfig>())
        : config(std::move(layerConfig)) {
        // The condition is set and evaluated before the config joins the world rules, as Start()
        // builds the layer from it.
        config->Condition = std::make_shared<FlagExpression>("!dry");
        config->EvaluateDefaultCondition();
        worldRuleConfigs.push_back(config);
        Start();
        // Seeded before the resize, which fills the area with random particles.
        World().SeedLocalRandom(5);
        layer = &World().WorldEntity()->Get<FallingParticleLayer>();
        layer->ResizeToView({1920, 1080}, 2.0f);
    }
    void Tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) World().Tick();
    }
    // The token from GrantFlag is what RevokeFlag needs to take the flag back, so Dry(false) has
    // to follow a Dry(true).
    void Dry(bool dry) {
        if (dry)
            token = World().WorldEntity()->GrantFlag("dry");
        else
            token = World().WorldEntity()->RevokeFlag(token);
    }
    std::shared_ptr<FallingParticleLayerConfig> config;
    FallingParticleLayer* layer = nullptr;
    int32_t token = 0;
};

TEST(FallingParticleLayer, FillsTheVisibleAreaAtTheConfiguredDensity) {
    WeatherWorld w;
    ASSERT_FALSE(w.layer->IsDisabled());
    // The view is divided by the zoom: 1920 / 2 = 960 and 1080 / 2 = 540.
    EXPECT_EQ(w.layer->VisibleWidth(), 960);
    EXPECT_EQ(w.layer->VisibleHeight(), 540);
    // The area has 960 x 540 = 518400 pixels, so 414 particles are about 8 to a square of 100 x
    // 100.
    ASSERT_EQ(w.layer->Particles().size(), 414u);

    std::set<float> drifts;
    std::set<int32_t> sizes;
    for (const FallingParticle& p : w.layer->Particles()) {
        drifts.insert(p.Drift);
        sizes.insert(p.Size);
        EXPECT_TRUE(p.X >= 0 && p.X < 960 && p.Y >= 0 && p.Y < 540);
        EXPECT_TRUE(p.FallSpeed >= 2.5f && p.FallSpeed < 5.0f);
        EXPECT_TRUE(p.SwayDirection == 1 || p.SwayDirection == -1);
        // The streak keeps the particle's red, green and blue and takes 0xC8, or 200 of 255, as
        // its alpha.
        EXPECT_EQ(p.StreakColour.Argb, (p.Colour.Argb & 0x00FFFFFFu) | 0xC8000000u);
    }
    EXPECT_EQ(drifts, (std::set<float>{-1.0f, 0.0f}));
    EXPECT_EQ(sizes, (std::set<int32_t>{1, 2, 3}));
    // A zoom of 0 would be a divisor, so it is refused with an exception.
    EXPECT_THROW(w.layer->ResizeToView({1920, 1080}, 0.0f), ArgumentOutOfRangeError);
}

TEST(FallingParticleLayer, ThinsOutAndBackInFromTheShareItHadReached) {
    struct Case {
        int32_t fadeTicks;
    } cases[] = {{1000}, {3000}}; // 3000: beyond what 32-bit products hold
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fadeTicks);
        auto config = std::make_shared<FallingParticleLayerConfig>();
        // Equal lengths make a number of ticks the same share in both directions, so half a fade
        // out can be undone by half a fade in.
        config->FadeInTicks = config->FadeOutTicks = c.fadeTicks;
        WeatherWorld w(config);
        EXPECT_EQ(w.layer->ShownCount(), 0); // nothing before the first tick
        w.Tick();
        EXPECT_EQ(w.layer->ShownCount(), 414);

        w.Dry(true);
        w.Tick(c.fadeTicks / 2);
        EXPECT_EQ(w.layer->ShownCount(), 207);
        w.Dry(false);
        // Checked without a tick in between: turning round at half must not jump to none or to
        // all.
        EXPECT_EQ(w.layer->ShownCount(), 207); // resumes at the matching share
        w.Tick(c.fadeTicks / 2);
        EXPECT_EQ(w.layer->ShownCount(), 414);

        w.Dry(true);
        w.Tick(c.fadeTicks * 9 / 10);
        // One tenth is left: 414 / 10 = 41.4, cut to 41.
        EXPECT_EQ(w.layer->ShownCount(), 41);
        w.Tick(c.fadeTicks / 10);
        EXPECT_EQ(w.layer->ShownCount(), 0);
    }
}

TEST(FallingParticleLayer, StartsAtTheStartShareWhetherEnabledOrNot) {
    auto half = std::make_shared<FallingParticleLayerConfig>();
    half->StartPercent = 50;
    WeatherWorld enabled(half);
    enabled.Tick();
    // Half of 1000 is 500, and the one tick adds 1.
    EXPECT_EQ(enabled.layer->FadeInProgress(), 501);

    WeatherWorld disabled(half);
    disabled.Dry(true);
    disabled.Tick();
    EXPECT_EQ(disabled.layer->FadeOutProgress(), 501);
    // With 501 of 1000 ticks faded out, 499 are left: 414 x 499 / 1000 = 206.6, cut to 206.
    EXPECT_EQ(disabled.layer->ShownCount(), 414 * 499 / 1000);
}

TEST(FallingParticleLayer, ParticlesLeavingTheAreaWrapToTheOtherSide) {
    WeatherWorld w(StillConfig());
    w.Tick();
    // A copy, because Render changes the particle in place and the old position is needed for the
    // comparison.
    const FallingParticle p0 = w.layer->Particles()[0];
    // Place the area so that the first particle stands 3 pixels past its
    // right edge and inside it vertically.
    FallingParticleLayer::Frame frame;
    const int32_t left = static_cast<int32_t>(p0.X) - 960 - 3;
    // The area is 960 x 540, so its centre lies 480 and 270 from its edges. With X at 500, left is
    // -463 and the area ends at 497; the particle at 500 is 3 past it and moves back by 960 to
    // -460, which is left + 3.
    frame.ViewCentre = {left + 480, 270};
    CountingDrawer drawer;
    w.layer->Render(frame, drawer);
    const FallingParticle& moved = w.layer->Particles()[0];
    EXPECT_EQ(moved.X, static_cast<float>(left + 3));
    EXPECT_EQ(moved.Y, p0.Y);
    EXPECT_EQ(drawer.rects, 414);
    // The Y of the particle serves as the third coordinate too, for both corners.
    EXPECT_EQ(drawer.first.a, Float3Vector(moved.X, moved.Y, moved.Y));
    EXPECT_EQ(drawer.first.b, Float3Vector(moved.X + p0.Size, moved.Y + p0.Size, moved.Y));
}

TEST(FallingParticleLayer, MotionScalesWithTheFrameTimeAndStopsWhilePaused) {
    auto config = StillConfig();
    config->FallSpeed = {4, 4};
    WeatherWorld w(config);
    w.Tick();
    FallingParticleLayer::Frame frame;
    // This centre makes the area 0 to 960 by 0 to 540, where the particles were placed, so the
    // view itself wraps none of them.
    frame.ViewCentre = {480, 270};
    frame.TimestepMilliseconds = 40;
    CountingDrawer drawer;
    frame.NowMilliseconds = 1000;
    w.layer->Render(frame, drawer); // the first frame moves a full tick
    const float y0 = w.layer->Particles()[0].Y;
    // 10 of 40 milliseconds are a quarter of a tick, and a quarter of speed 4 is 1 pixel. A
    // particle near the bottom edge may wrap on that step, hence the second case.
    const float y1 = y0 + 1.0f < 540.0f ? y0 + 1.0f : y0 + 1.0f - 540.0f;
    frame.NowMilliseconds = 1010;
    w.layer->Render(frame, drawer);
    EXPECT_FLOAT_EQ(w.layer->Particles()[0].Y, y1);
    frame.Paused = true;
    // A full tick later, which would be 4 pixels if the frame were not paused.
    frame.NowMilliseconds = 1050;
    w.layer->Render(frame, drawer);
    EXPECT_FLOAT_EQ(w.layer->Particles()[0].Y, y1);
}

TEST(FallingParticleLayer, StreaksTrailAgainstTheWindAndFall) {
    auto config = StillConfig();
    config->DrawSquares = false;
    config->WindLevels = {2};
    config->FallSpeed = {3, 3};
    WeatherWorld w(config);
    w.Tick();
    FallingParticleLayer::Frame frame;
    frame.ViewCentre = {480, 270};
    frame.Paused = true;
    CountingDrawer drawer;
    w.layer->Render(frame, drawer);
    EXPECT_EQ(drawer.lines, 414);
    EXPECT_EQ(drawer.rects, 0);
    // Particles are drawn in list order, so the last of the 414 matches the drawer's last call.
    const FallingParticle& p = w.layer->Particles()[413];
    EXPECT_EQ(drawer.last.a, Float3Vector(p.X, p.Y, p.Y));
    // The tail lies 2 pixels to the left for a wind of 2 and 2 up for a fall speed of 3, so the
    // vertical trail is shorter than the fall of one tick.
    EXPECT_EQ(drawer.last.b, Float3Vector(p.X - 2.0f, p.Y - 2.0f, p.Y));
    EXPECT_EQ(drawer.last.width, static_cast<float>(p.Size));
    EXPECT_EQ(drawer.last.colour, p.StreakColour);
}

TEST(FallingParticleLayer, TheWindEasesTowardsTheGustLevel) {
    for (const bool instant : {false, true}) {
        SCOPED_TRACE(instant);
        RulesWorld w;
        w.Start();
        FallingParticleLayerConfig config;
        config.WindLevels = {0, 1};
        // The upper end is exclusive, so the first wait can only be 1 tick.
        config.GustInterval = {1, 2}; // the first gust on the first tick
        config.InstantWindChange = instant;
        // A seed whose layer starts at level 0, from where a gust always rises.
        std::unique_ptr<FallingParticleLayer> layer;
        for (int32_t seed = 1; !layer || layer->WindLevelIndex() != 0; ++seed) {
            w.World().SeedLocalRandom(seed);
            // The layer keeps using the config it is given by pointer. The config is therefore
            // declared first and destroyed last, and later changes to it reach the layer.
            layer = std::make_unique<FallingParticleLayer>(&config, w.World());
        }
        // The first wait has been drawn already. This range applies when the gust of the first
        // tick draws the next one.
        config.GustInterval = {100000, 100001}; // and no further gust
        SimEntity& entity = *w.World().WorldEntity();
        layer->Tick(entity);
        EXPECT_EQ(layer->WindLevelIndex(), 1);
        if (instant) {
            EXPECT_EQ(layer->Wind(), 1.0f);
            continue;
        }
        for (int32_t i = 1; i < 50; ++i) layer->Tick(entity);
        // 50 ticks have passed, counting the one above, so the wind rises by 0.01 a tick.
        EXPECT_NEAR(layer->Wind(), 0.5f, 1e-4f);
        for (int32_t i = 50; i < 100; ++i) layer->Tick(entity);
        // The easing may stop up to one step of 0.01 short of the level; the rest of the tolerance
        // is for rounding. From there the wind must hold still.
        EXPECT_NEAR(layer->Wind(), 1.0f, 0.0101f);
        const float settled = layer->Wind();
        for (int32_t i = 0; i < 10; ++i) layer->Tick(entity);
        EXPECT_EQ(layer->Wind(), settled);
    }
}

TEST(FallingParticleLayer, AFrameAllocatesNothing) {
    WeatherWorld w;
    // Nothing is shown before the first tick, and a frame without particles would prove nothing.
    w.Tick();
    CountingDrawer drawer;
    FallingParticleLayer::Frame frame;
    frame.ViewCentre = {480, 270};
    const int64_t bytes = Testing::BytesAllocatedDuring([&] {
        for (int32_t i = 0; i < 10; ++i) {
            frame.NowMilliseconds += 40;
            w.layer->Render(frame, drawer);
        }
    });
    EXPECT_EQ(bytes, 0);
    // 10 frames of 414 particles each, so the frames did draw while the bytes were counted.
    EXPECT_EQ(drawer.rects, 4140);
}

TEST(FallingParticleLayer, SettingsItCannotDrawWithAreRefused) {
    // Each entry spoils one setting: ranges need exactly two values and lists at least one.
    std::pair<const char*, std::function<void(FallingParticleLayerConfig&)>> bad[] = {
        {"one gust value", [](FallingParticleLayerConfig& c) { c.GustInterval = {150}; }},
        {"three sizes",
         [](FallingParticleLayerConfig& c) {
             c.ParticleSize = {1, 2, 3};
         }},
        {"no drift", [](FallingParticleLayerConfig& c) { c.DriftRange = {}; }},
        {"one fall speed", [](FallingParticleLayerConfig& c) { c.FallSpeed = {1}; }},
        {"one sway step", [](FallingParticleLayerConfig& c) { c.SwayStep = {1}; }},
        {"no colours", [](FallingParticleLayerConfig& c) { c.ParticleColours.clear(); }},
        {"no wind levels", [](FallingParticleLayerConfig& c) { c.WindLevels.clear(); }},
    };
    // The defaults must pass first, or a refusal below could come from a setting the entry did not
    // touch.
    EXPECT_NO_THROW(FallingParticleLayerConfig().Validate());
    for (auto& [name, change] : bad) {
        FallingParticleLayerConfig c;
        change(c);
        EXPECT_THROW(c.Validate(), ContentError) << name;
    }
}

} // namespace FallingParticleLayerTests
} // namespace Veltor::Common
