/*
 * Tests taking over a target, both as the frame end task alone and as the whole action that walks
 * up to it first. Small test components steer the run: the target's says whether it may be taken,
 * the actor's hands out the settings and counts requests and releases, and a listener on the
 * target notes the change of owner. The task carries the owner the target had when it was queued
 * and leaves the target alone if that no longer matches. Otherwise it damages the target or
 * changes its owner, with points if the relationship mask fits.
 */
#include "Veltor.Mods.Common/Accounts/ParticipantScore.h"
#include "Veltor.Mods.Common/Capture/ApproachActionVariant.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace TakeOverActionTests {

using Testing::GroundWorld;

// IsClosed always answers false, so the open flag, read by Capturing::Accepts, is the one switch a
// test has to turn a target away.
class Capturable : public Object, public CapturableComponent {
public:
    explicit Capturable(bool open) : open(open) {}
    bool IsClosed() const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Capturable>("TakeOverTestCapturable").Interface<CapturableComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool open;
};

// Takes open targets with the settings it holds; counts its releases.
class Capturing : public Object, public CapturingComponent {
public:
    // The cast relies on the component being a Capturable, which holds as long as targets are
    // built by TakeOverWorld::Target.
    bool Accepts(const SimEntity&, const CapturableComponent& c) const override {
        return static_cast<const Capturable&>(c).open;
    }
    std::optional<TakeOverSettings> RequestTakeOver(SimEntity&, SimEntity&, CapturableComponent&) override {
        ++requests;
        return settings;
    }
    void Release(SimEntity&, SimEntity*, CapturableComponent*) override { ++releases; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Capturing>("TakeOverTestCapturing").Interface<CapturingComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::optional<TakeOverSettings> settings;
    int32_t requests = 0, releases = 0;
};

// Keeps the owners and values of the last call; count shows whether there was more than one.
class TakeOverNotes : public Object, public TakeOverListener {
public:
    void TakenOver(SimEntity&, SimEntity&, ParticipantObject* from, ParticipantObject* to, int32_t a,
                   int32_t b) override {
        oldOwner = from;
        newOwner = to;
        values = {a, b};
        ++count;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TakeOverNotes>("TakeOverTestNotes").Interface<TakeOverListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    ParticipantObject* oldOwner = nullptr;
    ParticipantObject* newOwner = nullptr;
    std::pair<int32_t, int32_t> values;
    int32_t count = 0;
};

// An ally actor (its owner keeps a score) and an enemy target with health.
struct TakeOverWorld : GroundWorld {
    explicit TakeOverWorld(int32_t maxHitPoints = 1000) {
        health = HealthConfig();
        // Set before Target runs below, because the Health it builds is given this configuration's
        // address.
        health.HitPoints = maxHitPoints;
        std::vector<std::unique_ptr<Object>> scoreParts;
        scoreParts.push_back(std::make_unique<ParticipantScore>());
        // Taken before the vector is moved away. The move passes on ownership but leaves the
        // object where it is, so the pointer remains good.
        score = static_cast<ParticipantScore*>(scoreParts.back().get());
        ally->BuildParticipantEntity(std::move(scoreParts));
        std::vector<std::unique_ptr<Object>> actorParts;
        actorParts.push_back(std::make_unique<Capturing>());
        actor = Unit(ally, PackedCell(1, 3), std::move(actorParts));
        target = Target(PackedCell(5, 3), true);
    }
    SimEntity* Target(PackedCell cell, bool open) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Health>(&health, nullptr));
        parts.push_back(std::make_unique<Capturable>(open));
        parts.push_back(std::make_unique<TakeOverNotes>());
        return Unit(enemy, cell, std::move(parts));
    }
    // Runs the takeover step without an approach: the task is queued and the tick reaches the
    // frame end that runs it. A test passes a queuedOwner other than the present owner to act out
    // a change in between.
    void RunTask(TakeOverSettings settings, ParticipantObject* queuedOwner) {
        World().AddFrameEndTask(ApproachActionVariant::TakeOverTask(actor->shared_from_this(),
                                                                    target->shared_from_this(), queuedOwner, settings));
        Tick();
    }
    Capturing& CapturingOf() { return actor->Get<Capturing>(); }
    HealthConfig health;
    ParticipantScore* score = nullptr;
    SimEntity* actor = nullptr;
    SimEntity* target = nullptr;
};

TEST(ApproachActionVariantTakeOver, DamagesAboveTheThresholdAndTakesAtOrBelowIt) {
    struct Case {
        const char* name;
        int32_t maximum, current, threshold, damagePercent;
        bool taken;
        int32_t hitPointsAfter;
    };
    // 501 of 1000 is 50.1 percent: 501 x 100 = 50100 is above 50 x 1000 = 50000, where a
    // percentage cut to 50 would count as taken. The damage is a share of the maximum, not of the
    // current value: 501 - 250 = 251, and 25 million less 80 percent of 30 million leaves 1
    // million.
    const Case cases[] = {
        {"exactly at the threshold", 1000, 500, 50, 25, true, 500},
        {"one point above", 1000, 501, 50, 25, false, 251},
        {"threshold below 1 never damages", 1000, 1000, 0, 25, true, 1000},
        // 25 million x 100 and 80 x 30 million leave the int32 range.
        {"large hit points", 30000000, 25000000, 50, 80, false, 1000000},
        {"large hit points at the threshold", 30000000, 27000000, 90, 10, true, 27000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TakeOverWorld w(c.maximum);
        w.target->Get<Health>().SetHitPoints(c.current);
        TakeOverSettings settings;
        settings.HealthThresholdPercent = c.threshold;
        settings.DamagePercent = c.damagePercent;
        settings.NoticeValue = 3;
        settings.SecondNoticeValue = 4;
        settings.Points = 11;
        // The target belongs to an enemy of the actor's owner, so the mask fits and the points
        // below depend on the takeover alone.
        settings.RelationshipMask = static_cast<uint32_t>(ParticipantRelation::Enemy);
        w.RunTask(settings, w.enemy);
        EXPECT_EQ(w.target->Owner(), c.taken ? w.ally : w.enemy);
        EXPECT_EQ(w.target->Get<Health>().HitPoints(), c.hitPointsAfter);
        const TakeOverNotes& notes = w.target->Get<TakeOverNotes>();
        EXPECT_EQ(notes.count, c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_EQ(notes.oldOwner, w.enemy);
            EXPECT_EQ(notes.newOwner, w.ally);
            EXPECT_EQ(notes.values, std::make_pair(3, 4));
        }
        EXPECT_EQ(w.score->Total(), c.taken ? 11 : 0);
        EXPECT_TRUE(w.actor->InWorld());
    }
}

TEST(ApproachActionVariantTakeOver, LeavesATargetWhoseOwnerChangedAndScoresOnlyForTheMask) {
    TakeOverWorld w;
    TakeOverSettings settings;
    settings.Points = 5;
    // Holds for both runs: the first must leave the actor in the world because nothing was taken,
    // the second must remove it even though it brings no points.
    settings.RemoveActor = true;
    // Queued while the viewer owned it: the enemy owns it now.
    w.RunTask(settings, w.viewer);
    EXPECT_EQ(w.target->Owner(), w.enemy);
    EXPECT_TRUE(w.actor->InWorld());

    // Taken from an enemy, with a mask that asks for an ally: no points.
    settings.RelationshipMask = static_cast<uint32_t>(ParticipantRelation::Ally);
    w.RunTask(settings, w.enemy);
    EXPECT_EQ(w.target->Owner(), w.ally);
    EXPECT_EQ(w.score->Total(), 0);
    EXPECT_FALSE(w.actor->InWorld());
}

TEST(ApproachActionVariant, ReachesTheTargetAndTakesItOverAtTheFrameEnd) {
    TakeOverWorld w;
    // Filled before queueing, since an empty optional would give the action no settings to take
    // over with.
    w.CapturingOf().settings = TakeOverSettings{};
    auto take =
        std::make_shared<ApproachActionVariant>(*w.actor, CommandTarget::Entity(w.target->shared_from_this()), 0);
    w.actor->QueueAction(false, take);
    // Stops at the change of owner rather than at Done, so that what the action does afterwards
    // can still be watched.
    for (int32_t tick = 0; tick < 200 && w.target->Owner() == w.enemy; ++tick) w.Tick();
    EXPECT_EQ(w.target->Owner(), w.ally);
    EXPECT_GE(w.CapturingOf().requests, 1);
    // Its own now, the target is no longer takeable: the action cancels
    // and withdraws its claim.
    w.target->Get<Capturable>().open = false;
    w.Tick(2);
    EXPECT_EQ(take->State(), EntityActionState::Done);
    EXPECT_GE(w.CapturingOf().releases, 1);
}

TEST(ApproachActionVariant, ReadsTheCapturableComponentOfAReplacementAgain) {
    TakeOverWorld w;
    w.CapturingOf().settings = TakeOverSettings{};
    auto take =
        std::make_shared<ApproachActionVariant>(*w.actor, CommandTarget::Entity(w.target->shared_from_this()), 0);
    w.actor->QueueAction(false, take);
    w.Tick();
    // The target has to be resolved once before it is replaced; otherwise the checks below would
    // show a first lookup, not a renewed one.
    ASSERT_EQ(take->CaptureTarget(), w.target);

    // Replaced by an entity that cannot be taken: the action gives up.
    SimEntity* replacement = w.Target(PackedCell(5, 4), false);
    w.World().RemoveEntity(*w.target);
    w.target->SetReplacedBy(replacement->shared_from_this());
    w.Tick(2);
    EXPECT_EQ(take->CaptureTarget(), replacement);
    // Compares addresses, so a component pointer kept from the old target would fail here even
    // with the entity updated.
    EXPECT_EQ(take->Capturable(), &replacement->Get<Capturable>());
    EXPECT_EQ(take->State(), EntityActionState::Done);
    EXPECT_EQ(replacement->Owner(), w.enemy);
}

} // namespace TakeOverActionTests
} // namespace Veltor::Common
