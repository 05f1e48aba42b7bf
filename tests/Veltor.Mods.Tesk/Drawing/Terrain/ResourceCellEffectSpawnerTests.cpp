/*
 * Drives a resource effect spawner by hand over a small map and checks which visible cells it
 * picks, how many, and when. The fixture's cell set is the shared state: stub renderers on the
 * world entity read it through a captured function, so a test can change what the map shows after
 * the spawner is built. A test makes the spawner, marks cells in view, then ticks it three times
 * to reach one burst. The spawner stands outside the world's own ticking here, so its countdown
 * moves with these direct calls, while queued effects appear in the world after World().Tick().
 */
#include "Veltor.Mods.Tesk/Drawing/Terrain/ResourceCellEffectSpawner.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ResourceCellEffectSpawnerConfig.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceRenderer.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"

#include "Veltor.Mods.Common/Terrain/LayerWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <unordered_set>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Tesk {
namespace ResourceCellEffectSpawnerTests {

// Shows the kind its function gives a cell.
class ShownKinds final : public Object, public Common::ResourceRenderer {
public:
    // Both arguments are moved into the object, so the stub owns its list and function, but
    // whatever the function captures must outlive it.
    ShownKinds(std::vector<std::string> kinds, std::function<std::string(PackedCell)> shown)
        : kinds_(std::move(kinds)), shown_(std::move(shown)) {}
    std::string GetRenderedKind(PackedCell cell) const override { return shown_(cell); }
    std::optional<std::string> GetRenderedDisplayName(PackedCell) const override { return std::nullopt; }
    std::vector<std::string> KindNames() const override { return kinds_; }
    // The lone co_return makes this a coroutine, so callers get a generator that yields nothing
    // rather than a null one.
    Generator<SpriteDrawItem> RenderPreview(WorldRenderer&, std::string, Int3Position) const override { co_return; }
    Generator<RenderablePtr> RenderInterfacePreview(WorldRenderer&, std::string, Int2Pair, float) const override {
        co_return;
    }
    // No change is ever reported to a subscriber. VeinsInView alters cells after a spawner is
    // made, so the bursts come out right only if the spawner asks GetRenderedKind at burst time.
    EventHandlerId AddCellEntryChanged(std::function<void(PackedCell)>) override { return 0; }
    bool RemoveCellEntryChanged(EventHandlerId) override { return false; }
    bool TryGetMinimapColours(MapCoord, std::pair<ArgbColor, ArgbColor>&) const override { return false; }
    // The description lists ResourceRenderer as an interface of this type. The static local builds
    // it once, and Type() hands out the same object.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ShownKinds>("SpawnerTestShownKinds").Interface<Common::ResourceRenderer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string> kinds_;
    std::function<std::string(PackedCell)> shown_;
};

// A shown 16 x 16 world whose entity carries two renderers: one of "ore",
// one of "vein" showing the kind of the test's cell set.
class ResourceCellEffectSpawnerTest : public Veltor::Testing::LayerWorldTest {
protected:
    // The base set-up comes first, then the world is built, completed and seeded, because World()
    // and sequences are used by Make afterwards.
    void SetUp() override {
        LayerWorldTest::SetUp();
        config.ResourceTypes = {"vein"};
        config.Image = "sparkles";
        config.Sequences = {"a", "b"};
        config.Interval = {3, 4}; // always 3
        // The upper bound is exclusive, as with Interval, so this is always 1 percent.
        config.CellPercentage = {1, 2};
        // Makes a renderer config whose stub looks into veinCells on each call. It captures the
        // fixture pointer rather than a copy of the set, which is what lets later changes show.
        auto renderer = [this](std::vector<std::string> kinds, bool veins) {
            return std::make_shared<Veltor::Testing::FactoryConfig>(
                [this, kinds, veins](EntityInitContext&) -> std::unique_ptr<Object> {
                    return std::make_unique<ShownKinds>(kinds, [this, veins](PackedCell cell) {
                        // An empty string stands for a cell that shows nothing. The "ore" renderer
                        // gets veins as false and so never shows a kind, even for cells in the
                        // set.
                        return veins && veinCells.contains(cell) ? std::string("vein") : std::string();
                    });
                });
        };
        Build("sparkles:\n    a:\n        Length: 3\n    b:\n        Length: 3\n", WorldKind::Match, 16, 16,
              [renderer](Veltor::Testing::DescriptorTable& rules) {
                  rules.AddConfigs("world", {renderer({"ore"}, false), renderer({"gems", "vein"}, true)});
              });
        World().LoadComplete();
        // A fixed seed makes the picked cells and sequences repeat from run to run.
        World().SeedLocalRandom(3);
    }
    // With shown as false the spawner is built but never told of a loaded world, the state that
    // the last test examines.
    std::unique_ptr<ResourceCellEffectSpawner> Make(bool shown = true) {
        auto spawner = std::make_unique<ResourceCellEffectSpawner>(config, World(), sequences.get());
        if (shown) spawner->OnWorldLoaded(World(), Renderer());
        return spawner;
    }
    // The first n cells in view show veins.
    void VeinsInView(std::size_t n) {
        // Cells left from an earlier call would count towards n, so the set starts empty.
        veinCells.clear();
        for (ProjectedMapCoord pc : Renderer().Viewport().VisibleCells()) {
            if (veinCells.size() == n) break;
            // The set drops repeats, so its size counts distinct cells. The conversion uses the
            // map's grid type to give the same packed key that the renderer is asked about.
            veinCells.insert(pc.ToMapCoord().ToCell(Map().GridTypeValue()));
        }
        ASSERT_EQ(veinCells.size(), n);
    }
    void Burst(ResourceCellEffectSpawner& spawner) {
        // Three ticks match the fixed interval of 3: the countdown runs out on the third, which
        // makes the burst and restarts the count.
        for (int32_t i = 0; i < 3; ++i) spawner.Tick(*World().WorldEntity());
    }

    // The spawner sees later edits to this object, so a test can change the percentage between
    // bursts without making a new one.
    ResourceCellEffectSpawnerConfig config;
    std::unordered_set<PackedCell> veinCells;
};

TEST_F(ResourceCellEffectSpawnerTest, TheShareOfCandidatesSetsTheBurst) {
    std::unique_ptr<ResourceCellEffectSpawner> spawner = Make();
    ASSERT_NE(spawner->Renderer(), nullptr);
    EXPECT_EQ(spawner->Renderer()->KindNames().size(), 2u); // the renderer that draws veins
    EXPECT_EQ(spawner->TicksLeft(), 3);
    VeinsInView(150);
    // The shared generator's draw count is taken before the bursts. It must not move, since a
    // purely visual choice that drew from it would disturb the simulation's random sequence.
    const int32_t sharedDraws = World().SharedRandom().TotalCount();

    struct Case {
        std::vector<int32_t> percentage;
        std::size_t effects;
    };
    // The share is cut down to a whole number: 150 candidates at 1 percent give 1.5, so 1 effect,
    // and at 2 percent give exactly 3.
    for (const Case& c : {Case{{1, 2}, 1}, Case{{2, 3}, 3}}) {
        config.CellPercentage = c.percentage;
        Burst(*spawner);
        ASSERT_EQ(spawner->LastBurst().size(), c.effects);
        for (PackedCell cell : spawner->LastBurst()) EXPECT_TRUE(veinCells.contains(cell));
        EXPECT_EQ(spawner->TicksLeft(), 3);
    }
    EXPECT_EQ(World().SharedRandom().TotalCount(), sharedDraws);

    // Each chosen cell plays one effect at its centre once the frame ends:
    // the first burst's one, then the second's three.
    ASSERT_TRUE(World().Effects().empty());
    World().Tick();
    ASSERT_EQ(World().Effects().size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Index 0 holds the first burst's effect, so the second burst's begin at 1, in the same
        // order as LastBurst, which keeps the latest burst only.
        const auto* effect = dynamic_cast<const Common::PositionedSpriteEffect*>(World().Effects()[1 + i].get());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Position(), spawner->CellPosition(spawner->LastBurst()[i]));
        EXPECT_TRUE(effect->Sequence() == "a" || effect->Sequence() == "b");
    }
}

TEST_F(ResourceCellEffectSpawnerTest, NoCandidatesNothingChosenAndTheCountdownStillRestarts) {
    std::unique_ptr<ResourceCellEffectSpawner> spawner = Make();
    // VeinsInView was not called, so the set is empty and the renderer shows nothing in view. The
    // minimum of one effect does not apply without candidates.
    Burst(*spawner);
    EXPECT_TRUE(spawner->LastBurst().empty());
    EXPECT_EQ(spawner->TicksLeft(), 3);
}

TEST_F(ResourceCellEffectSpawnerTest, ACellInViewOffTheMapEndsTheStepUntilALaterTick) {
    std::unique_ptr<ResourceCellEffectSpawner> spawner = Make();
    VeinsInView(4);
    const MapCellView& view = Renderer().Viewport().VisibleCells();
    const MapCoord first = view.MapTopLeft();
    // Moving the left bound one column past the view's first cell puts that cell off the map while
    // it stays visible.
    Map().SetBounds(MapCoord(first.U + 1, first.V), MapCoord(15, 15));
    Burst(*spawner);
    EXPECT_TRUE(spawner->LastBurst().empty());
    // The countdown has run out but was not restarted, so the spawner tries again on the next tick
    // instead of waiting another interval.
    EXPECT_LE(spawner->TicksLeft(), 0);
    Map().SetBounds(MapCoord(0, 0), MapCoord(15, 15));
    spawner->Tick(*World().WorldEntity());
    // Four candidates at 1 percent come to 0.04, yet one effect is chosen: a burst with candidates
    // has at least one.
    EXPECT_EQ(spawner->LastBurst().size(), 1u);
    EXPECT_EQ(spawner->TicksLeft(), 3);
}

TEST_F(ResourceCellEffectSpawnerTest, WithoutAShownWorldOrARendererOfItsTypesNothingHappens) {
    // Ten candidates are in view throughout, so an empty burst below cannot be put down to a lack
    // of veins.
    VeinsInView(10);
    std::unique_ptr<ResourceCellEffectSpawner> hidden = Make(false);
    Burst(*hidden);
    EXPECT_EQ(hidden->TicksLeft(), 3);
    EXPECT_TRUE(hidden->LastBurst().empty());

    // Neither stub lists "gold", so the spawner finds no renderer when the world loads and has
    // nothing to ask about cells.
    config.ResourceTypes = {"gold"};
    std::unique_ptr<ResourceCellEffectSpawner> other = Make();
    EXPECT_EQ(other->Renderer(), nullptr);
    Burst(*other);
    EXPECT_TRUE(other->LastBurst().empty());
    EXPECT_EQ(World().Effects().size(), 0u);
}

} // namespace ResourceCellEffectSpawnerTests
} // namespace Veltor::Tesk
