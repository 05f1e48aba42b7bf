/*
 * Checks which range rings are drawn, for whom, in which pass and in what colour, and how rules
 * text fills their settings. RingWorld describes three kinds that differ in ring type, range and
 * pass; the tests then change a setting or the viewer and compare the rings as centre, radius and
 * colour. Rings answers for one entity and one pass, while Preview goes through the configuration
 * and also collects rings of entities in the world. Visibility depends on the ring's condition,
 * the owner's relation to the viewer and whether the viewer is still playing.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeRing.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace RangeRingTests {

using Testing::MadeBy;
using Testing::Spot;

struct Ring {
    Int3Position Centre;
    int32_t Radius = 0;
    uint32_t Colour = 0;
    friend bool operator==(const Ring&, const Ring&) = default;
};

// A template with a forwarding reference, so it takes the temporary returned by Rings as well as
// the vector filled in Preview. Order is kept, and an item that is no range circle fails the test
// without being dereferenced.
template <class Items>
std::vector<Ring> RingsOf(Items&& items) {
    std::vector<Ring> rings;
    for (const RenderablePtr& item : items) {
        const auto* circle = dynamic_cast<const RangeCircleItem*>(item.get());
        EXPECT_NE(circle, nullptr);
        if (circle != nullptr) rings.push_back({circle->Position(), circle->Radius(), circle->Colour().Argb});
    }
    return rings;
}

// Kinds "gap" (ring type "gap", 2048) and "plain" (no type, 1024), both
// off while their entity holds "off"; "screen" draws in the second pass.
struct RingWorld : Testing::RulesWorld {
    RingWorld() {
        gap->RingType = "gap";
        gap->Range = WorldLength(2048);
        plain->Range = WorldLength(1024);
        // The same type as gap on purpose: when the preview of gap leaves this ring out, only the
        // draw pass can be the reason.
        screen->RingType = "gap";
        screen->Range = WorldLength(3072);
        screen->DrawPass = 0;
        // The three conditions are true as long as no flag is held, so the rings are on by default
        // and their previews are not empty. Granting "off" to one entity hides that entity's ring
        // alone.
        for (RangeRingConfig* c : {gap.get(), plain.get(), screen.get()}) {
            c->Condition = std::make_shared<FlagExpression>("!off");
            c->EvaluateDefaultCondition();
        }
        AddDescriptor("gap", {Placed(), gap});
        AddDescriptor("plain", {Placed(), plain});
        AddDescriptor("screen", {Placed(), screen});
        Start();
    }
    std::shared_ptr<ComponentConfig> Placed() {
        return std::make_shared<MadeBy>([this] { return std::make_unique<Spot>(next); });
    }
    SimEntity* Make(const char* kind, ParticipantObject* owner, Int3Position at) {
        // The Spot factory reads next while Described creates the entity, so the position has to
        // be set first.
        next = at;
        return Described(kind, owner);
    }
    // Copies the items into a vector while the preview is walked, then lets RingsOf reduce them.
    // The order is kept, because the tests expect the preview's own ring at the front.
    std::vector<Ring> Preview(const RangeRingConfig& config, Int3Position at) {
        std::vector<RenderablePtr> items;
        for (const RenderablePtr& item : config.PreviewRings(World(), at)) items.push_back(item);
        return RingsOf(items);
    }

    std::shared_ptr<RangeRingConfig> gap = std::make_shared<RangeRingConfig>();
    std::shared_ptr<RangeRingConfig> plain = std::make_shared<RangeRingConfig>();
    std::shared_ptr<RangeRingConfig> screen = std::make_shared<RangeRingConfig>();
    Int3Position next;
};

// White at alpha 0x80, about half opaque. It is the colour a configuration starts with, so rings
// that set no colour of their own are expected to have it.
constexpr uint32_t White = 0x80FFFFFFu;

TEST(RangeRingTests, TheOwnerAndAlliesSeeTheRingByDefaultAndEnemiesDoNot) {
    RingWorld w;
    const Int3Position at(2048, 2048, 0);
    struct Case {
        const char* What;
        ParticipantObject* Owner;
        bool Off;
        std::vector<Ring> Expected;
    };
    const Case cases[] = {
        {"own", w.viewer, false, {{at, 2048, White}}},
        {"allied", w.ally, false, {{at, 2048, White}}},
        {"hostile", w.enemy, false, {}},
        {"disabled", w.viewer, true, {}},
    };
    for (const Case& c : cases) {
        SimEntity* e = w.Make("gap", c.Owner, at);
        if (c.Off) e->GrantFlag("off");
        const RangeRing& ring = e->Get<RangeRing>();
        EXPECT_EQ(RingsOf(ring.Rings(*e, 1)), c.Expected) << c.What;
        EXPECT_TRUE(ring.Rings(*e, 0).empty()) << c.What << ": drawn in the first pass only";
    }

    // With 1 in place of the default 4 the outcome turns round: the viewer now sees the ring of an
    // enemy and no longer its own. Both entities are made after the change.
    w.gap->ValidRelations = 1;
    SimEntity* enemy = w.Make("gap", w.enemy, at);
    EXPECT_EQ(RingsOf(enemy->Get<RangeRing>().Rings(*enemy, 1)).size(), 1u) << "rings for enemies only";
    SimEntity* own = w.Make("gap", w.viewer, at);
    EXPECT_EQ(RingsOf(own->Get<RangeRing>().Rings(*own, 1)).size(), 0u);
}

TEST(RangeRingTests, NeutralsSeeNoRingByDefaultAndAViewerNoLongerPlayingSeesEveryRing) {
    RingWorld w;
    const Int3Position at(2048, 2048, 0);
    // Neither allied to nor hostile toward the viewer.
    w.enemy->SetHostileMask(0);
    SimEntity* neutral = w.Make("gap", w.enemy, at);
    EXPECT_TRUE(neutral->Get<RangeRing>().Rings(*neutral, 1).empty()) << "a neutral's ring";

    w.gap->ValidRelations = 1;
    SimEntity* own = w.Make("gap", w.viewer, at);
    // Fixes the starting point: while the viewer plays, its own ring is hidden. The single ring
    // found after SetOutcome can then only come from the viewer having left the match.
    ASSERT_TRUE(own->Get<RangeRing>().Rings(*own, 1).empty()) << "rings for enemies only";
    w.viewer->SetOutcome(1);
    ASSERT_TRUE(w.viewer->IsNonPlaying());
    EXPECT_EQ(RingsOf(own->Get<RangeRing>().Rings(*own, 1)).size(), 1u)
        << "a viewer out of the match watches every ring, whatever the relations";
}

TEST(RangeRingTests, WithoutAViewerEveryEnabledRingIsShown) {
    RingWorld w;
    const Int3Position at(2048, 2048, 0);
    SimEntity* enemy = w.Make("gap", w.enemy, at);
    SimEntity* off = w.Make("gap", w.enemy, at);
    off->GrantFlag("off");
    w.viewer->SetOutcome(1);
    w.World().SetViewingParticipant(nullptr);
    // Makes sure the viewer is really gone. A viewer that is out of the match also sees each
    // enabled ring, so without this check the test could pass without ever covering the case of no
    // viewer.
    ASSERT_EQ(w.World().ViewingParticipant(), nullptr);
    EXPECT_EQ(RingsOf(enemy->Get<RangeRing>().Rings(*enemy, 1)).size(), 1u);
    // Having no viewer lifts the test of relations, not the ring's own condition.
    EXPECT_TRUE(off->Get<RangeRing>().Rings(*off, 1).empty());
}

TEST(RangeRingTests, TheRingTakesTheOwnersColourWhenAsked) {
    RingWorld w;
    w.gap->UseOwnerColour = true;
    const Int3Position at(1024, 3072, 0);
    SimEntity* e = w.Make("gap", w.ally, at);
    // The whole ARGB value is the owner's, alpha included, so nothing of the configured White is
    // left.
    EXPECT_EQ(RingsOf(e->Get<RangeRing>().Rings(*e, 1)), (std::vector<Ring>{{at, 2048, w.ally->Colour().Argb}}));
    EXPECT_EQ(w.Preview(*w.gap, at), (std::vector<Ring>{{at, 2048, White}, {at, 2048, w.ally->Colour().Argb}}))
        << "the preview's own ring keeps the configured colour";
}

TEST(RangeRingTests, ThePreviewShowsItsOwnRingFirstThenTheShownFirstPassRingsOfItsType) {
    RingWorld w;
    const Int3Position a(1024, 1024, 0), b(2048, 1024, 0), c(3072, 1024, 0), d(4096, 1024, 0), e(5120, 1024, 0);
    const Int3Position here(5000, 5000, 0);
    EXPECT_EQ(w.Preview(*w.gap, here), (std::vector<Ring>{{here, 2048, White}}))
        << "its own ring even when no entity's ring is shown";

    w.Make("gap", w.viewer, a);
    w.Make("gap", w.enemy, b);
    w.Make("gap", w.viewer, c)->GrantFlag("off");
    w.Make("screen", w.viewer, d);
    w.Make("plain", w.viewer, e);
    // Only a passes. The ring at b belongs to an enemy, the one at c is disabled, the one at d has
    // type "gap" but draws in pass 0, and the one at e has no type.
    EXPECT_EQ(w.Preview(*w.gap, here), (std::vector<Ring>{{here, 2048, White}, {a, 2048, White}}))
        << "not an enemy's, a disabled one, a second-pass one or another type";
    EXPECT_EQ(w.Preview(*w.plain, here), (std::vector<Ring>{{here, 1024, White}, {e, 1024, White}}))
        << "two rings without a type are of one type";

    // No entity holds "on", so after the new evaluation the ring is off by default. That drops
    // even the rings of other entities, not just the one at here.
    w.gap->Condition = std::make_shared<FlagExpression>("on");
    w.gap->EvaluateDefaultCondition();
    EXPECT_TRUE(w.Preview(*w.gap, here).empty()) << "a ring not enabled by default previews nothing at all";
}

TEST(RangeRingTests, TheSecondPassDrawsOnlyDrawPassZero) {
    RingWorld w;
    const Int3Position at(2048, 2048, 0);
    SimEntity* e = w.Make("screen", w.viewer, at);
    RangeRing& ring = e->Get<RangeRing>();
    EXPECT_TRUE(ring.Rings(*e, 1).empty());
    // Pass 0 returns the ring that pass 1 left out, so a ring appears in one of the two passes and
    // is not drawn twice.
    EXPECT_EQ(RingsOf(ring.Rings(*e, 0)), (std::vector<Ring>{{at, 3072, White}}));
    EXPECT_FALSE(ring.Partitioned());
}

TEST(RangeRingTests, TheRulesTextFillsTheSettings) {
    RangeRingConfig config;
    // The defaults are checked before loading, so the values found afterwards must come from the
    // text. The first pass and the relations value 4 used by the other tests are these defaults.
    EXPECT_EQ(config.Colour.Argb, White);
    EXPECT_EQ(config.ContrastColour.Argb, 0x60000000u);
    EXPECT_EQ(config.ValidRelations, 4);
    EXPECT_EQ(config.DrawPass, 1);
    // The key "Type" fills the field RingType; the other keys carry the names of their fields. A
    // plain number is enough for Range and becomes its Length.
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, TextNode(SharedText(), ParseTextString("Type: gap\nRange: 2048\nValidRelations: 5\nDrawPass: 0\n"
                                                       "UseOwnerColour: true\nWidth: 2\n",
                                                       SharedText("test"), true)));
    EXPECT_EQ(config.RingType, "gap");
    EXPECT_EQ(config.Range.Length, 2048);
    EXPECT_EQ(config.ValidRelations, 5);
    EXPECT_EQ(config.DrawPass, 0);
    EXPECT_TRUE(config.UseOwnerColour);
    EXPECT_FLOAT_EQ(config.Width, 2.0f);
}

} // namespace RangeRingTests
} // namespace Veltor::Common
