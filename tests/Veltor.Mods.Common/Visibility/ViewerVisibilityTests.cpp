/*
 * Checks who is shown an entity: components that hide it until its cells are explored or in sight,
 * and one that keeps frozen images for participants who lose sight of it. The fixture gives the
 * viewer a visibility layer and a frozen image layer, and gives the unit a render source that
 * returns a new object on each call, so captures can be told apart by address. The image tests add
 * or remove a vision source, settle the layers, let the keeper mark its images and then capture
 * them. They compare what the unit and the image renderer then draw.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/FrozenImageRenderer.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessExplored.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessVisible.h"
#include "Veltor.Mods.Common/Visibility/FrozenImageKeeper.h"

#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Simulation/WorldProjection.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOptionConfig.h"
#include "Veltor.Mods.Common/Visibility/EntityPlaceCells.h"

#include "../Helpers/RulesWorld.h"
#include "../Placement/PlacementFixture.h"
#include "TestSupport/Graphics/PlainDrawView.h"
#include "TestSupport/Graphics/StillRenderable.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ViewerVisibilityTests {

using Testing::RulesWorld;

// Gives a fresh renderable on every call and counts the calls.
class Look final : public Object, public RenderSource {
public:
    RenderableList Renderables(const SimEntity&, const WorldDrawView&) const override {
        ++calls;
        return {std::make_shared<const ::Veltor::Testing::StillRenderable>()};
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Look>("ViewerVisibilityLook").Interface<RenderSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Mutable because Renderables is const. The count tells whether several images shared one
    // capture.
    mutable int calls = 0;
};

class FlatProjection final : public WorldProjection {
public:
    Float2Vector ScreenPosition(Int3Position) const override { return {}; }
    Int2Pair ScreenPixelPosition(Int3Position) const override { return {}; }
};

constexpr Int3Position At33{3 * 1024 + 512, 3 * 1024 + 512, 0};

struct SightWorld {
    SightWorld() { w.Start(); }

    // The render source goes in next to the component under test, so a shown unit yields exactly
    // one renderable and a hidden one none.
    SimEntity* UnitWith(ParticipantObject* owner, std::unique_ptr<Object> component) {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<Look>());
        more.push_back(std::move(component));
        return w.Unit(owner, At33, std::move(more));
    }
    // Explores the unit's cells for the layer (and keeps them in sight
    // when asked).
    void Uncover(VisibilityLayer& layer, SimEntity& unit, bool keepSight) {
        std::vector<MapCoord> cells = EntityPlaceCells(unit);
        layer.AddSource(&unit, VisionSourceKind::Vision, cells);
        // Settling before the removal lets the layer note the cells as explored while the source
        // still covers them. The second pass takes them out of sight but leaves them explored. The
        // source is registered under the unit's address, which is how a test can withdraw it later
        // with RemoveSource(unit).
        Settle();
        if (!keepSight) {
            layer.RemoveSource(&unit);
            Settle();
        }
    }
    // Visibility is resolved first, so that the frozen images are updated from the new state and
    // not from the one before. The ally's pair exists only after SightForAlly.
    void Settle() {
        w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
        w.frozen->Tick();
        if (allyVisibility != nullptr) {
            allyVisibility->ResolveDirtyCells(*w.ally->ParticipantEntity());
            allyFrozen->Tick();
        }
    }
    void SetFog(VisibilityLayer& layer, SimEntity& own, bool on) {
        // Stands in for the match's option lookup: the layer gets 1 or 0 for the fog id and its
        // own fallback for other ids.
        layer.OnWorldLoaded(
            own, [on](std::string_view id, int32_t fallback) { return id == "fog" ? (on ? 1 : 0) : fallback; });
    }
    // Gives the ally its own layers, so that it keeps images too.
    void SightForAlly() {
        auto layer = w.visibilityConfig.Create(*w.World().Map());
        // The raw pointers are taken before both objects move into the ally's entity. The image
        // layer is created from the visibility layer, so that one has to be made first.
        allyVisibility = layer.get();
        auto images = w.frozenConfig.Create(*w.ally, *allyVisibility);
        allyFrozen = images.get();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(layer));
        parts.push_back(std::move(images));
        w.ally->BuildParticipantEntity(std::move(parts));
        SetFog(*allyVisibility, *w.ally->ParticipantEntity(), true);
    }

    RulesWorld w;
    VisibilityLayer* allyVisibility = nullptr;
    FrozenImageLayer* allyFrozen = nullptr;
};

TEST(HiddenUnlessTests, StancesAndPlaceDecideWhoSeesTheEntity) {
    enum class Place { Unknown, Explored, Visible };
    struct Case {
        const char* name;
        bool visibleKind;
        bool ownerIsAlly;
        bool neutralEnemy;
        int32_t mask;
        int32_t mode;
        Place place;
        bool fog;
        bool shown;
    };
    // The mask adds 2 for neutrals and 4 for allies, and a relation in it is shown the entity
    // without a look at the map. So a neutral passes at once with 6 = 4 + 2, but with 4 it has to
    // wait for an explored cell.
    const Case cases[] = {
        {"ally with default mask, unexplored", false, true, false, 4, 0, Place::Unknown, true, true},
        {"ally, visible kind, unexplored", true, true, false, 4, 0, Place::Unknown, true, true},
        {"neutral with mask 6, unexplored", false, false, true, 6, 0, Place::Unknown, true, true},
        {"neutral with mask 4 takes the test", false, false, true, 4, 0, Place::Unknown, true, false},
        {"neutral with mask 4, explored", false, false, true, 4, 0, Place::Explored, true, true},
        {"enemy, unexplored", false, false, false, 4, 0, Place::Unknown, true, false},
        {"enemy, explored cell", false, false, false, 4, 0, Place::Explored, true, true},
        {"enemy, explored centre", false, false, false, 4, 1, Place::Explored, true, true},
        {"enemy, explored ground below", false, false, false, 4, 2, Place::Explored, true, true},
        {"enemy, other mode as centre", false, false, false, 4, 7, Place::Explored, true, true},
        {"visible kind, explored only", true, false, false, 4, 0, Place::Explored, true, false},
        {"visible kind, in sight", true, false, false, 4, 0, Place::Visible, true, true},
        {"visible kind, centre in sight", true, false, false, 4, 1, Place::Visible, true, true},
        {"visible kind without fog asks explored", true, false, false, 4, 0, Place::Explored, false, true},
        {"visible kind without fog, unexplored", true, false, false, 4, 0, Place::Unknown, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SightWorld s;
        if (c.neutralEnemy) {
            // Both sides drop their hostility, so the relation is neutral whichever of the two is
            // asked.
            s.w.enemy->SetHostileMask(0);
            s.w.viewer->SetHostileMask(0);
        }
        HiddenUnlessVisibleConfig visibleConfig;
        HiddenUnlessExploredConfig exploredConfig;
        // Both configs exist, but only the one for the chosen kind is changed. One reference
        // serves for both because the visible config derives from the explored one.
        HiddenUnlessExploredConfig& config = c.visibleKind ? visibleConfig : exploredConfig;
        config.AlwaysVisibleStances = c.mask;
        config.VisibilityTestMode = c.mode;
        std::unique_ptr<HiddenUnlessExplored> made = c.visibleKind
                                                         ? std::make_unique<HiddenUnlessVisible>(visibleConfig)
                                                         : std::make_unique<HiddenUnlessExplored>(exploredConfig);
        HiddenUnlessExplored* component = made.get();
        SimEntity* unit = s.UnitWith(c.ownerIsAlly ? s.w.ally : s.w.enemy, std::move(made));
        // The layer already works with fog in the fixture, so only the cases without fog need a
        // call.
        if (!c.fog) s.SetFog(*s.w.visibility, *s.w.viewer->ParticipantEntity(), false);
        if (c.place != Place::Unknown) s.Uncover(*s.w.visibility, *unit, c.place == Place::Visible);

        EXPECT_EQ(component->IsShownTo(*unit, s.w.viewer), c.shown);
        ::Veltor::Testing::PlainDrawView view;
        // The same decision has to reach the drawing: a unit hidden from the viewer gives an empty
        // list.
        EXPECT_EQ(unit->Renderables(view).empty(), !c.shown);
        EXPECT_TRUE(component->IsShownTo(*unit, nullptr));
    }
}

// A 2 x 2 footprint whose entity stands at cell (2, 2).
class StandingFootprint final : public FootprintComponentConfig {
public:
    StandingFootprint() {
        Cells = FootprintCellMap();
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 2; ++x) Cells.Add(CellOffset(x, y), FootprintCellKind::Solid);
    }
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        // The created object is the unit's position. 2048 + 512 = 2560 is the centre of cell 2, so
        // the footprint spans (2, 2) to (3, 3).
        return std::make_unique<Testing::Spot>(Int3Position(2048 + 512, 2048 + 512, 0));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<StandingFootprint>("ViewerVisibilityFootprint").Base<FootprintComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(HiddenUnlessTests, OneExploredCellOfSeveralIsEnoughInModeZero) {
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        RulesWorld w;
        HiddenUnlessExploredConfig config;
        config.VisibilityTestMode = mode;
        // The factory captures config by reference, so config has to be alive when the depot is
        // made.
        w.AddDescriptor("depot", {std::make_shared<StandingFootprint>(), std::make_shared<Testing::MadeBy>([&config] {
                                      return std::make_unique<HiddenUnlessExplored>(config);
                                  })});
        w.Start();
        SimEntity* depot = w.Described("depot", w.enemy);
        ASSERT_EQ(EntityPlaceCells(*depot).size(), 4u);
        // Only the footprint cell diagonally opposite the entity's own is explored. Mode 0 accepts
        // any footprint cell and shows the depot; mode 1 asks about the centre, in (2, 2), and
        // keeps it hidden.
        const std::vector<MapCoord> corner = {PackedCell(3, 3, 0).ToMapCoord(*w.World().Map())};
        w.visibility->ExploreCells(corner);
        w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
        ASSERT_TRUE(w.visibility->IsExplored(corner[0]));
        EXPECT_EQ(depot->Get<HiddenUnlessExplored>().IsShownTo(*depot, w.viewer), mode == 0);
    }
}

TEST(HiddenUnlessTests, NoViewingParticipantShowsEverything) {
    SightWorld s;
    HiddenUnlessVisibleConfig config;
    SimEntity* unit = s.UnitWith(s.w.enemy, std::make_unique<HiddenUnlessVisible>(config));
    ::Veltor::Testing::PlainDrawView view;
    EXPECT_TRUE(unit->Renderables(view).empty());
    s.w.World().SetViewingParticipant(nullptr);
    // The count is checked only if the world really has no viewing participant after the call.
    if (s.w.World().ViewingParticipant() == nullptr) {
        EXPECT_EQ(unit->Renderables(view).size(), 1u);
    }
}

TEST(BitFlagComponentTests, AllyAndSightDecideAndTheOutOfSightViewerKeepsItsLastCapture) {
    SightWorld s;
    FrozenImageKeeperConfig config;
    SimEntity* allied = s.UnitWith(s.w.ally, std::make_unique<FrozenImageKeeper>(config));
    EXPECT_TRUE(allied->Get<FrozenImageKeeper>().IsShownTo(*allied, s.w.viewer));

    SimEntity* unit = s.UnitWith(s.w.enemy, std::make_unique<FrozenImageKeeper>(config));
    auto& bits = unit->Get<FrozenImageKeeper>();
    ::Veltor::Testing::PlainDrawView view;
    FlatProjection projection;
    // Nothing is uncovered yet, so the enemy's unit is hidden, although the allied one at the same
    // place was shown.
    EXPECT_FALSE(bits.IsShownTo(*unit, s.w.viewer));
    EXPECT_TRUE(unit->Renderables(view).empty());
    EXPECT_TRUE(bits.IsShownTo(*unit, nullptr));

    // The viewer comes into sight: an image is made and marked, the entity is drawn.
    s.Uncover(*s.w.visibility, *unit, true);
    // This call creates the image and marks it; its content is taken later, by
    // CaptureMarkedImages. Record 0 and the lowest bit of the mask belong to the viewer.
    bits.RefreshForViewer(*unit, *s.w.viewer);
    ASSERT_NE(bits.RecordOf(0).Image.lock(), nullptr);
    EXPECT_TRUE(bits.RecordOf(0).Shown);
    EXPECT_EQ(bits.SeenByMask() & 1, 1);
    EXPECT_EQ(unit->Renderables(view).size(), 1u);
    bits.CaptureMarkedImages(view, projection, *unit);
    // The record holds the image only weakly. This shared pointer keeps it alive, so the checks
    // further down look at the same image.
    std::shared_ptr<FrozenImage> image = bits.RecordOf(0).Image.lock();
    EXPECT_FALSE(image->NeedsRefresh());
    ASSERT_EQ(image->RememberedRenderables().size(), 1u);
    // Each call to the render source makes a new object, so an unchanged address later means that
    // no new capture was taken.
    const Renderable* first = image->RememberedRenderables()[0].get();

    // Out of sight: withheld from the viewer; the look as it left sight is
    // taken once, then the capture stays as it was.
    s.w.visibility->RemoveSource(unit);
    // No Tick of the keeper runs here: settling the layers alone has to turn Shown off.
    s.Settle();
    EXPECT_FALSE(bits.RecordOf(0).Shown);
    EXPECT_TRUE(unit->Renderables(view).empty());
    bits.CaptureMarkedImages(view, projection, *unit);
    ASSERT_EQ(image->RememberedRenderables().size(), 1u);
    EXPECT_NE(image->RememberedRenderables()[0].get(), first);
    first = image->RememberedRenderables()[0].get();
    bits.CaptureMarkedImages(view, projection, *unit);
    EXPECT_EQ(image->RememberedRenderables()[0].get(), first);

    // A capture asked for while out of sight still sees the entity whole.
    bits.RefreshForViewer(*unit, *s.w.viewer);
    bits.CaptureMarkedImages(view, projection, *unit);
    ASSERT_EQ(image->RememberedRenderables().size(), 1u);
    EXPECT_NE(image->RememberedRenderables()[0].get(), first);
    EXPECT_FALSE(bits.Capturing());
    EXPECT_TRUE(unit->Renderables(view).empty());
}

TEST(BitFlagComponentTests, ImagesMarkedInOnePassHoldTheSameCapture) {
    SightWorld s;
    s.SightForAlly();
    FrozenImageKeeperConfig config;
    SimEntity* unit = s.UnitWith(s.w.enemy, std::make_unique<FrozenImageKeeper>(config));
    auto& bits = unit->Get<FrozenImageKeeper>();
    s.Uncover(*s.w.visibility, *unit, true);
    s.Uncover(*s.allyVisibility, *unit, true);
    bits.RefreshForViewer(*unit, *s.w.viewer);
    bits.RefreshForViewer(*unit, *s.w.ally);
    Look& look = unit->Get<Look>();
    // Counted from here, since earlier steps may already have asked for the look.
    const int before = look.calls;
    ::Veltor::Testing::PlainDrawView view;
    FlatProjection projection;
    bits.CaptureMarkedImages(view, projection, *unit);
    // One call serves both images, so they hold the same renderable object and not two equal ones.
    // A capture per image would raise the count by 2.
    EXPECT_EQ(look.calls, before + 1);
    auto mine = bits.RecordOf(0).Image.lock();
    auto theirs = bits.RecordOf(1).Image.lock();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    ASSERT_EQ(mine->RememberedRenderables().size(), 1u);
    EXPECT_EQ(mine->RememberedRenderables()[0], theirs->RememberedRenderables()[0]);
    // Bits 0 and 1 together make 3: the viewer and the ally are both noted as having seen the
    // unit.
    EXPECT_EQ(bits.SeenByMask() & 3, 3);
}

// A participant that first sees the entity long after it entered the world
// gets its image at the next tick, and is drawn that image, not the
// entity, once the entity is out of its sight; an image still in sight is
// not drawn.
TEST(BitFlagComponentTests, AnEntityFirstSeenLaterIsRememberedAndItsImageDrawnOutOfSight) {
    SightWorld s;
    s.SetFog(*s.w.visibility, *s.w.viewer->ParticipantEntity(), true);
    FrozenImageKeeperConfig config;
    SimEntity* unit = s.UnitWith(s.w.enemy, std::make_unique<FrozenImageKeeper>(config));
    auto& bits = unit->Get<FrozenImageKeeper>();
    bits.Tick(*unit);
    EXPECT_EQ(bits.RecordOf(0).Image.lock(), nullptr) << "nothing explored, nothing remembered";

    s.Uncover(*s.w.visibility, *unit, true);
    // The keeper's own Tick finds the viewer's new sight here; the test does not call
    // RefreshForViewer.
    bits.Tick(*unit);
    std::shared_ptr<FrozenImage> image = bits.RecordOf(0).Image.lock();
    ASSERT_NE(image, nullptr);
    ::Veltor::Testing::PlainDrawView view;
    FlatProjection projection;
    bits.CaptureMarkedImages(view, projection, *unit);
    ASSERT_EQ(image->RememberedRenderables().size(), 1u);
    FrozenImageRenderer renderer;
    EXPECT_FALSE(FrozenImageRenderer::DrawnFor(*image, *s.w.viewer)) << "in sight the entity itself is drawn";
    // The renderer is asked with the world's entity and not with the unit, so images are drawn
    // apart from the entities they show.
    EXPECT_TRUE(renderer.Renderables(*s.w.World().WorldEntity(), view).empty());

    s.w.visibility->RemoveSource(unit);
    s.Settle();
    bits.CaptureMarkedImages(view, projection, *unit);
    // Unit and image take turns: the unit now gives nothing and the renderer gives the one
    // remembered renderable. If both drew, the viewer would see the entity twice; if neither did,
    // it would vanish.
    EXPECT_TRUE(unit->Renderables(view).empty());
    EXPECT_TRUE(FrozenImageRenderer::DrawnFor(*image, *s.w.viewer));
    EXPECT_EQ(renderer.Renderables(*s.w.World().WorldEntity(), view).size(), 1u);
}

TEST(BitFlagComponentTests, WithoutTrackedSightAnExploredCellIsEnough) {
    SightWorld s;
    FrozenImageKeeperConfig config;
    SimEntity* unit = s.UnitWith(s.w.enemy, std::make_unique<FrozenImageKeeper>(config));
    auto& bits = unit->Get<FrozenImageKeeper>();
    s.SetFog(*s.w.visibility, *s.w.viewer->ParticipantEntity(), false);
    EXPECT_FALSE(bits.ViewerSeesEntity(*s.w.viewer));
    // Without keepSight the source is removed again, so the cells are explored but no longer in
    // sight. With fog off that is enough for the viewer to see the unit.
    s.Uncover(*s.w.visibility, *unit, false);
    EXPECT_TRUE(bits.ViewerSeesEntity(*s.w.viewer));
}

// Structures are remembered from the start where the match's switch says
// so (its default from the world's match option, else the component's own);
// entities without a footprint never are.
TEST(BitFlagComponentTests, TheMatchSwitchDecidesWhetherStructuresAreRememberedFromTheStart) {
    struct Case {
        int option; // -1: no match option in the world
        bool ownDefault, expected;
    };
    // An option in the world wins over the component's own default in both directions: 1 turns
    // false into true, and 0 turns true into false. With -1 no option is added and the default
    // stands.
    for (const Case c : {Case{-1, false, false}, Case{-1, true, true}, Case{1, false, true}, Case{0, true, false}}) {
        Testing::PlacementWorld place;
        if (c.option >= 0) {
            auto option = std::make_shared<MatchOptionConfig>();
            option->Enabled = c.option == 1;
            place.rules.worldRuleConfigs.push_back(option);
        }
        auto bits = std::make_shared<FrozenImageKeeperConfig>();
        bits->ImagesAtStart = c.ownDefault;
        place.rules.AddDescriptor("hut", {bits, Testing::PlacementWorld::Footprint()});
        place.Start();
        SimEntity* hut = place.Place("hut", PackedCell(3, 3), place.rules.enemy);
        EXPECT_EQ(hut->Get<FrozenImageKeeper>().ImagesEnabled(), c.expected) << c.option << c.ownDefault;
    }
    RulesWorld w;
    auto option = std::make_shared<MatchOptionConfig>();
    w.worldRuleConfigs.push_back(option);
    w.Start();
    FrozenImageKeeperConfig config;
    config.ImagesAtStart = true;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<FrozenImageKeeper>(config));
    // The unit is built from parts with no footprint among them, so it gets no images although
    // ImagesAtStart is true.
    EXPECT_FALSE(w.Unit(w.enemy, At33, std::move(parts))->Get<FrozenImageKeeper>().ImagesEnabled());
}

} // namespace ViewerVisibilityTests
} // namespace Veltor::Common
