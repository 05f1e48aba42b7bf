/*
 * Checks two components that uncover the map for participants, one over the whole map and one
 * around its entity, and how their sources come and go. The fixture puts each on a unit of its own
 * and asks the viewer's layer whether it holds that component's address. The viewer's relation to
 * the owner decides whether it receives a source, while a condition, a new owner or leaving the
 * world adds or withdraws it. The range source also keeps a computed cell list, which Update or
 * Tick brings up to date.
 */
#include "Veltor.Mods.Common/Visibility/MapVisibilitySourceComponent.h"
#include "Veltor.Mods.Common/Visibility/RangeVisibilitySourceComponent.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace VisibilitySourceComponentsTests {

class RangePercentPart final : public Object, public RangeModifierSource {
public:
    explicit RangePercentPart(int32_t percent) : percent(percent) {}
    int32_t RangePercent() const override { return percent; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RangePercentPart>("SightSourceTestRangePercent").Interface<RangeModifierSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Left open for writing, as one test changes it while the unit lives.
    int32_t percent;
};

// One map source and one range source, each on its own unit, and the
// viewer's layer (the only layer of the world) to look at.
struct Sources {
    explicit Sources(int32_t mask = 4, std::string condition = "") {
        // Both sources get the same mask and share one condition expression, so each case applies
        // to the two alike.
        map.ValidRelations = mask;
        range.ValidRelations = mask;
        range.Range = 2048;
        if (!condition.empty()) {
            map.Condition = std::make_shared<FlagExpression>(condition);
            range.Condition = map.Condition;
        }
        w.Start();
    }
    // Made without an owner, then handed over, as an entity given to a
    // participant is.
    SimEntity* MapUnit(ParticipantObject* owner) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<MapVisibilitySourceComponent>(map));
        SimEntity* unit = w.Unit(nullptr, {3 * 1024 + 512, 3 * 1024 + 512, 0}, std::move(parts));
        unit->ChangeOwner(owner);
        return unit;
    }
    SimEntity* RangeUnit(ParticipantObject* owner, std::vector<int32_t> percents = {}) {
        std::vector<std::unique_ptr<Object>> parts;
        for (int32_t p : percents) parts.push_back(std::make_unique<RangePercentPart>(p));
        parts.push_back(std::make_unique<RangeVisibilitySourceComponent>(range));
        SimEntity* unit = w.Unit(nullptr, {3 * 1024 + 512, 3 * 1024 + 512, 0}, std::move(parts));
        unit->ChangeOwner(owner);
        // The range source gets its cells from this Update; the map source needs no such call
        // after the handover.
        unit->Get<RangeVisibilitySourceComponent>().Update(*unit);
        return unit;
    }
    // Sources are known to the layer by the component's address, so the component is looked up
    // first. A unit without the map component must have the range one.
    bool Sees(const SimEntity* unit) const {
        if (const auto* m = unit->GetOrDefault<MapVisibilitySourceComponent>()) return w.visibility->HasSource(m);
        return w.visibility->HasSource(&unit->Get<RangeVisibilitySourceComponent>());
    }

    Testing::RulesWorld w;
    MapVisibilitySourceComponentConfig map;
    RangeVisibilitySourceComponentConfig range;
};

TEST(VisibilitySourceComponentsTest, TheViewerReceivesTheSourcesWhenItsRelationToTheOwnerIsInTheMask) {
    struct Case {
        const char* name;
        int32_t mask;
        int owner; // 0 the viewer itself, 1 its ally, 2 its enemy
        bool sees;
    };
    // 4 stands for allies, and the viewer is treated like an ally of itself; 1 stands for enemies,
    // and 7 takes in everybody.
    const Case cases[] = {
        {"own, default mask", 4, 0, true}, {"ally, default mask", 4, 1, true}, {"enemy, default mask", 4, 2, false},
        {"enemy, everybody", 7, 2, true},  {"own, enemies only", 1, 0, false}, {"enemy, enemies only", 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sources s(c.mask);
        ParticipantObject* owners[] = {s.w.viewer, s.w.ally, s.w.enemy};
        SimEntity* mapUnit = s.MapUnit(owners[c.owner]);
        SimEntity* rangeUnit = s.RangeUnit(owners[c.owner]);
        EXPECT_EQ(s.Sees(mapUnit), c.sees);
        EXPECT_EQ(s.Sees(rangeUnit), c.sees);
    }
}

TEST(VisibilitySourceComponentsTest, TheMapSourceCoversTheWholeMapAsSightUnlessTheRulesAskForAPlainReveal) {
    for (bool vision : {true, false}) {
        Sources s;
        s.map.VisionKind = vision;
        s.range.VisionKind = vision;
        SimEntity* mapUnit = s.MapUnit(s.w.viewer);
        SimEntity* rangeUnit = s.RangeUnit(s.w.viewer);
        const VisionSourceKind expected = vision ? VisionSourceKind::Vision : VisionSourceKind::Reveal;
        EXPECT_EQ(mapUnit->Get<MapVisibilitySourceComponent>().Kind(), expected);
        EXPECT_EQ(rangeUnit->Get<RangeVisibilitySourceComponent>().Kind(), expected);
        // The result depends on the map and not on where the unit stands: 64 cells are the
        // fixture's full 8 x 8 map.
        EXPECT_EQ(MapVisibilitySourceComponent::MapCells(*mapUnit).size(), 8u * 8u);
    }
}

TEST(VisibilitySourceComponentsTest, DisablingWithdrawsTheSourcesAndEnablingAddsThemAgain) {
    Sources s(4, "on");
    SimEntity* mapUnit = s.MapUnit(s.w.viewer);
    SimEntity* rangeUnit = s.RangeUnit(s.w.viewer);
    // The condition needs a flag that neither unit has yet, so a fitting owner alone is not enough
    // to register.
    EXPECT_FALSE(s.Sees(mapUnit));
    EXPECT_FALSE(s.Sees(rangeUnit));
    // Flags belong to a single unit, so each gets its own grant, and its token later revokes that
    // grant. The sources follow with no tick or Update in between.
    const int32_t mapToken = mapUnit->GrantFlag("on");
    const int32_t rangeToken = rangeUnit->GrantFlag("on");
    EXPECT_TRUE(s.Sees(mapUnit));
    EXPECT_TRUE(s.Sees(rangeUnit));
    mapUnit->RevokeFlag(mapToken);
    rangeUnit->RevokeFlag(rangeToken);
    EXPECT_FALSE(s.Sees(mapUnit));
    EXPECT_FALSE(s.Sees(rangeUnit));
    EXPECT_EQ(rangeUnit->Get<RangeVisibilitySourceComponent>().Range(), 0);
    mapUnit->GrantFlag("on");
    EXPECT_TRUE(s.Sees(mapUnit));
}

TEST(VisibilitySourceComponentsTest, AfterAnOwnerChangeTheSourcesFollowTheNewOwnersRelationships) {
    Sources s;
    SimEntity* mapUnit = s.MapUnit(s.w.viewer);
    SimEntity* rangeUnit = s.RangeUnit(s.w.viewer);
    for (SimEntity* unit : {mapUnit, rangeUnit}) unit->ChangeOwner(s.w.enemy);
    // No world tick runs in this test, so the range source is updated by hand after each handover.
    // The enemy is outside mask 4, while the ally is in it again.
    rangeUnit->Get<RangeVisibilitySourceComponent>().Update(*rangeUnit);
    EXPECT_FALSE(s.Sees(mapUnit));
    EXPECT_FALSE(s.Sees(rangeUnit));
    mapUnit->ChangeOwner(s.w.ally);
    rangeUnit->ChangeOwner(s.w.ally);
    rangeUnit->Get<RangeVisibilitySourceComponent>().Update(*rangeUnit);
    EXPECT_TRUE(s.Sees(mapUnit));
    EXPECT_TRUE(s.Sees(rangeUnit));
}

// The relationship may have changed since the source was added: withdrawing
// must not ask it again, or the viewer would keep the map for good.
TEST(VisibilitySourceComponentsTest, WithdrawingReachesAParticipantThatNoLongerQualifies) {
    Sources s(4, "on");
    SimEntity* mapUnit = s.MapUnit(s.w.ally);
    SimEntity* rangeUnit = s.RangeUnit(s.w.ally);
    const int32_t mapToken = mapUnit->GrantFlag("on");
    const int32_t rangeToken = rangeUnit->GrantFlag("on");
    // If the sources were not registered at this point, the false results at the end would prove
    // nothing.
    ASSERT_TRUE(s.Sees(mapUnit));
    ASSERT_TRUE(s.Sees(rangeUnit));
    s.w.ally->SetAlliedMask(0); // the ally turns neutral toward the viewer
    mapUnit->RevokeFlag(mapToken);
    rangeUnit->RevokeFlag(rangeToken);
    EXPECT_FALSE(s.Sees(mapUnit));
    EXPECT_FALSE(s.Sees(rangeUnit));
}

TEST(VisibilitySourceComponentsTest, RangeModifiersScaleTheRangeAtTheNextRefresh) {
    Sources s;
    SimEntity* unit = s.RangeUnit(s.w.viewer, {100});
    auto& source = unit->Get<RangeVisibilitySourceComponent>();
    EXPECT_EQ(source.Range(), 2048);
    const std::size_t before = source.Cells().size();
    // 2048 at 50 percent is 1024. Range() reads the modifier at once, but the cells remain those
    // of the last refresh until Tick, which has to react to the new range although the unit has
    // not moved.
    unit->Get<RangePercentPart>().percent = 50;
    EXPECT_EQ(source.Range(), 1024);
    EXPECT_EQ(source.Cells().size(), before) << "not refreshed yet";
    source.Tick(*unit);
    EXPECT_LT(source.Cells().size(), before);
    EXPECT_TRUE(s.Sees(unit));
}

TEST(VisibilitySourceComponentsTest, TheMapSourceGoesWhenItsEntityLeavesTheWorldOrIsDisposed) {
    Sources s;
    SimEntity* carried = s.MapUnit(s.w.viewer);
    // Removal is not destruction: the entity keeps its component and its owner, so adding it back
    // registers the source again.
    s.w.World().RemoveEntity(*carried);
    EXPECT_FALSE(s.Sees(carried));
    s.w.World().AddEntity(*carried);
    EXPECT_TRUE(s.Sees(carried)) << "back in the world";

    SimEntity* disposed = s.MapUnit(s.w.viewer);
    // The address is taken before the entity is destroyed and afterwards serves only as a key for
    // the layer.
    const auto* source = &disposed->Get<MapVisibilitySourceComponent>();
    ASSERT_TRUE(s.w.visibility->HasSource(source));
    disposed->Destroy();
    s.w.World().Tick();
    EXPECT_TRUE(disposed->Destroyed());
    EXPECT_FALSE(s.w.visibility->HasSource(source));
}

// The world disposes its entities in order: the viewer's own entity, with
// the layer, may be destroyed before a map source's entity goes.
TEST(VisibilitySourceComponentsTest, TheWorldsDisposalTakesTheMapSourcesAfterTheirViewersEntities) {
    Sources s;
    s.MapUnit(s.w.viewer);
    s.w.viewer->ParticipantEntity()->Destroy();
    // After this tick the viewer's entity, which carries the layer, is destroyed while the map
    // source's unit still stands in the world. Withdrawing the source during Dispose has to cope
    // with that and not throw.
    s.w.World().Tick();
    ASSERT_TRUE(s.w.viewer->ParticipantEntity()->Destroyed());
    EXPECT_NO_THROW(s.w.World().Dispose());
}

} // namespace VisibilitySourceComponentsTests
} // namespace Veltor::Common
