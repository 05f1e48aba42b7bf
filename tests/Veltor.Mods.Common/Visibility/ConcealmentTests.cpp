/*
 * Checks the rules of the Concealment component: when it conceals, what reveals it, who sees it,
 * and how it is drawn, heard and hashed. ConcealWorld places a unit that carries the component and
 * usually ticks that component directly, so the countdown moves only as far as a test says. Most
 * tests set the countdown to 0 to reach the concealed state at once, then trigger one event or ask
 * one question. The group test drives two concealments on one entity to show that they share their
 * sounds.
 */
#include "Veltor.Mods.Common/Visibility/Concealment.h"

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Modifiers/ModifierListComponent.h"

#include "../Flags/HeardSounds.h"
#include "../Helpers/RulesWorld.h"
#include "TestSupport/Graphics/PlainDrawView.h"
#include "TestSupport/Graphics/TintableLook.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ConcealmentTests {

struct ConcealWorld {
    ConcealWorld() { w.Start(); }

    Concealment& Hidden(ParticipantObject* owner, const ConcealmentConfig& config, Int3Position at = {8192, 8192, 0}) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Concealment>(config));
        // The stored entity is overwritten on a further call, and Ticks and HoldsFlag then work on
        // the new one.
        entity = w.Unit(owner, at, std::move(parts));
        return entity->Get<Concealment>();
    }
    void Ticks(Concealment& c, int n) {
        // Calls Tick on the component, not on the world, so one pass of the loop is one step of
        // the countdown and nothing else in the world advances.
        for (int i = 0; i < n; ++i) c.Tick(*entity);
    }
    bool HoldsFlag(const std::string& name) const {
        const auto& levels = entity->FlagLevels();
        const int32_t* level = levels.Find(name);
        // A flag that was never granted and one whose level has gone back to 0 both count as not
        // held.
        return level != nullptr && *level > 0;
    }

    Testing::RulesWorld w;
    SimEntity* entity = nullptr;
};

TEST(ConcealmentTests, ConcealsAfterTheQuietTicksAndARevealingEventHoldsItBackForTheRevealDelay) {
    ConcealWorld s;
    ConcealmentConfig config;
    config.ConcealedFlag = "concealed";
    Concealment& c = s.Hidden(s.w.enemy, config);
    EXPECT_EQ(c.Countdown(), 10);
    // The countdown starts at 10, so nine ticks leave 1 and the entity is still in plain view; the
    // tenth reaches 0 and also grants the flag.
    s.Ticks(c, 9);
    EXPECT_FALSE(c.IsActive());
    EXPECT_FALSE(s.HoldsFlag("concealed"));
    s.Ticks(c, 1);
    EXPECT_TRUE(c.IsActive());
    EXPECT_TRUE(c.IsConcealed());
    EXPECT_TRUE(s.HoldsFlag("concealed"));

    // These bits are part of the default mask, so any one of them is enough to reveal.
    for (int32_t bit : {1, 8, 16, 32}) {
        SCOPED_TRACE(bit);
        c.SetCountdown(0);
        // Conceals again after the previous pass, so that the flag is held before the event and
        // its loss below comes from this bit.
        s.Ticks(c, 1);
        c.RevealOnEvent(bit);
        EXPECT_EQ(c.Countdown(), 30);
        // The event has already set the countdown to 30; the flag is looked at after a tick, when
        // the component has handled the change.
        s.Ticks(c, 1);
        EXPECT_FALSE(c.IsConcealed());
        EXPECT_FALSE(s.HoldsFlag("concealed"));
    }
    // Bits outside RevealOn reveal nothing.
    c.SetCountdown(0);
    c.RevealOnEvent(4);
    c.RevealOnEvent(1024);
    EXPECT_EQ(c.Countdown(), 0);
    // A hold reveals and stops the countdown until it ends.
    c.BeginHold();
    // 40 ticks are more than the delay of 30, so a countdown that ran on during the hold would
    // have reached 0 by now.
    s.Ticks(c, 40);
    EXPECT_EQ(c.Countdown(), 30);
    c.EndHold();
    s.Ticks(c, 30);
    EXPECT_TRUE(c.IsActive());
}

TEST(ConcealmentTests, WithTheMoveBitTheFirstTickCountsAsAMove) {
    ConcealWorld s;
    ConcealmentConfig config;
    // 569 is 512 + 32 + 16 + 8 + 1 and lacks the bit 2, so the move test has to be switched on
    // here.
    config.RevealOn = 569 | 2;
    Concealment& c = s.Hidden(s.w.enemy, config);
    s.Ticks(c, 1);
    EXPECT_EQ(c.Countdown(), 30);
    // The unit has not moved, so the second tick counts down from 30 to 29 instead of starting
    // over.
    s.Ticks(c, 1);
    EXPECT_EQ(c.Countdown(), 29);
}

TEST(ConcealmentTests, DamageAndHealingUseTheirOwnBits) {
    struct Case {
        int32_t amount;
        bool bySelf;
        int32_t revealOn;
        bool reveals;
    };
    // A negative amount is healing. Bit 64 answers to damage, 128 to healing by another entity and
    // 256 to healing by the entity itself. An amount of 0 reveals nothing even with the three bits
    // set.
    const Case cases[] = {
        {0, false, 64 | 128 | 256, false},
        {5, false, 64, true},
        {5, false, 128 | 256, false},
        {-5, true, 256, true},
        {-5, true, 128, false},
        {-5, false, 128, true},
        {-5, false, 256, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.amount << " self " << k.bySelf << " mask " << k.revealOn);
        ConcealWorld s;
        ConcealmentConfig config;
        config.RevealOn = k.revealOn;
        Concealment& c = s.Hidden(s.w.enemy, config);
        // Starting from 0 makes the outcome plain: a reveal raises the countdown to 30, and
        // otherwise it stays at 0.
        c.SetCountdown(0);
        SimEntity* other = s.w.Unit(s.w.ally, {1024, 1024, 0});
        DamageEvent event;
        event.Damage = DamageRecord({}, k.amount);
        event.Attacker = k.bySelf ? s.entity : other;
        c.OnDamaged(*s.entity, event);
        EXPECT_EQ(c.Countdown(), k.reveals ? 30 : 0);
    }
}

TEST(ConcealmentTests, AGroupPlaysTheConcealSoundForTheFirstAndTheRevealSoundForTheLast) {
    Testing::HeardSounds heard({"in.wav", "out.wav"});
    ConcealWorld s;
    ConcealmentConfig first, second;
    for (ConcealmentConfig* c : {&first, &second}) {
        c->GroupName = "pair";
        c->ConcealSound = "in.wav";
        c->RevealSound = "out.wav";
    }
    // The first member conceals on the second round and the other on the fourth, so the sound
    // count can be checked between the two.
    first.InitialDelay = 2;
    second.InitialDelay = 4;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Concealment>(first));
    parts.push_back(std::make_unique<Concealment>(second));
    s.entity = s.w.Unit(s.w.enemy, {8192, 8192, 0}, std::move(parts));
    std::vector<Concealment*> members;
    for (Concealment& c : s.entity->All<Concealment>()) members.push_back(&c);
    ASSERT_EQ(members.size(), 2u);
    // The group of a member lists the others and leaves out the member itself.
    EXPECT_EQ(members[0]->Group(), std::vector<Concealment*>{members[1]});
    auto tickBoth = [&] {
        for (Concealment* c : members) c->Tick(*s.entity);
    };
    tickBoth();
    tickBoth();
    EXPECT_EQ(heard.Count(), 1u);
    tickBoth();
    tickBoth();
    EXPECT_TRUE(members[1]->IsConcealed());
    EXPECT_EQ(heard.Count(), 1u);
    // The second member is still concealed, so this reveal is silent. Only when that one is
    // revealed too does the count go from 1 to 2.
    members[0]->Reveal();
    members[0]->Tick(*s.entity);
    EXPECT_EQ(heard.Count(), 1u);
    members[1]->Reveal();
    members[1]->Tick(*s.entity);
    EXPECT_EQ(heard.Count(), 2u);
}

TEST(ConcealmentTests, NoInitialDelayConcealsFromCreationSilently) {
    Testing::HeardSounds heard({"in.wav", "out.wav"});
    ConcealWorld s;
    ConcealmentConfig config;
    config.InitialDelay = 0;
    config.ConcealedFlag = "concealed";
    config.ConcealSound = "in.wav";
    config.RevealSound = "out.wav";
    config.RevealOn = 569 | 2;
    Concealment& c = s.Hidden(s.w.enemy, config);
    // State and flag are both in place before the first tick, as no countdown has to run out.
    EXPECT_TRUE(c.IsConcealed());
    EXPECT_TRUE(s.HoldsFlag("concealed"));
    s.Ticks(c, 1); // revealed by the first move test, silently
    EXPECT_FALSE(c.IsConcealed());
    // Covers both changes: neither concealing at creation nor the first reveal played its sound.
    EXPECT_EQ(heard.Count(), 0u);
}

TEST(ConcealmentTests, OthersSeeItOnlyThroughAnAlliedDetectorOfAMatchingKind) {
    ConcealWorld s;
    ConcealmentConfig config;
    config.DetectorKinds = ModifierKindSet{"Sonar"};
    Concealment& c = s.Hidden(s.w.enemy, config);
    c.SetCountdown(0);
    // The owner needs no detector to see its own entity, while the viewer has none yet and sees
    // nothing.
    EXPECT_TRUE(c.IsVisibleTo(*s.entity, s.w.enemy));
    EXPECT_FALSE(c.IsVisibleTo(*s.entity, s.w.viewer));

    ModifierListComponentConfig radar;
    radar.Kinds = ModifierKindSet{"Radar"};
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<ModifierListComponent>(&radar));
    // The viewer owns this detector and it stands 1024 units away, the same distance as the sonar
    // added later, so it is the kind that fails to match.
    s.w.Unit(s.w.viewer, {8192 + 1024, 8192, 0}, std::move(parts));
    EXPECT_FALSE(c.IsVisibleTo(*s.entity, s.w.viewer));

    ModifierListComponentConfig sonar;
    sonar.Kinds = ModifierKindSet{"Sonar"};
    // The vector was moved from above; clearing it gives it a known empty state before it is
    // filled again.
    parts.clear();
    parts.push_back(std::make_unique<ModifierListComponent>(&sonar));
    s.w.Unit(s.w.ally, {8192 + 1024, 8192, 0}, std::move(parts));
    EXPECT_TRUE(c.IsVisibleTo(*s.entity, s.w.viewer));
}

TEST(ConcealmentTests, ConcealedDrawingByMode) {
    struct Case {
        int32_t mode;
        float alpha;
        int32_t flags;
    };
    // Mode 1 changes only the alpha. Mode 2 sets it to 140 / 255, about 0.549, adds flag 2 to the
    // 1 already there, giving 3, and blackens the tint. Mode 7 leaves the look as it was.
    const Case cases[] = {{1, 0.55f, 1}, {2, 140 / 255.0f, 3}, {7, 1.0f, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        ConcealWorld s;
        ConcealmentConfig config;
        config.RenderMode = k.mode;
        Concealment& mine = s.Hidden(s.w.viewer, config);
        RenderableList looks = {
            std::make_shared<const ::Veltor::Testing::TintableLook>(1.0f, Float3Vector(1, 1, 1), 1)};
        ::Veltor::Testing::PlainDrawView view;
        // Still counting: unchanged.
        EXPECT_EQ(mine.ModifyRenderables(*s.entity, view, looks)[0], looks[0]);
        // The same component and look are used before and after this line, so the difference comes
        // from being concealed.
        mine.SetCountdown(0);
        RenderableList out = mine.ModifyRenderables(*s.entity, view, looks);
        ASSERT_EQ(out.size(), 1u);
        const auto* look = dynamic_cast<const TintableRenderable*>(out[0].get());
        ASSERT_NE(look, nullptr);
        EXPECT_FLOAT_EQ(look->Alpha(), k.alpha);
        EXPECT_EQ(look->TintFlags(), k.flags);
        if (k.mode == 2) {
            EXPECT_FLOAT_EQ(look->Tint().X, 0.0f);
        }
    }
    ConcealWorld s;
    ConcealmentConfig config;
    Concealment& theirs = s.Hidden(s.w.enemy, config);
    theirs.SetCountdown(0);
    ::Veltor::Testing::PlainDrawView view;
    RenderableList looks = {std::make_shared<const ::Veltor::Testing::TintableLook>(1.0f, Float3Vector(1, 1, 1), 1)};
    EXPECT_TRUE(theirs.ModifyRenderables(*s.entity, view, looks).empty());
}

TEST(ConcealmentTests, TheCountdownAndConcealedStateEnterTheWorldsHash) {
    ConcealWorld s;
    ConcealmentConfig config;
    Concealment& c = s.Hidden(s.w.enemy, config);
    const int32_t counting = s.w.World().SyncHash();
    c.SetCountdown(3);
    const int32_t shorter = s.w.World().SyncHash();
    EXPECT_NE(counting, shorter);
    // The countdown stays at 3 here, so the second change of the hash can only come from the
    // concealed state.
    c.SetConcealed(true);
    EXPECT_NE(s.w.World().SyncHash(), shorter);
}

TEST(ConcealmentTests, RadarColourOfTheLocalParticipantsConcealedEntityIsHalfTransparent) {
    ConcealWorld s;
    ConcealmentConfig config;
    Concealment& mine = s.Hidden(s.w.viewer, config);
    // Saved because the next call to Hidden replaces s.entity.
    SimEntity* mineEntity = s.entity;
    Concealment& theirs = s.Hidden(s.w.enemy, config);
    SimEntity* theirEntity = s.entity;
    const ArgbColor colour{0xFF112233u};
    EXPECT_EQ(mine.RadarColor(*mineEntity, colour), colour);
    mine.SetCountdown(0);
    theirs.SetCountdown(0);
    // The colours below depend on who the local participant is, so the test stops here if it is
    // not the viewer.
    ASSERT_EQ(s.w.World().LocalParticipant(), s.w.viewer);
    // Only the alpha changes, from 0xFF to 0x80, that is 128 of 255; the colour 112233 is kept.
    // The enemy's entity is concealed too but keeps its full colour.
    EXPECT_EQ(mine.RadarColor(*mineEntity, colour), ArgbColor{0x80112233u});
    EXPECT_EQ(theirs.RadarColor(*theirEntity, colour), colour);
}

} // namespace ConcealmentTests
} // namespace Veltor::Common
