/*
 * Checks how an entity turns its components into things to draw. Render sources supply renderables
 * and screen rectangles, modifiers then rework the joined list, and render-ticking components are
 * called once per component by the world's TickRender. The stub components give each result a
 * recognisable Y, X or width, so the expected values show which source a result came from and how
 * many modifiers passed over it. The last test covers countdown effects, which yield no
 * renderables at all.
 */
#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Simulation/Effects/DelayedCallbackEffect.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Effects/DelayedTargetCallbackEffect.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Effects/TargetCallbackHandler.h"
#include "Veltor.Game/Simulation/WorldProjection.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "TestSupport/Graphics/StillRenderable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace RenderSideTests {

// Serves as both the drawing view and the projection, so one object can be passed to Renderables,
// ScreenBounds and TickRender. Its results are all zero or absent, which is enough because the
// stub components ignore the view they are given.
class NoView final : public WorldDrawView, public WorldProjection {
public:
    Float3Vector ScreenPositionWithDepth(Int3Position) const override { return {}; }
    Float3Vector ScreenPixelPositionWithDepth(Int3Position) const override { return {}; }
    Float3Vector ScreenVector(Int3Offset) const override { return {}; }
    Int2Pair WorldToScreenScaledF(Float3Vector) const override { return {}; }
    std::optional<Float3Vector> WorldTint(Int3Position) const override { return std::nullopt; }
    Float2Vector ScreenPosition(Int3Position) const override { return {}; }
    Int2Pair ScreenPixelPosition(Int3Position) const override { return {}; }
};

class Mark final : public Testing::StillRenderable {
public:
    explicit Mark(int32_t y) : StillRenderable({0, y, 0}) {}
    // Builds a new Mark instead of moving this one, since renderables are shared as const. Y alone
    // is carried over; an X or Z offset is dropped, as the constructor fixes both at 0.
    RenderablePtr OffsetBy(Int3Offset v) const override { return std::make_shared<const Mark>(Position().Y + v.Y); }
};

// One component that is found through two interfaces. Its y_ appears as the Y of its renderables
// and as the X of its rectangle, so a result can be traced to its source.
class Source final : public Object, public RenderSource, public ScreenBoundsSource {
public:
    explicit Source(int32_t y) : y_(y) {}
    static const TypeInfo& StaticType() {
        // The static local makes the description run once, on the first call, and later calls
        // return the same TypeInfo.
        static const TypeInfo& info =
            TypeInfo::Describe<Source>("RenderSideSource").Interface<RenderSource>().Interface<ScreenBoundsSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    RenderableList Renderables(const SimEntity&, const WorldDrawView&) const override {
        return {std::make_shared<const Mark>(y_), std::make_shared<const Mark>(y_ + 1)};
    }
    Polygon ScreenInteractionPolygon(const SimEntity&, const WorldProjection&) const override {
        return Polygon::Empty();
    }
    std::vector<IntRect> ScreenRenderRects(const SimEntity&, const WorldProjection&) const override {
        // The second rectangle is empty on purpose: ScreenBounds is expected to leave it out of
        // its result.
        return {IntRect(y_, 0, 4, 4), IntRect::Empty};
    }

private:
    int32_t y_;
};

// Moves everything down by 100 and widens the rectangles by one.
class Lift final : public Object, public RenderModifier {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Lift>("RenderSideLift").Interface<RenderModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    RenderableList ModifyRenderables(const SimEntity&, const WorldDrawView&, RenderableList list) const override {
        RenderableList moved;
        for (const RenderablePtr& r : list) moved.push_back(r->OffsetBy(Int3Offset(0, 100, 0)));
        return moved;
    }
    std::vector<IntRect> ModifyScreenBounds(const SimEntity&, const WorldProjection&,
                                            std::vector<IntRect> bounds) const override {
        // The vector was taken by value, so widening it in place does not touch the caller's copy
        // unless the caller moved it in.
        for (IntRect& r : bounds) r.Width += 1;
        return bounds;
    }
};

class RenderTicker final : public Object, public RenderTickingComponent {
public:
    explicit RenderTicker(std::vector<uint32_t>* log) : log_(log) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RenderTicker>("RenderSideTicker").Interface<RenderTickingComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Logs the entity and not the component, so an entity with two tickers shows up twice in a
    // row.
    void RenderTick(WorldDrawView&, SimEntity& entity) override { log_->push_back(entity.ID()); }

private:
    std::vector<uint32_t>* log_;
};

std::vector<std::unique_ptr<Object>> Parts(std::unique_ptr<Object> a, std::unique_ptr<Object> b = nullptr,
                                           std::unique_ptr<Object> c = nullptr) {
    std::vector<std::unique_ptr<Object>> parts;
    // The loop runs over the addresses of the parameters because a unique_ptr cannot be moved out
    // of a braced initializer list. Null parameters are skipped, so the defaulted ones leave no
    // empty slot among the components.
    for (auto* p : {&a, &b, &c})
        if (*p) parts.push_back(std::move(*p));
    return parts;
}

TEST(EntityRenderables, SourcesInOrderThenEveryModifierOverTheResult) {
    SimulationWorld world;
    NoView view;
    auto plain = world.CreateEntityInWorld("plain", Parts(std::make_unique<Source>(1), std::make_unique<Source>(10)));
    // Two renderables per source, in component order: Y is 1, 2, 10, 11. Index 2 is therefore the
    // first one of the second source.
    RenderableList list = plain->Renderables(view);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->Position().Y, 1);
    EXPECT_EQ(list[2]->Position().Y, 10);
    EXPECT_EQ(plain->ScreenBounds(view), (std::vector<IntRect>{IntRect(1, 0, 4, 4), IntRect(10, 0, 4, 4)}));

    // One Lift stands before the Source and one after it, which shows that a modifier's place
    // among the components does not matter: both work on the finished list.
    auto lifted = world.CreateEntityInWorld(
        "lifted", Parts(std::make_unique<Lift>(), std::make_unique<Source>(1), std::make_unique<Lift>()));
    list = lifted->Renderables(view);
    ASSERT_EQ(list.size(), 2u);
    // Both lifts apply in turn: 1 + 100 + 100 = 201, and the second mark goes from 2 to 202.
    EXPECT_EQ(list[0]->Position().Y, 201);
    EXPECT_EQ(list[1]->Position().Y, 202);
    // The width grows once per Lift, 4 + 1 + 1 = 6, and the source's empty rectangle is gone.
    EXPECT_EQ(lifted->ScreenBounds(view), (std::vector<IntRect>{IntRect(1, 0, 6, 4)}));

    auto bare = world.CreateEntityInWorld("bare");
    EXPECT_TRUE(bare->Renderables(view).empty());
    EXPECT_TRUE(bare->ScreenBounds(view).empty());
}

TEST(EntityRenderables, TickRenderCallsTheRenderTickingComponentsInRegistryOrder) {
    SimulationWorld world;
    NoView view;
    std::vector<uint32_t> ticked;
    auto a = world.CreateEntityInWorld("a", Parts(std::make_unique<RenderTicker>(&ticked)));
    // The second entity carries two tickers, so its ID must follow a's ID twice.
    auto b = world.CreateEntityInWorld(
        "b", Parts(std::make_unique<RenderTicker>(&ticked), std::make_unique<RenderTicker>(&ticked)));
    world.TickRender(view);
    EXPECT_EQ(ticked, (std::vector<uint32_t>{a->ID(), b->ID(), b->ID()}));
    EXPECT_EQ(world.FrameNumber(), 0); // rendering does not advance the world
}

class NoTarget final : public TargetCallbackHandler {
public:
    // Empty because the effect that holds this handler is never ticked here; it is only asked for
    // its renderables.
    void Run(const CommandTarget&, Object*) override {}
};

TEST(EntityRenderables, TheCountdownEffectsDrawNothing) {
    NoView view;
    DelayedCallbackEffect call(3, [] {});
    EXPECT_TRUE(call.Renderables(view).empty());
    EXPECT_TRUE(call.Renderables(view).empty());
    DelayedTargetCallbackEffect target(3, std::make_shared<NoTarget>(), CommandTarget(), nullptr);
    // Asks through a const reference to the base type, the way code that knows it just as a
    // WorldEffect would. The repeated call checks that the first one changed nothing.
    const WorldEffect& asEffect = target;
    EXPECT_TRUE(asEffect.Renderables(view).empty());
    EXPECT_TRUE(asEffect.Renderables(view).empty());
}

} // namespace RenderSideTests
} // namespace Veltor
