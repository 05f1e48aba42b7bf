/*
 * Tests the order of work in a rendered frame by having its parts write lines to one shared log.
 * Frame() runs the steps in the order they depend on: tick, prepare, draw, switch to the
 * interface, draw in screen space. The world entity supplies terrain, hooks and post passes, units
 * supply renderables, overlays and screen parts, and an effect adds its own. The tests compare the
 * places of lines in the log and the state the batch renderer is left in. Components hold a plain
 * pointer to the log, which must outlive them.
 */
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Presentation/TerrainLayer.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include "../Graphics/RendererFixture.h"
#include "PresentationFixture.h"
#include "TestSupport/Graphics/StillRenderable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor {
namespace RenderPassTests {

using Log = std::vector<std::string>;
using Testing::DescriptorTable;
using Testing::Makes;
using Testing::PresentationFixture;

// Logs each step; sorted by its Y.
class LoggedRenderable final : public Testing::StillRenderable {
public:
    // The y and zOffset given here add up to the depth used for sorting. The log is not owned.
    LoggedRenderable(Log* log, std::string name, int32_t y = 0, int32_t zOffset = 0)
        : StillRenderable({0, y, 0}, zOffset), log_(log), name_(std::move(name)) {}
    static RenderablePtr Make(Log* log, std::string name, int32_t y = 0, int32_t zOffset = 0) {
        return std::make_shared<const LoggedRenderable>(log, std::move(name), y, zOffset);
    }
    const std::string& Name() const noexcept { return name_; }
    // The line is written before the base class does the preparing, so its place in the log is the
    // moment preparation was asked for.
    PreparedRenderablePtr PrepareRender(const WorldDrawView& view) const override {
        log_->push_back("prepare " + name_);
        return SelfPreparedRenderable::PrepareRender(view);
    }
    void Render(const WorldDrawView&) const override { log_->push_back("draw " + name_); }
    void RenderDebugBounds(const WorldDrawView&) const override { log_->push_back("debug " + name_); }

private:
    Log* log_;
    std::string name_;
};

// A unit's look: renderables, overlays and screen renderables named after it.
class UnitLook final : public Object, public RenderSource, public OverlayProvider, public ScreenProvider {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<UnitLook>("UnitLook")
                                          .Interface<RenderSource>()
                                          .Interface<OverlayProvider>()
                                          .Interface<ScreenProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    RenderableList Renderables(const SimEntity&, const WorldDrawView&) const override {
        return {LoggedRenderable::Make(log, name, y)};
    }
    // Decides whether a unit out of view is left out for overlays and screen parts. Its world
    // renderable is left out in either case.
    bool Partitioned() const override { return partitioned; }
    // Overlay and screen parts keep the default Y of 0, so y places the unit's world renderable
    // alone.
    RenderableList OverlayRenderables(const SimEntity&, WorldRenderer&) override {
        return {LoggedRenderable::Make(log, name + " overlay")};
    }
    RenderableList ScreenRenderables(const SimEntity&, WorldRenderer&) override {
        return {LoggedRenderable::Make(log, name + " screen")};
    }

    // Null until Unit() fills it in, so units have to be made through Unit() before a frame is
    // run.
    Log* log = nullptr;
    std::string name;
    int32_t y = 0;
    bool partitioned = true;
};

// The world entity's parts of the pass.
class WorldParts final : public Object,
                         public RenderSource,
                         public TerrainLayer,
                         public AfterWorldDrawer,
                         public AfterPostPassDrawer,
                         public FrameHook,
                         public BeforeWorldPassHook,
                         public RenderDebugOptions,
                         public WorldShownListener {
public:
    explicit WorldParts(Log* log) : log_(log) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<WorldParts>("WorldParts")
                                          .Interface<RenderSource>()
                                          .Interface<TerrainLayer>()
                                          .Interface<AfterWorldDrawer>()
                                          .Interface<AfterPostPassDrawer>()
                                          .Interface<FrameHook>()
                                          .Interface<BeforeWorldPassHook>()
                                          .Interface<RenderDebugOptions>()
                                          .Interface<WorldShownListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    RenderableList Renderables(const SimEntity&, const WorldDrawView&) const override {
        // Depth 5 sorts the world entity's own renderable before the effect at 7 and the units at
        // 10 and 40 in the frame test.
        return {LoggedRenderable::Make(log_, "world", 5)};
    }
    void Draw(WorldRenderer&, Viewport&) override { log_->push_back("terrain"); }
    void DrawAfterWorld(WorldRenderer&) override { log_->push_back("after world"); }
    void DrawAfterPostPasses(WorldRenderer&) override { log_->push_back("after post passes"); }
    void FrameStarted() override { log_->push_back("frame start"); }
    void FrameEnded() override { log_->push_back("frame end"); }
    // The batch renderer is idle: no pass holds a frame buffer bound.
    void BeforeWorldPass(WorldRenderer&) override {
        const QuadBatchRenderer* batch = QuadBatchRenderer::Current();
        // The state is written into the log line because it has changed again by the time a test
        // can look at it.
        log_->push_back(batch != nullptr && batch->RenderState() == QuadBatchRenderer::IdleState ? "before world (idle)"
                                                                                                 : "before world");
    }
    void UpdateFrame() override { log_->push_back("debug update"); }
    bool ShowRenderGeometry() const override { return showGeometry; }
    bool ShowEntityIndex() const override { return showIndex; }
    void WorldShown(SimulationWorld&, WorldRenderer& renderer) override {
        log_->push_back("shown");
        shownBy = &renderer;
    }

    bool showGeometry = false;
    bool showIndex = false;
    WorldRenderer* shownBy = nullptr;

private:
    Log* log_;
};

// Logs its layer number, so that several passes can be told apart. Draw does not look at enabled_:
// the code that runs the passes has to ask Enabled() first.
class LoggedPostPass final : public Object, public PostPass {
public:
    LoggedPostPass(Log* log, int32_t layer, bool enabled) : log_(log), layer_(layer), enabled_(enabled) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<LoggedPostPass>("LoggedPostPass").Interface<PostPass>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t Layer() const override { return layer_; }
    bool Enabled() const override { return enabled_; }
    void Draw(WorldRenderer&) override { log_->push_back("post " + std::to_string(layer_)); }

private:
    Log* log_;
    int32_t layer_;
    bool enabled_;
};

// An effect is not an entity and reports no screen rectangle here, yet its renderable and its
// overlay must both turn up in the frame.
class LoggedEffect final : public WorldEffect, public OverlayEffect {
public:
    explicit LoggedEffect(Log* log) : log_(log) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<LoggedEffect>("LoggedEffect").Base<WorldEffect>().Interface<OverlayEffect>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Tick(SimulationWorld&) override {}
    RenderableList Renderables(const WorldDrawView&) const override {
        return {LoggedRenderable::Make(log_, "effect", 7)};
    }
    RenderableList OverlayRenderables(WorldRenderer&) override {
        return {LoggedRenderable::Make(log_, "effect overlay")};
    }

private:
    Log* log_;
};

// Holds the log, the world and the batch renderer for a test. The log is declared before the world
// and so is destroyed after it, which keeps the components' pointers to it valid.
class RenderPassTest : public Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        renderer = &MakeRenderer();
        world = std::make_unique<PresentationFixture>(WorldKind::Match, 64, 64, [this](DescriptorTable& rules) {
            // WorldParts comes first because Parts() takes component 0 of the world entity. The
            // passes are listed as layers 2, 1 and 0 with 1 disabled, so one frame shows both the
            // order of layers and the skipping.
            rules.Add("world", {Makes<WorldParts>(&log), Makes<LoggedPostPass>(&log, 2, true),
                                Makes<LoggedPostPass>(&log, 1, false), Makes<LoggedPostPass>(&log, 0, true)});
            // Unit() relies on this order: the bounds are component 0 and the look is component 1.
            rules.Add("unit", {Makes<Testing::BoxBounds>(), Makes<UnitLook>()});
        });
        presenter = world->renderer.get();
        // At zoom 1 the view has the window's 1024 x 768 pixels, so it reaches 512 and 384 to
        // either side of its centre.
        presenter->Viewport().SetZoom(1.0f);
        presenter->Viewport().SetCentre({1000, 600}); // the view is (488, 216) to (1512, 984)
        // The fixture's render target merely records the sizes it is asked for, so the batch
        // renderer has to be given the view size here.
        renderer->ResizeWorldBuffer(presenter->Viewport().ViewSize());
    }

    // A unit whose render rectangle is 10 x 10 at the pixel.
    UnitLook& Unit(std::string name, Int2Pair pixel, int32_t y, bool partitioned = true) {
        std::shared_ptr<SimEntity> entity = presenter->World().CreateEntity(true, "unit", none);
        world->entities.push_back(entity);
        auto* bounds = TypeCast<Testing::BoxBounds>(entity->Components()[0].get());
        // The entity is already in the world at this point. Its bounds still count, because the
        // index holds new entities back until its next update and reads them then.
        bounds->rects = {IntRect(pixel, Int2Pair(10, 10))};
        auto* look = TypeCast<UnitLook>(entity->Components()[1].get());
        look->log = &log;
        look->name = std::move(name);
        look->y = y;
        look->partitioned = partitioned;
        return *look;
    }
    WorldParts& Parts() { return *TypeCast<WorldParts>(presenter->World().WorldEntity()->Components()[0].get()); }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    // A line that was not logged gives log.size(), which is greater than the place of any line
    // that was.
    std::ptrdiff_t At(const std::string& line) const { return std::find(log.begin(), log.end(), line) - log.begin(); }
    // PrepareRenderables fills the lists that Draw and DrawScreenSpace use up. BeginUI has to come
    // between those two, because screen parts are drawn in the interface state and not in the
    // world pass.
    void Frame() {
        presenter->TickRender();
        presenter->PrepareRenderables();
        presenter->Draw();
        renderer->BeginUI();
        presenter->DrawScreenSpace();
    }

    Log log;
    TypeIndexedSet none;
    QuadBatchRenderer* renderer = nullptr;
    std::unique_ptr<PresentationFixture> world;
    WorldRenderer* presenter = nullptr;
};

TEST_F(RenderPassTest, AFrameGathersSortsPreparesAndDrawsInPassOrder) {
    Unit("far", {1000, 700}, 40);
    Unit("near", {1100, 700}, 10);
    // Its rectangle at (3000, 1500) is well past the view's far corner at (1512, 984).
    Unit("outside", {3000, 1500}, 0);
    presenter->World().AddEffect(std::make_unique<LoggedEffect>(&log));
    auto& shader = static_cast<Testing::RecordingShader&>(renderer->WorldBatch().Shader());
    // Erased so that the values found after the frame must have been sent during it.
    shader.values.erase("ModeValues");
    const Int2Pair origin = presenter->Viewport().TopLeft();
    const Int2Pair viewSize = presenter->Viewport().ViewSize();
    Frame();
    EXPECT_EQ(shader.values["ModeValues"], (std::vector<float>{1.0f, 0.0f})); // the first pass sends the defaults
    // The world pass covers the view, from its top-left in absolute world
    // pixels, so that its image lands on the screen where the viewport
    // places the world.
    EXPECT_EQ(shader.values["Scroll"][0], static_cast<float>(origin.X));
    EXPECT_EQ(shader.values["Scroll"][1], static_cast<float>(origin.Y));
    const Int2Pair drawn = renderer->WorldSprite()->Bounds().Size();
    // The world image may be drawn smaller than the view. Multiplied by the downscale it must come
    // back to the view's size, or the world would appear at the wrong scale.
    EXPECT_FLOAT_EQ(static_cast<float>(drawn.X) * renderer->WorldDownscale().X, static_cast<float>(viewSize.X));
    EXPECT_FLOAT_EQ(static_cast<float>(drawn.Y) * renderer->WorldDownscale().Y, static_cast<float>(viewSize.Y));
    EXPECT_FALSE(presenter->RenderMode().Dirty());

    // Stage 1 in depth order: near (10), world (5 is less) ...
    std::vector<std::string> prepared;
    // The search starts after the eight characters of the prefix and keeps lines with no further
    // space, so "prepare near" stays and "prepare near overlay" is dropped.
    for (const std::string& line : log)
        if (line.starts_with("prepare ") && line.find(' ', 8) == std::string::npos) prepared.push_back(line);
    // The depths are 5, 7, 10 and 40, although far was created before near.
    EXPECT_EQ(prepared, (std::vector<std::string>{"prepare world", "prepare effect", "prepare near", "prepare far"}));
    EXPECT_FALSE(Logged("prepare outside"));
    EXPECT_FALSE(Logged("prepare outside overlay")); // partitioned and out of view
    EXPECT_TRUE(Logged("prepare far overlay"));
    EXPECT_TRUE(Logged("prepare effect overlay"));
    EXPECT_TRUE(Logged("prepare near screen"));

    // The world pass: terrain, world renderables, post pass 2, after-world,
    // (post pass 1 disabled), after post passes, overlays, post pass 0.
    EXPECT_EQ(std::count(log.begin(), log.end(), "before world (idle)"), 1);
    // Screen parts are drawn last, yet they are prepared with the rest before the world pass
    // begins.
    EXPECT_LT(At("prepare near screen"), At("before world (idle)"));
    EXPECT_LT(At("before world (idle)"), At("terrain"));
    EXPECT_LT(At("terrain"), At("draw world"));
    EXPECT_LT(At("draw far"), At("post 2"));
    EXPECT_LT(At("post 2"), At("after world"));
    EXPECT_LT(At("after world"), At("after post passes"));
    EXPECT_FALSE(Logged("post 1"));
    EXPECT_LT(At("after post passes"), At("draw far overlay"));
    EXPECT_LT(At("draw effect overlay"), At("post 0"));
    EXPECT_LT(At("post 0"), At("draw near screen"));
    EXPECT_TRUE(Logged("debug update"));
    EXPECT_FALSE(Logged("debug far"));

    // The lists must be empty once the frame is over, or the next frame would draw these
    // renderables again.
    EXPECT_TRUE(presenter->WorldRenderables().empty());
    EXPECT_TRUE(presenter->OverlayRenderables().empty());
    EXPECT_TRUE(presenter->ScreenRenderables().empty());
    EXPECT_EQ(renderer->RenderState(), QuadBatchRenderer::InterfaceState);
}

TEST_F(RenderPassTest, ProvidersThatAreNotPartitionedServeEntitiesOutOfView) {
    Unit("outside", {3000, 1500}, 0, false);
    Frame();
    // The unit is still out of view, so its world renderable is left out. The flag lets through
    // its overlay and screen parts alone.
    EXPECT_FALSE(Logged("prepare outside"));
    EXPECT_TRUE(Logged("prepare outside overlay"));
    EXPECT_TRUE(Logged("prepare outside screen"));
}

TEST_F(RenderPassTest, ADestroyedWorldEntityMakesThePassDoNothing) {
    Unit("near", {1100, 700}, 10);
    presenter->TickRender();
    // Set after the tick, so it is preparing and drawing that must notice the destroyed entity.
    presenter->World().WorldEntity()->SetDestroyed(true);
    presenter->PrepareRenderables();
    presenter->Draw();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(presenter->WorldRenderables().empty());
    // Idle again means that no pass was left open by the early return.
    EXPECT_EQ(renderer->RenderState(), QuadBatchRenderer::IdleState);
    presenter->World().WorldEntity()->SetDestroyed(false);
}

TEST_F(RenderPassTest, TheDebugSwitchesOutlineEveryListInOrder) {
    Unit("near", {1100, 700}, 10);
    // The first switch makes the renderables log their debug lines. The second outlines the
    // rectangles held by the index.
    Parts().showGeometry = true;
    Parts().showIndex = true;
    Frame();
    EXPECT_LT(At("debug near"), At("debug near overlay"));
    EXPECT_LT(At("debug near overlay"), At("debug near screen"));
    // The unit's render rectangle is outlined too (four sides drawn in the
    // screen batch and flushed at the end of the pass).
    EXPECT_FALSE(Graphics().draws.empty());
}

TEST_F(RenderPassTest, FrameHooksAndTheShownNoticeReachTheWorldsComponents) {
    presenter->BeginFrameHooks();
    presenter->EndFrameHooks();
    // The exact match also shows that building the world and its renderer wrote nothing to the
    // log.
    EXPECT_EQ(log, (Log{"frame start", "frame end"}));
    presenter->LoadComplete();
    EXPECT_EQ(Parts().shownBy, presenter);
}

TEST_F(RenderPassTest, ADisabledPostPassIsSkippedWithoutAFlush) {
    renderer->BeginWorld({0, 0}, {64, 64});
    FlushableBatch* world = &renderer->WorldBatch();
    // Made current by hand, so that a flush can be seen: it sets the current batch back to null.
    renderer->SetCurrentBatch(world);
    // Layer 1 is disabled. A flush for it would split the batch although nothing is drawn in
    // between.
    presenter->RunPostPasses(1);
    EXPECT_EQ(renderer->CurrentBatch(), world);
    // Layer 2 is enabled. What was collected before it must reach the target before the pass
    // draws, so the batch is flushed first.
    presenter->RunPostPasses(2);
    EXPECT_EQ(renderer->CurrentBatch(), nullptr);
    EXPECT_TRUE(Logged("post 2"));
}

TEST(RenderPassOrder, SortsByDepthAndKeepsTiesInCollectionOrder) {
    Log log;
    // Depth is Y plus the offset: a has 10 + 0, b has 5 + 5 = 10, c has 3 and d has 2147483647 +
    // 1. In 32 bits d would wrap to the lowest value and sort first.
    RenderableList list{LoggedRenderable::Make(&log, "a", 10), LoggedRenderable::Make(&log, "b", 5, 5),
                        LoggedRenderable::Make(&log, "c", 3), LoggedRenderable::Make(&log, "d", 2147483647, 1)};
    // The sort has to be stable. Otherwise items of equal depth could change places between frames
    // and flicker where they overlap.
    WorldRenderer::SortForDrawing(list);
    std::vector<std::string> names;
    // The static cast holds because the list was filled with LoggedRenderable objects alone.
    for (const RenderablePtr& r : list) names.push_back(static_cast<const LoggedRenderable&>(*r).Name());
    // a and b tie at 10; d's depth does not wrap.
    EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "b", "d"}));
}

} // namespace RenderPassTests
} // namespace Veltor
