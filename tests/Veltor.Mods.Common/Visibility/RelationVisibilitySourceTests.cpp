/*
 * Checks a source that conceals the cells around its entity from chosen participants. The fixture
 * builds one unit with optional percentage parts. When Update runs, the source computes its cells
 * from the scaled range and is registered with the viewer's layer if the viewer's relation to the
 * owner fits the mask. The tests compare the range, the computed cells and the registration, which
 * the layer looks up by the source's address.
 */
#include "Veltor.Mods.Common/Visibility/RelationVisibilitySource.h"

#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace RelationVisibilitySourceTests {

class PercentPart final : public Object, public RangeModifierSource {
public:
    explicit PercentPart(int32_t percent) : percent(percent) {}
    int32_t RangePercent() const override { return percent; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PercentPart>("RelationTestRangePercent").Interface<RangeModifierSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Left open for writing, so that a test can change the modifier of a unit already built.
    int32_t percent;
};

struct SourceWorld {
    SourceWorld() {
        config.Range = 2048;
        w.Start();
    }
    SimEntity* Unit(ParticipantObject* owner, std::vector<int32_t> percents = {}) {
        std::vector<std::unique_ptr<Object>> parts;
        for (int32_t p : percents) parts.push_back(std::make_unique<PercentPart>(p));
        parts.push_back(std::make_unique<RelationVisibilitySource>(config));
        // Made without an owner, then handed over, so that the source hears of it.
        SimEntity* unit = w.Unit(nullptr, {3 * 1024 + 512, 3 * 1024 + 512, 0}, std::move(parts));
        unit->ChangeOwner(owner);
        return unit;
    }
    Testing::RulesWorld w;
    RelationVisibilitySourceConfig config;
};

TEST(RelationVisibilitySourceTests, OnlyParticipantsOfTheValidRelationsGetTheRegistration) {
    struct Case {
        const char* name;
        int32_t mask;
        int owner; // 0 the viewer itself, 1 its ally, 2 its enemy
        bool registered;
    };
    // The mask adds up bits: 1 for enemies, 2 for neutrals and 4 for allies, with the viewer
    // treated like an ally. So 3 = 1 + 2 takes in the enemy but leaves out the ally and the
    // viewer's own unit.
    const Case cases[] = {
        {"enemy, default mask", 3, 2, true},   {"ally, default mask", 3, 1, false},
        {"own, default mask", 3, 0, false},    {"ally, allies in the mask", 7, 1, true},
        {"enemy, neutrals only", 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceWorld s;
        s.config.ValidRelations = c.mask;
        ParticipantObject* owners[] = {s.w.viewer, s.w.ally, s.w.enemy};
        SimEntity* unit = s.Unit(owners[c.owner]);
        auto& source = unit->Get<RelationVisibilitySource>();
        source.Update(*unit);
        // The cells are computed whatever the relation is; the mask decides only about the
        // registration.
        EXPECT_FALSE(source.Cells().empty());
        EXPECT_EQ(s.w.visibility->HasSource(&source), c.registered);
        EXPECT_EQ(source.Kind(), VisionSourceKind::Conceal);
    }
}

TEST(RelationVisibilitySourceTests, RangeModifiersScaleTheRangeAndAreReadAtEveryComputation) {
    struct Case {
        std::vector<int32_t> percents;
        int32_t range;
    };
    // The percentages apply one on top of the other: 2048 at 50 gives 1024, and at 200 that is
    // 2048 again, while 50 twice gives 512.
    const Case cases[] = {{{}, 2048}, {{50, 200}, 2048}, {{0}, 0}, {{150}, 3072}, {{50, 50}, 512}};
    for (const Case& c : cases) {
        SourceWorld s;
        SimEntity* unit = s.Unit(s.w.enemy, c.percents);
        EXPECT_EQ(unit->Get<RelationVisibilitySource>().Range(), c.range);
    }
    SourceWorld s;
    SimEntity* unit = s.Unit(s.w.enemy, {100});
    auto& source = unit->Get<RelationVisibilitySource>();
    source.Update(*unit);
    const std::size_t before = source.Cells().size();
    unit->Get<PercentPart>().percent = 0;
    EXPECT_EQ(source.Range(), 0);
    // Range() already follows the changed modifier, but cells and registration wait for Update.
    // With a range of 0 it empties the cells and withdraws the source; with the old percentage it
    // brings both back.
    source.Update(*unit);
    EXPECT_TRUE(source.Cells().empty());
    EXPECT_FALSE(s.w.visibility->HasSource(&source));
    unit->Get<PercentPart>().percent = 100;
    source.Update(*unit);
    EXPECT_EQ(source.Cells().size(), before);
    EXPECT_TRUE(s.w.visibility->HasSource(&source));
}

TEST(RelationVisibilitySourceTests, LeavingTheWorldWithdrawsTheRegistration) {
    SourceWorld s;
    SimEntity* unit = s.Unit(s.w.enemy);
    auto& source = unit->Get<RelationVisibilitySource>();
    source.Update(*unit);
    ASSERT_TRUE(s.w.visibility->HasSource(&source));
    // Called directly and not through the world, so the hook alone has to clear both the
    // registration and the cells.
    source.RemovedFromWorld(*unit);
    EXPECT_FALSE(s.w.visibility->HasSource(&source));
    EXPECT_TRUE(source.Cells().empty());
}

} // namespace RelationVisibilitySourceTests
} // namespace Veltor::Common
