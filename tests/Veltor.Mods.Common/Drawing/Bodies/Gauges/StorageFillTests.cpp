/*
 * Tests how a stored amount and its capacity become a frame, and two users of that rule: an
 * overlay on a unit, and a body animation that shows the fill instead of looping. FillFixture
 * gives two participants an account each and makes units owned by the first, so a test can change
 * the stored amount, tick the SpriteBody and read the frame. Start has to come before Account and
 * Make, because it creates the participants and their accounts. Rules loading and previews are
 * checked on the configs.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/StorageFillBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/StorageFillFrame.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/StorageFillOverlay.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <climits>

namespace Veltor::Common {
namespace StorageFillTests {

TEST(StorageFillFrame, FollowsTheFillAndNeverPointsPastTheLastFrame) {
    struct Case {
        int32_t Stored;
        int32_t Capacity;
        int32_t Scale;
        int32_t Length;
        int32_t Frame;
    };
    // The rows fit Stored * (Scale * Length - 1) / (Scale * Capacity) in whole numbers: with scale
    // 10 and 5 frames, 50 of 100 gives 2450 / 1000 = 2. The - 1 keeps a full account at 4900 /
    // 1000 = 4; without it the result would be 5, one past the last frame.
    const Case cases[] = {
        {0, 0, 10, 5, 0},                 // no capacity
        {0, 100, 10, 5, 0},               // empty
        {100, 100, 10, 5, 4},             // full: the last frame
        {50, 100, 10, 5, 2},              // 50 * 49 / 1000
        {99, 100, 10, 5, 4},              // 99 * 49 / 1000 = 4
        {20, 100, 10, 5, 0},              // 20 * 49 / 1000 = 0
        {150, 100, 10, 5, 4},             // above capacity: held at the last frame
        {INT32_MAX, INT32_MAX, 10, 5, 4}, // wraps in 32 bits
        {50, 100, 0, 5, 0},               // no precision
        {50, 100, 10, 0, 0},              // no frames
    };
    ResourceAccountConfig config;
    Veltor::Testing::SpriteOverlayWorld w;
    w.Start();
    ResourceAccount account(&config, *w.World().WorldEntity());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Stored << "/" << c.Capacity << " scale " << c.Scale);
        account.SetCapacity(c.Capacity);
        account.SetResources(c.Stored);
        // With INT32_MAX on both sides the fraction comes to 49 / 10 = 4, although the product on
        // the way does not fit in 32 bits.
        EXPECT_EQ(StorageFillFrame(&account, c.Scale, c.Length), c.Frame);
    }
    // Having no account counts as empty and gives the first frame.
    EXPECT_EQ(StorageFillFrame(nullptr, 10, 5), 0);
}

// Two participants with accounts; "unit" entities of the first.
struct FillFixture {
    void Start() {
        w.Start();
        players = w.shown->Participants({{"Multi0", 1}, {"Multi1", 2}});
        // The account is a part of the participant's own entity, and Account looks it up again
        // through the participant.
        for (ParticipantObject* p : players) {
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<ResourceAccount>(&accountConfig, *w.World().WorldEntity()));
            p->BuildParticipantEntity(std::move(parts));
        }
    }
    ResourceAccount& Account(int i) { return *ResourceAccount::Of(players[i]); }
    // The owner is given twice: by name in the inits the unit is built from, and then as the
    // participant object on the finished unit.
    SimEntity& Make() {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>("Multi0"));
        unit = w.Unit(inits);
        unit->SetOwner(players[0]);
        return *unit;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) unit->Get<SpriteBody>().Tick(*unit);
    }
    // Stores the state on the unit before telling the listeners, so one that reads it back from
    // the unit agrees with the event's NewState.
    void Damage(DamageState state) {
        w.Spot(*unit).damageState = static_cast<int32_t>(state);
        DamageEvent event;
        event.NewState = state;
        for (DamageStateListener& l : unit->All<DamageStateListener>()) l.OnDamageStateChanged(*unit, event);
    }

    // Declared first and so destroyed last, after the world and the accounts that were given its
    // address.
    ResourceAccountConfig accountConfig;
    Veltor::Testing::SpriteOverlayWorld w;
    std::vector<ParticipantObject*> players;
    std::shared_ptr<SimEntity> unit;
};

TEST(StorageFillOverlay, ShowsTheOwnersFillAndFollowsANewOwner) {
    FillFixture f;
    auto overlay = std::make_shared<StorageFillOverlayConfig>();
    f.w.parts = {overlay};
    f.Start();
    f.Account(0).SetCapacity(100);
    f.Account(0).SetResources(100);
    f.Account(1).SetCapacity(0);
    SimEntity& unit = f.Make();
    StorageFillOverlay& fill = unit.Get<StorageFillOverlay>();
    EXPECT_EQ(fill.Account(), &f.Account(0));
    f.Ticks(1);
    // 100 of 100 gives the last of the five frames, index 4, once a tick has updated the overlay.
    EXPECT_EQ(fill.Animation().CurrentFrame(), 4);
    EXPECT_EQ(fill.Overlay().ZOffset()(unit.CenterPosition()), StorageFillOverlay::DepthOffset);
    EXPECT_TRUE(fill.Overlay().IsVisible());

    f.Damage(DamageState::Battered);
    // The variant changes in the damage call itself, with no tick in between.
    EXPECT_EQ(fill.Animation().CurrentSequence(), fill.Animation().GetSequence("heavy-fill"));
    EXPECT_EQ(fill.Animation().CurrentFrame(), 4) << "the frame is kept";

    unit.ChangeOwner(f.players[1]);
    EXPECT_EQ(fill.Account(), &f.Account(1));
    // The account changes with the owner at once, while the frame is checked after the next tick:
    // a capacity of 0 gives frame 0.
    f.Ticks(1);
    EXPECT_EQ(fill.Animation().CurrentFrame(), 0) << "the new owner stores nothing";
}

TEST(StorageFillOverlay, HiddenWhileDisabled) {
    FillFixture f;
    auto overlay = std::make_shared<StorageFillOverlayConfig>();
    overlay->Condition = std::make_shared<FlagExpression>("shown");
    // With no flag granted the condition is false, so the overlay starts hidden; granting the flag
    // shows it without a tick.
    overlay->EvaluateDefaultCondition();
    f.w.parts = {overlay};
    f.Start();
    SimEntity& unit = f.Make();
    EXPECT_FALSE(unit.Get<StorageFillOverlay>().Overlay().IsVisible());
    unit.GrantFlag("shown");
    EXPECT_TRUE(unit.Get<StorageFillOverlay>().Overlay().IsVisible());
}

TEST(StorageFillBody, ShowsTheFillInPlaceOfTheDefaultLoop) {
    FillFixture f;
    auto body = std::make_shared<StorageFillBodyConfig>();
    body->Sequence = "fill";
    // At scale 1 and a capacity of 4 the rule becomes stored * (5 - 1) / 4, so the expected frame
    // equals the stored amount.
    body->FillScale = 1;
    f.w.parts = {body};
    f.Start();
    f.Account(0).SetCapacity(4);
    f.Account(0).SetResources(2);
    SimEntity& unit = f.Make();
    StorageFillBody& fill = unit.Get<StorageFillBody>();
    // The fill body can also be found as a BodyAnimation, so a lookup by that type gets this same
    // part.
    EXPECT_EQ(unit.GetOrDefault<BodyAnimation>(), &fill);
    f.Ticks(1);
    EXPECT_EQ(fill.Body().CurrentFrame(), 2) << "2 * (5 - 1) / 4";
    f.Account(0).SetResources(4);
    f.Ticks(1);
    EXPECT_EQ(fill.Body().CurrentFrame(), 4);

    // A one-shot sequence returns to the fill, not to a loop.
    fill.PlayOnceThen(unit, "make", nullptr);
    EXPECT_EQ(fill.Body().CurrentSequence(), fill.Body().GetSequence("make"));
    f.Ticks(3);
    EXPECT_EQ(fill.Body().CurrentSequence(), fill.Body().GetSequence("fill"));
    // Emptying the account after the one-shot shows that the frame is still taken from it.
    f.Account(0).SetResources(0);
    f.Ticks(1);
    EXPECT_EQ(fill.Body().CurrentFrame(), 0);

    f.Account(0).SetResources(4);
    f.Ticks(1);
    // The account was filled and ticked first so that the frame is 4 when the variant changes; a
    // restart at 0 would then be noticed.
    f.Damage(DamageState::Battered);
    EXPECT_EQ(fill.Body().CurrentSequence(), fill.Body().GetSequence("heavy-fill"));
    EXPECT_EQ(fill.Body().CurrentFrame(), 4);

    unit.ChangeOwner(f.players[1]);
    f.Ticks(1);
    EXPECT_EQ(fill.Body().CurrentFrame(), 0) << "the new owner has no capacity";
}

TEST(StorageFillBody, AFillScaleOf0StopsTheRules) {
    StorageFillBodyConfig config;
    EXPECT_NO_THROW(config.CheckFillScale());
    // Loading accepts the 0. The error comes from CheckFillScale, which passes for a config with
    // the default scale.
    TypedObjectLoader::LoadFieldsFromTextNode(config, Veltor::Testing::RulesNode({"Sequence: fill", "FillScale: 0"}));
    EXPECT_EQ(config.Sequence, "fill");
    EXPECT_THROW(config.CheckFillScale(), ContentError);
    StorageFillOverlayConfig overlay;
    TypedObjectLoader::LoadFieldsFromTextNode(
        overlay, Veltor::Testing::RulesNode({"Sequence: level", "Palette: team", "PaletteIsPlayerPalette: true"}));
    EXPECT_EQ(overlay.Sequence, "level");
    EXPECT_EQ(overlay.Palette, "team");
    EXPECT_TRUE(overlay.PaletteIsPlayerPalette);
}

TEST(StorageFill, PreviewsTheFirstFrameOfTheVariantInThePreviewsPalette) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        auto body = std::make_shared<StorageFillBodyConfig>();
        auto overlay = std::make_shared<StorageFillOverlayConfig>();
        body->Sequence = "fill";
        body->Palette = "ignored";
        if (!enabled) {
            body->Condition = std::make_shared<FlagExpression>("shown");
            body->EvaluateDefaultConditions();
            // Both configs share one condition object, but each has to work out its own default
            // result from it.
            overlay->Condition = body->Condition;
            overlay->EvaluateDefaultCondition();
        }
        Veltor::Testing::SpriteOverlayWorld w;
        w.parts = {body, overlay};
        w.Start();
        auto kind = w.PreviewKind();
        TypeIndexedSet inits;
        // A health of 30 selects the heavy variant, which is why heavy-fill is expected below.
        inits.Add(std::make_shared<HealthInit>(30, false));
        EntityPreviewValues values(*kind, w.Renderer(), inits);
        std::vector<std::string> looked;
        // Records the palette names asked for and returns no palette; the list must stay empty
        // even though the body config names one.
        values.SetPaletteLookup([&looked](std::string_view name) {
            looked.emplace_back(name);
            return std::shared_ptr<PaletteReference>();
        });
        // The casts bring two different config types to the interface they share, so one loop can
        // test both.
        for (const PreviewSpriteSource* source : {static_cast<const PreviewSpriteSource*>(body.get()),
                                                  static_cast<const PreviewSpriteSource*>(overlay.get())}) {
            std::vector<PreviewSprite> sprites;
            for (const PreviewSprite& s :
                 source->EnumeratePreviewSprites(values, "tank", values.MakeFacingFunction(), nullptr))
                sprites.push_back(s);
            ASSERT_EQ(sprites.size(), enabled ? 1u : 0u);
            if (!enabled) continue;
            SpriteAnimation& animation = *sprites[0].Animation;
            EXPECT_EQ(animation.CurrentSequence(), animation.GetSequence("heavy-fill"));
            animation.Tick();
            animation.Tick();
            EXPECT_EQ(animation.CurrentFrame(), 0) << "held at the first frame";
            EXPECT_TRUE(looked.empty()) << "the preview's own palette";
            EXPECT_EQ(sprites[0].Offset, PreviewSprite::ZeroOffset());
        }
    }
}

} // namespace StorageFillTests
} // namespace Veltor::Common
