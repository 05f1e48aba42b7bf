/*
 * Checks the image a viewer keeps of an entity that has gone out of sight, and the layer that
 * holds such images. The fixtures place units in a small world and add or remove vision sources,
 * and the tests then update the image or tick the layer and read the result. An image is shown
 * while no cell of its footprint is seen, and it can be created only if the viewer has explored at
 * least one of its cells. The layer finds images by entity ID, region or circle, sums up hashes,
 * and passes additions and removals on to a screen index while one is set.
 */
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageScreenIndex.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "TestSupport/ErrorMessage.h"
#include "TestSupport/Graphics/StillRenderable.h"
#include "TestSupport/Graphics/TintableLook.h"
#include "TestSupport/Worlds/ViewerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace FrozenImageTests {

using Testing::ViewerWorld;

// A unit standing at a cell centre that can be killed.
class Body : public Object, public PositionSource, public HealthSource {
public:
    explicit Body(PackedCell cell) : cell_(cell) {}
    PackedCell Location() const override { return cell_; }
    // Cells are 1024 units wide and 512 is half of that: cell (2, 2) has its centre at 2 * 1024 +
    // 512 = 2560 on both axes.
    Int3Position CenterPosition() const override { return {cell_.X() * 1024 + 512, cell_.Y() * 1024 + 512, 0}; }
    bool IsDead() const override { return dead; }
    int32_t DamageState() const override { return dead ? 32 : 1; }
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord&, bool) override {} // killed by hand only
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Body>("Body").Interface<PositionSource>().Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Tests set this directly; IsDead() and DamageState() both follow from it.
    bool dead = false;

private:
    PackedCell cell_;
};

// Hides its entity from everyone while asked to.
class Cloak : public Object, public VisibilityModifier {
public:
    // Ignores both the entity and the viewer, so one flag decides for everybody.
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return !hiding; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Cloak>("Cloak").Interface<VisibilityModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool hiding = false;
};

class ShownLog : public FrozenImageListener {
public:
    // Reads the state back from the image during the call, so the image must have stored the new
    // value before it notifies.
    void ShownChanged(FrozenImage& image) override { shown.push_back(image.Shown()); }
    std::vector<bool> shown;
};

class FrozenImageTest : public ::testing::Test {
protected:
    FrozenImageTest() {
        w_.visibility->CellChanged().Add([](ProjectedMapCoord) {}); // someone listens, so cells resolve
    }
    // Makes a "tank" entity with a Body as its one given part. The raw pointer is taken before
    // ownership moves to the entity, so a test can still kill the unit; callers that don't need it
    // leave the argument null.
    std::shared_ptr<SimEntity> MakeUnit(PackedCell cell, Body** body = nullptr) {
        auto b = std::make_unique<Body>(cell);
        if (body != nullptr) *body = b.get();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(b));
        return w_.world.CreateEntityInWorld("tank", std::move(parts));
    }
    // Adds the source and resolves at once, so that the test reads settled visibility on its next
    // line.
    void See(const void* key, std::vector<MapCoord> cells) {
        w_.visibility->AddSource(key, VisionSourceKind::Vision, cells);
        w_.Resolve();
    }
    void Unsee(const void* key) {
        w_.visibility->RemoveSource(key);
        w_.Resolve();
    }
    ViewerWorld w_;
    // Their values are never read; their addresses serve as two distinct source keys.
    int eyeA_ = 0, eyeB_ = 0;
};

TEST_F(FrozenImageTest, TheFootprintKeepsTheExploredCellsAndTheImageShowsWhileNoneIsSeen) {
    auto unit = MakeUnit(PackedCell(2, 2, 0));
    See(&eyeA_, {{2, 2}, {3, 2}});
    See(&eyeB_, {{3, 2}});
    // (4, 2) lies under no source, so it was never explored and drops out of the footprint.
    const ProjectedMapCoord cells[] = {{2, 2}, {3, 2}, {4, 2}};
    ShownLog log;
    FrozenImage image(unit, &log, cells, *w_.viewer, false);
    EXPECT_EQ(image.Footprint(), (std::vector<ProjectedMapCoord>{{2, 2}, {3, 2}}));
    EXPECT_EQ(image.ID(), unit->ID());
    EXPECT_EQ(image.CenterPosition(), Int3Position(2560, 2560, 0));
    EXPECT_FALSE(image.Shown()); // one cell of the footprint is visible
    EXPECT_FALSE(image.Shrouded());
    // The constructor already reports the first state to the listener.
    EXPECT_EQ(log.shown, std::vector<bool>{false});

    Unsee(&eyeA_);
    // Resolving the world does not replace this call: the test asks the image itself to look at
    // its cells again.
    image.UpdateVisibility();
    EXPECT_FALSE(image.Shown()); // (3, 2) is still seen
    Unsee(&eyeB_);
    image.UpdateVisibility();
    EXPECT_TRUE(image.Shown());
    EXPECT_FALSE(image.Shrouded());
    EXPECT_TRUE(image.NeedsRefresh()); // became shown
    // Two entries for three evaluations: the update that left the image hidden reported nothing.
    EXPECT_EQ(log.shown, (std::vector<bool>{false, true}));

    // Forgetting the explored cells does not hide the image; it stays shown and becomes shrouded
    // as well.
    w_.visibility->ResetExploration();
    w_.Resolve();
    image.UpdateVisibility();
    EXPECT_TRUE(image.Shown());
    EXPECT_TRUE(image.Shrouded());
}

TEST_F(FrozenImageTest, AnImageNeedsAnExploredCell) {
    auto unit = MakeUnit(PackedCell(5, 5, 0));
    const ProjectedMapCoord cells[] = {{5, 5}, {6, 5}};
    // No source was added, so both cells are unexplored and the constructor throws. The message
    // lists the states in the order of the cells.
    EXPECT_EQ(Testing::MessageOf<ArgumentError>([&] { FrozenImage(unit, nullptr, cells, *w_.viewer, false); }),
              "The viewer 'Multi0' has explored no cell of tank #" + std::to_string(unit->ID()) +
                  ": cells 5,5; 6,5; states unexplored; unexplored. (Parameter 'cells')");
}

TEST_F(FrozenImageTest, RefreshTakesOwnerTargetsAndDamage) {
    auto unit = MakeUnit(PackedCell(2, 2, 0));
    See(&eyeA_, {{2, 2}});
    const ProjectedMapCoord cells[] = {{2, 2}};
    FrozenImage image(unit, nullptr, cells, *w_.viewer, true);
    // A new image is not valid until Refresh() has taken the entity's data.
    EXPECT_FALSE(image.IsValid());
    unit->SetOwner(w_.viewer);
    image.Refresh();
    EXPECT_TRUE(image.IsValid());
    // The centre of cell (2, 2), taken from the Body.
    EXPECT_EQ(image.TargetPositions(), (std::vector<Int3Position>{{2560, 2560, 0}}));
    EXPECT_EQ(image.DamageState(), 1);
    EXPECT_EQ(image.ToString(), "tank #" + std::to_string(unit->ID()) + " (valid)");
    image.Invalidate();
    EXPECT_EQ(image.ToString(), "tank #" + std::to_string(unit->ID()) + " (invalid)");
}

TEST_F(FrozenImageTest, ModifiersOfTheEntityCanHideTheImage) {
    auto cloak = std::make_unique<Cloak>();
    // Kept before the move below, because the test has to flip the flag after the entity owns the
    // part.
    Cloak* hides = cloak.get();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Body>(PackedCell(2, 2, 0)));
    parts.push_back(std::move(cloak));
    auto unit = w_.world.CreateEntityInWorld("sub", std::move(parts));
    See(&eyeA_, {{2, 2}});
    const ProjectedMapCoord cells[] = {{2, 2}};
    FrozenImage image(unit, nullptr, cells, *w_.viewer, false);
    image.UpdateHiddenByModifiers();
    EXPECT_FALSE(image.HiddenByModifiers());
    hides->hiding = true;
    // The image holds the answer from its last update, so the test asks again after the flip.
    image.UpdateHiddenByModifiers();
    EXPECT_TRUE(image.HiddenByModifiers());
}

TEST_F(FrozenImageTest, AFlashShowsOnEvenCounts) {
    auto unit = MakeUnit(PackedCell(2, 2, 0));
    See(&eyeA_, {{2, 2}});
    const ProjectedMapCoord cells[] = {{2, 2}};
    FrozenImage image(unit, nullptr, cells, *w_.viewer, false);
    image.Flash(ArgbColor(0xFFFF0000u), 0.5f);
    EXPECT_EQ(image.FlashTintFlags(), 2);
    EXPECT_TRUE(image.FlashAlphaOn());
    // The first tint component is red: 0xFF / 255 = 1.0.
    EXPECT_EQ(image.FlashTint()[0], 1.0f);
    std::vector<int32_t> flashing;
    // Five ticks pass the counts 4, 3, 2, 1 and 0. The flash is visible at 4 and 2; 0 is even too,
    // but by then the flash is over.
    for (int i = 0; i < 5; ++i) {
        image.Tick();
        if (image.FlashVisible()) flashing.push_back(image.FlashTicks());
    }
    EXPECT_EQ(flashing, (std::vector<int32_t>{4, 2}));
    EXPECT_EQ(image.FlashTicks(), 0);
}

// layer_ refers to the viewer and the visibility in w_. As w_ belongs to the base class, it is
// built before the layer and destroyed after it.
class FrozenImageLayerTest : public FrozenImageTest {
protected:
    FrozenImageLayerTest() : layer_(*w_.viewer, *w_.visibility, FrozenImageLayerConfig()) {}
    // Puts a valid image in the layer. The cells must have been explored first, or the FrozenImage
    // constructor throws; Refresh() comes before Add() because region queries pass over invalid
    // images.
    std::shared_ptr<FrozenImage> Freeze(const std::shared_ptr<SimEntity>& unit, std::vector<ProjectedMapCoord> cells) {
        auto image = std::make_shared<FrozenImage>(unit, nullptr, cells, *w_.viewer, false);
        unit->SetOwner(w_.viewer);
        image->Refresh();
        layer_.Add(image);
        return image;
    }
    FrozenImageLayer layer_;
};

TEST_F(FrozenImageLayerTest, ADeadEntitysImageStaysUntilItsCellIsSeenAgain) {
    Body* body = nullptr;
    auto unit = MakeUnit(PackedCell(2, 2, 0), &body);
    auto other = MakeUnit(PackedCell(4, 4, 0));
    See(&eyeA_, {{2, 2}, {4, 4}});
    // Seeing the cells and then losing sight of them leaves them explored but not visible, so both
    // images are shown.
    Unsee(&eyeA_);
    auto image = Freeze(unit, {{2, 2}});
    auto kept = Freeze(other, {{4, 4}});
    // The layer holds one image per entity ID and refuses a second one with an error instead of
    // replacing the first.
    EXPECT_THROW(layer_.Add(std::make_shared<FrozenImage>(unit, nullptr, std::vector<ProjectedMapCoord>{{2, 2}},
                                                          *w_.viewer, false)),
                 ArgumentError);
    EXPECT_EQ(layer_.GetById(unit->ID()), image);
    EXPECT_EQ(layer_.GetById(9999), nullptr);

    // The entity dies out of sight, which alone must not remove its image.
    body->dead = true;
    layer_.Tick();
    EXPECT_EQ(layer_.Count(), 2); // shown: the viewer does not know yet
    // Both hashes add up entity IDs, so the two images give the sum of the two.
    const int32_t both = static_cast<int32_t>(unit->ID() + other->ID());
    EXPECT_EQ(layer_.TotalHash(), both);
    EXPECT_EQ(layer_.VisibleHash(), both);

    See(&eyeA_, {{2, 2}}); // the cell change marks the image for an update
    EXPECT_TRUE(image->NeedsVisibilityUpdate());
    // This tick finds the cell visible and the entity dead, so the image goes; the other unit's
    // cell is still unseen and its image stays.
    layer_.Tick();
    EXPECT_EQ(layer_.GetById(unit->ID()), nullptr);
    EXPECT_EQ(layer_.Count(), 1);
    EXPECT_EQ(layer_.TotalHash(), both); // counted in the tick that dropped it
    // The visible hash leaves out the image at once, as it was no longer shown, while the total
    // still counts it for this tick.
    EXPECT_EQ(layer_.VisibleHash(), static_cast<int32_t>(other->ID()));
    layer_.Tick();
    EXPECT_EQ(layer_.TotalHash(), static_cast<int32_t>(other->ID()));
    EXPECT_TRUE(layer_.InRegion(PackedCell(0, 0, 0), PackedCell(7, 7, 0), false).size() == 1);
}

TEST_F(FrozenImageLayerTest, TheLayerListsNoRectangles) {
    EmptyRectSequence rects = layer_.ListRects();
    // Two passes check that the sequence can be walked again after it has been used up.
    for (int pass = 0; pass < 2; ++pass) {
        int count = 0;
        // The + 1 makes even a rectangle of width 0 count, so the sum is 0 only if the loop body
        // never runs.
        for (const IntRect& r : rects) count += r.Width + 1;
        EXPECT_EQ(count, 0);
    }
    EXPECT_FALSE(rects.MoveNext());
    EXPECT_EQ(rects.Current(), IntRect());
}

TEST_F(FrozenImageLayerTest, RegionAndCircleQueries) {
    auto near = MakeUnit(PackedCell(2, 2, 0));
    auto far = MakeUnit(PackedCell(5, 5, 0));
    See(&eyeA_, {{2, 2}, {3, 2}, {5, 5}});
    auto a = Freeze(near, {{2, 2}, {3, 2}});
    auto b = Freeze(far, {{5, 5}});
    // The bounds count both end cells: 3 - 2 + 1 = 2 wide and 2 - 2 + 1 = 1 high.
    EXPECT_EQ(FrozenImageLayer::FootprintBounds(*a), IntRect(2, 2, 2, 1));

    EXPECT_EQ(layer_.InRegion(PackedCell(0, 0, 0), PackedCell(7, 7, 0), false),
              (std::vector<FrozenImage*>{a.get(), b.get()}));
    // With the last argument true, only shown images are returned, and eyeA_ still sees a cell of
    // both footprints.
    EXPECT_TRUE(layer_.InRegion(PackedCell(0, 0, 0), PackedCell(7, 7, 0), true).empty()); // both seen now

    // The centre of the first image is the centre of the circle; the second lies 3072 away on both
    // axes, far beyond 1024.
    EXPECT_EQ(layer_.InCircle({2560, 2560, 0}, WorldLength(1024), false), (std::vector<FrozenImage*>{a.get()}));
    // Height must not count: with the 999 included, the distance would be about 4458 and the
    // second image would fall outside 4345.
    EXPECT_EQ(layer_.InCircle({2560, 2560, 999}, WorldLength(4345), false).size(), 2u); // 3072 * sqrt 2 = 4344.5
    // One unit less than before, and 4344 no longer reaches 4344.5.
    EXPECT_EQ(layer_.InCircle({2560, 2560, 0}, WorldLength(4344), false), (std::vector<FrozenImage*>{a.get()}));

    a->Invalidate();
    // An invalid image is left out of the query although it has not been removed from the layer.
    EXPECT_EQ(layer_.InRegion(PackedCell(0, 0, 0), PackedCell(7, 7, 0), false), (std::vector<FrozenImage*>{b.get()}));
    layer_.Remove(*b);
    EXPECT_TRUE(layer_.InRegion(PackedCell(0, 0, 0), PackedCell(7, 7, 0), false).empty());
    EXPECT_EQ(layer_.GetById(far->ID()), nullptr);
}

// Records what a layer reports.
class RecordingScreenIndex final : public FrozenImageScreenIndex {
public:
    void AddFrozenImage(ParticipantObject& viewer, std::shared_ptr<FrozenImage> image) override {
        // A wrong viewer leaves a mark in the text, so comparing the log also checks who was
        // reported.
        log.push_back("add " + std::to_string(image->ID()) + (&viewer == expectedViewer ? "" : " (other viewer)"));
    }
    void RemoveFrozenImage(ParticipantObject&, const std::shared_ptr<FrozenImage>& image) override {
        log.push_back("remove " + std::to_string(image->ID()));
    }
    std::vector<FrozenImage*> ScreenImagesInBox(const ParticipantObject* viewer, Int2Pair, Int2Pair) const override {
        // Answers for the expected viewer only, so a query with another one would come back empty
        // and fail the test.
        return viewer == expectedViewer ? answer : std::vector<FrozenImage*>{};
    }
    ParticipantObject* expectedViewer = nullptr;
    std::vector<std::string> log;
    std::vector<FrozenImage*> answer;
};

TEST_F(FrozenImageLayerTest, ImagesAreReportedToTheScreenIndexWhileOneIsSet) {
    auto a = MakeUnit(PackedCell(2, 2, 0));
    auto b = MakeUnit(PackedCell(4, 4, 0));
    See(&eyeA_, {{2, 2}, {4, 4}});
    auto first = Freeze(a, {{2, 2}});
    EXPECT_TRUE(layer_.ScreenBoundsInBox({0, 0}, {100, 100}).empty()); // no index yet

    RecordingScreenIndex index;
    // Set before the index is handed over, because SetScreenIndex() reports at once and the entry
    // depends on this pointer.
    index.expectedViewer = w_.viewer;
    index.answer = {first.get()};
    layer_.SetScreenIndex(&index); // reports what it holds
    auto second = Freeze(b, {{4, 4}});
    layer_.Remove(*first);
    // The first entry comes from setting the index, the second from Freeze(), the third from
    // Remove().
    EXPECT_EQ(index.log, (std::vector<std::string>{"add " + std::to_string(a->ID()), "add " + std::to_string(b->ID()),
                                                   "remove " + std::to_string(a->ID())}));
    // The layer returns what the index answers and does not filter it: this image has just been
    // removed from the layer. The test's shared pointer keeps it alive.
    EXPECT_EQ(layer_.ScreenBoundsInBox({0, 0}, {100, 100}), (std::vector<FrozenImage*>{first.get()}));
    // The index is a local and is destroyed before the fixture's layer_, so the layer has to let
    // go of it first.
    layer_.SetScreenIndex(nullptr);
    layer_.Remove(*second);
    // The removal after the index was cleared adds no fourth entry.
    EXPECT_EQ(index.log.size(), 3u);
}

} // namespace FrozenImageTests
} // namespace Veltor

namespace Veltor {
namespace FrozenImageTests {

// A remembered look that can be tinted (unless told otherwise).
using Look = Testing::TintableLook;

// Cannot be tinted.
using Outline = Testing::StillRenderable;

TEST_F(FrozenImageTest, TheRememberedLookShowsUnlessShroudedWithFlashCopiesOnEvenCounts) {
    auto unit = MakeUnit(PackedCell(2, 2, 0));
    See(&eyeA_, {{2, 2}});
    // Out of sight but still explored: the image is shown and not shrouded, as its look needs.
    Unsee(&eyeA_);
    const ProjectedMapCoord cells[] = {{2, 2}};
    FrozenImage image(unit, nullptr, cells, *w_.viewer, false);
    EXPECT_FALSE(image.HasRenderables()); // nothing remembered yet
    auto look = std::make_shared<const Look>(1.0f, Float3Vector(1, 1, 1), 1);
    // Built with the last argument true, this look takes no flash tint, so it gets no copy during
    // the flash.
    auto calm = std::make_shared<const Look>(1.0f, Float3Vector(1, 1, 1), 0, true);
    auto outline = std::make_shared<const Outline>();
    image.SetRenderables({look, calm, outline});
    EXPECT_TRUE(image.HasRenderables());
    EXPECT_EQ(image.Renderables().size(), 3u);

    image.Flash(ArgbColor(0xFF8000FFu), 0.25f);
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 5; ++i) {
        image.Tick();
        // The three remembered looks remain in the list throughout; a flash copy is added to them
        // and does not replace one.
        sizes.push_back(image.Renderables().size());
    }
    // Counts 4, 3, 2, 1, 0: one flash copy (of the one look that takes it) at 4 and 2.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 3, 4, 3, 3}));

    // The flash has run down to 0, yet its tint and alpha can still be applied.
    RenderablePtr flashed = image.ApplyFlashTint(*look);
    const auto& tinted = dynamic_cast<const TintableRenderable&>(*flashed);
    EXPECT_EQ(tinted.TintFlags(), 3); // its own 1 and the flash's 2
    // The look's own alpha is 1.0, so the result shows the flash's 0.25.
    EXPECT_EQ(tinted.Alpha(), 0.25f);
    // 0x80 = 128 is the red part of 0xFF8000FF, scaled by 255; its green part is 0.
    EXPECT_EQ(tinted.Tint().X, 128.0f / 255.0f);
    EXPECT_EQ(tinted.Tint().Y, 0.0f);
    // An Outline is not tintable, which is an error here, whereas Renderables() above simply made
    // no copy of it.
    EXPECT_THROW(image.ApplyFlashTint(*outline), InvalidCastError);
    image.Flash(std::array<float, 3>{0.5f, 0.5f, 0.5f}); // a tint alone leaves the alpha
    // The alpha is the look's own 1.0 again: the 0.25 of the earlier flash must not carry over.
    EXPECT_EQ(dynamic_cast<const TintableRenderable&>(*image.ApplyFlashTint(*look)).Alpha(), 1.0f);

    w_.visibility->ResetExploration();
    w_.Resolve();
    image.UpdateVisibility();
    ASSERT_TRUE(image.Shrouded());
    // The looks were set and not taken away, but a shrouded image reports none.
    EXPECT_FALSE(image.HasRenderables());
    EXPECT_TRUE(image.Renderables().empty());
}

} // namespace FrozenImageTests
} // namespace Veltor
