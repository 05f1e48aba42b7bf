/*
 * Checks the effect that draws an entity's path: the points it keeps, the markers and lines it
 * renders, when it rebuilds and when it is shown. The fixture creates a yard entity that supplies
 * both position and path, a selection that already contains it, and two participants, the first of
 * whom owns it. Tests write to these fields directly. A path changed after the trail was made is
 * picked up on the next tick, while selection and alliance take effect without one.
 */
#include "Veltor.Mods.Common/Production/EffectTrail.h"

#include "Veltor.Mods.Common/Interfaces/Presentation/PathIndicatorSource.h"

#include "Veltor.Game/Graphics/Rendering/PolylineRenderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"

#include "../Effects/ShownEffectWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltor::Common {
namespace EffectTrailTests {

// A component that stands at a point and keeps a path.
class Yard final : public Object, public PositionSource, public PathIndicatorSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Yard>("PathTestYard").Interface<PositionSource>().Interface<PathIndicatorSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell Location() const override { return {}; }
    Int3Position CenterPosition() const override { return at; }
    std::vector<PackedCell> IndicatedPath() const override { return path; }
    const PathIndicatorLook& IndicatorLook() const override { return look; }
    std::string MarkerPalette() const override { return "marker"; }

    Int3Position at{1536, 1536, 0};
    std::vector<PackedCell> path;
    // The final 3 is the line width that the drawing test expects.
    PathIndicatorLook look{"fx", "loop", "once", 3};
};

class Selection final : public Object, public MarkedEntitySet {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Selection>("PathTestSelection").Interface<MarkedEntitySet>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<SimEntity*> Members() const override { return members; }
    // Compares addresses, so only the very same entity counts as contained.
    bool Contains(const SimEntity& entity) const override {
        return std::find(members.begin(), members.end(), &entity) != members.end();
    }
    // Plain pointers without ownership; the entities must outlive their place in this list.
    std::vector<SimEntity*> members;
};

class EffectTrailTest : public ::testing::Test {
protected:
    EffectTrailTest()
        : shown([](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("world", {Veltor::Testing::Makes<Selection>()});
              rules.Add("yard", {Veltor::Testing::Makes<Yard>()});
          }),
          players(shown.Participants({{"Multi0", 1}, {"Multi1", 2}})),
          entity(shown.World().CreateEntity(true, "yard", TypeIndexedSet{})), yard(entity->GetOrDefault<Yard>()),
          selection(shown.World().WorldEntity()->GetOrDefault<Selection>()) {
        // By default the yard is owned by the first participant and selected, so a trail is shown
        // unless a test changes one of the two.
        entity->SetOwner(players[0]);
        selection->members.push_back(entity.get());
    }

    // Ownership passes to the shown world, and the returned pointer is just for observing the
    // effect.
    EffectTrail* Trail() { return shown.Add(std::make_unique<EffectTrail>(entity, *yard, shown.sequences.get())); }

    const GridMap& Map() { return *shown.World().Map(); }

    // Members are initialised in this order, and the constructor depends on it: players and entity
    // need the world, yard needs entity. Keep the order when adding fields.
    Veltor::Testing::ShownEffectWorld shown;
    std::vector<ParticipantObject*> players;
    std::shared_ptr<SimEntity> entity;
    Yard* yard;
    Selection* selection;
};

TEST_F(EffectTrailTest, AnEmptyPathDrawsNothingAndTheEffectStays) {
    EffectTrail* trail = Trail();
    // With no cells not even the yard's own position is kept as a point.
    EXPECT_TRUE(trail->Points().empty());
    EXPECT_TRUE(trail->OverlayRenderables(shown.Renderer()).empty());
    // The effect has to survive ticks with nothing to draw, since the yard may get a path later.
    shown.World().Tick();
    shown.World().Tick();
    EXPECT_TRUE(shown.InWorld(trail));
}

TEST_F(EffectTrailTest, DrawsTheMarkerAtTheEndAndALinePerStepInTheOwnersColour) {
    const std::vector<PackedCell> cells{PackedCell(3, 3, 0), PackedCell(4, 3, 0), PackedCell(4, 5, 0)};
    yard->path = cells;
    EffectTrail* trail = Trail();
    // The yard's position comes first, so three cells give four points and therefore three lines.
    const std::vector<Int3Position> points{yard->at, Map().CellCentre(cells[0]), Map().CellCentre(cells[1]),
                                           Map().CellCentre(cells[2])};
    EXPECT_EQ(trail->Points(), points);

    RenderableList items = trail->OverlayRenderables(shown.Renderer());
    ASSERT_EQ(items.size(), 2u + 3u) << "the one-shot and the looping marker, then three lines";
    EXPECT_EQ(items[0]->Position(), points[3]);
    EXPECT_EQ(items[1]->Position(), points[3]);
    // Line i joins points i and i + 1, and the lines follow the two markers at index 2.
    for (std::size_t i = 0; i < 3; ++i) {
        auto* line = dynamic_cast<const PolylineRenderable*>(items[2 + i].get());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Points(), (std::vector<Int3Position>{points[i], points[i + 1]}));
        EXPECT_EQ(line->Colour(), players[0]->CurrentColour());
        EXPECT_EQ(line->LineWidth(), 3);
        EXPECT_EQ(line->MarkerSize(), 1);
    }
}

TEST_F(EffectTrailTest, RebuildsOnlyWhenThePathChangesAndThenRestartsTheOneShotMarker) {
    yard->path = {PackedCell(3, 3, 0), PackedCell(4, 3, 0)};
    EffectTrail* trail = Trail();
    shown.World().Tick();
    shown.World().Tick();
    // Making the trail with a path counts as the one rebuild; the two ticks add none, but move the
    // one-shot marker on by one frame each.
    EXPECT_EQ(trail->Rebuilds(), 1);
    EXPECT_EQ(trail->OnceAnimation()->CurrentFrame(), 2);

    // A new vector with equal content: the path is compared by its cells, not by identity.
    yard->path = {PackedCell(3, 3, 0), PackedCell(4, 3, 0)};
    shown.World().Tick();
    EXPECT_EQ(trail->Rebuilds(), 1) << "the same cells in the same order";

    // The same cells reversed count as a change, because order decides where the marker stands.
    yard->path = {PackedCell(4, 3, 0), PackedCell(3, 3, 0)};
    shown.World().Tick();
    EXPECT_EQ(trail->Rebuilds(), 2);
    EXPECT_EQ(trail->Points().back(), Map().CellCentre(PackedCell(3, 3, 0)));
    // The tick that rebuilds does not also advance the marker, or this would be 1.
    EXPECT_EQ(trail->OnceAnimation()->CurrentFrame(), 0) << "restarted";
}

TEST_F(EffectTrailTest, OnlyASelectedEntityOfAnAlliedOwnerIsShown) {
    yard->path = {PackedCell(3, 3, 0)};
    EffectTrail* trail = Trail();
    struct Case {
        bool Selected;
        bool ForeignOwner;
        bool AlliedOwner;
        bool Shown;
    };
    // In order: own and selected, own but not selected, foreign, and foreign but allied. The last
    // two differ only in the alliance mask. One trail serves all four without a tick in between,
    // so visibility is worked out when asked for.
    for (Case c : {Case{true, false, false, true}, Case{false, false, false, false}, Case{true, true, false, false},
                   Case{true, true, true, true}}) {
        selection->members = c.Selected ? std::vector<SimEntity*>{entity.get()} : std::vector<SimEntity*>{};
        entity->SetOwner(c.ForeignOwner ? players[1] : players[0]);
        players[1]->SetAlliedMask(c.AlliedOwner ? 1 : 0);
        EXPECT_EQ(trail->Shown(), c.Shown);
        EXPECT_EQ(trail->OverlayRenderables(shown.Renderer()).empty(), !c.Shown);
    }
}

TEST_F(EffectTrailTest, WithPathLinesOffTheMarkerIsStillDrawn) {
    GameSettings settings;
    settings.DrawPathLines = 0;
    shown.World().UseGameSettings(settings);
    // Two cells would normally give two lines, so the empty result below comes from the setting
    // and not from the path.
    yard->path = {PackedCell(3, 3, 0), PackedCell(4, 3, 0)};
    EffectTrail* trail = Trail();
    EXPECT_TRUE(trail->LineRenderables().empty());
    EXPECT_EQ(trail->MarkerRenderables(shown.Renderer()).size(), 2u);
}

TEST_F(EffectTrailTest, LeavesWhenItsEntityLeavesTheWorld) {
    EffectTrail* trail = Trail();
    // Shows first that the trail stays while its entity is in the world.
    shown.World().Tick();
    EXPECT_TRUE(shown.InWorld(trail));
    // The fixture still holds the entity, so it is not destroyed here. The trail has to notice
    // that it left the world, not that it ceased to exist.
    shown.World().RemoveEntity(*entity);
    shown.World().Tick();
    EXPECT_FALSE(shown.InWorld(trail));
}

} // namespace EffectTrailTests
} // namespace Veltor::Common
