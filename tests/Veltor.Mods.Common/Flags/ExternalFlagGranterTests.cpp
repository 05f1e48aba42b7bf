/*
 * Exercises ExternalFlagGranter, which hands out tokens of one flag on behalf of outside sources,
 * permanently or until an expiry tick. A table of scenarios runs grants, revokes and clock moves
 * against a fresh world and compares the remaining timed grants, the flag level and the last
 * appended values. Separate tests cover what others observe: the levels reported during a
 * replacement, the progress told to listeners of the flag, and the relay of a value pair to the
 * world. Recording components placed on the entities collect those observations.
 */
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace ExternalFlagGranterTests {

// Every level the entity reports for "boost".
class BoostWatcher final : public Object, public FlagObserverSource {
public:
    std::vector<int32_t> Levels;
    // The method is const but the callback has to append to Levels, hence the const_cast. The
    // callback keeps a raw pointer to this component, so it must not be called after the component
    // is gone. A flag missing from the levels is recorded as 0.
    std::vector<FlagObserver> FlagObservers() const override {
        auto* self = const_cast<BoostWatcher*>(this);
        auto notify = std::make_shared<const FlagNotifier>([self](SimEntity&, const StateFlagLevels& levels) {
            const int32_t* level = levels.Find("boost");
            self->Levels.push_back(level == nullptr ? 0 : *level);
        });
        return {FlagObserver{notify, {"boost"}}};
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<BoostWatcher>("GranterTestBoostWatcher").Interface<FlagObserverSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class ProgressBar final : public Object, public TimedFlagListener {
public:
    explicit ProgressBar(std::string flag) : flag_(std::move(flag)) {}
    // Pairs of total and remaining ticks, in the order they were told.
    std::vector<std::pair<int32_t, int32_t>> Seen;
    const std::string& FlagName() const override { return flag_; }
    void OnTimedFlagProgress(int32_t total, int32_t remaining) override { Seen.emplace_back(total, remaining); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ProgressBar>("GranterTestProgressBar").Interface<TimedFlagListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string flag_;
};

class PairRecorder final : public Object, public EntityValuePairListener {
public:
    struct Call {
        SimEntity* Entity;
        int32_t First, Second;
        // Recorders share one list, so a call has to say which of them received it; this makes the
        // order across entities checkable.
        const PairRecorder* By;
    };
    explicit PairRecorder(std::vector<Call>* calls) : calls_(calls) {}
    void EntityValuePair(SimEntity& entity, int32_t first, int32_t second) override {
        calls_->push_back(Call{&entity, first, second, this});
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PairRecorder>("GranterTestPairRecorder").Interface<EntityValuePairListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<Call>* calls_;
};

struct GranterWorld {
    // The component order is relied on by a test: the granter is at index 0, the watcher at 1, and
    // the extra parts follow from 2.
    explicit GranterWorld(int32_t perSource = 0, int32_t total = 0, std::vector<std::unique_ptr<Object>> more = {}) {
        config.FlagName = "boost";
        config.PerSourceCap = perSource;
        config.TotalCap = total;
        std::vector<std::unique_ptr<Object>> parts;
        auto g = std::make_unique<ExternalFlagGranter>(&config);
        granter = g.get();
        auto w = std::make_unique<BoostWatcher>();
        watcher = w.get();
        parts.push_back(std::move(g));
        parts.push_back(std::move(w));
        for (auto& m : more) parts.push_back(std::move(m));
        entity = world.CreateEntityInWorld("unit", std::move(parts));
    }
    int32_t Level() const {
        const int32_t* level = entity->FlagLevels().Find("boost");
        return level == nullptr ? 0 : *level;
    }
    // Ticks the granter alone, not the world, so a scenario can jump to any frame without running
    // those in between.
    void TickAt(int32_t frame) {
        world.SetFrameNumber(frame);
        granter->Tick(*entity);
    }

    // Declared before world and entity so that it is destroyed after them: the granter was built
    // from its address.
    ExternalFlagGranterConfig config;
    SimulationWorld world;
    std::shared_ptr<SimEntity> entity;
    ExternalFlagGranter* granter = nullptr;
    BoostWatcher* watcher = nullptr;
};

// One step of a scenario. Sources are 1..3 (0 is null). A grant's result is
// kept by step number; a revoke names the step whose token it gives.
struct Step {
    enum Kind { Grant, Revoke, TickAt } kind;
    int source = 0;
    int32_t a = 0; // grant: duration; revoke: step of the token; tick: frame
    int32_t b = 0; // grant: initial remaining
    // The expected outcome: for a grant, that a real token came back; for a revoke, that it
    // returned true.
    bool accepted = true;
};

struct Scenario {
    const char* name;
    int32_t perSource, total;
    std::vector<Step> steps;
    // The timed grants left: (step that made it, expiry), in list order.
    std::vector<std::pair<int, int32_t>> timed;
    int32_t level;
    // Describe the grant last put at the end of the timed list, not the most recent grant. They
    // stay as they are when that grant is revoked or expires.
    int32_t lastDuration, lastExpiry;
};

Step G(int source, int32_t duration, int32_t remaining = 0, bool accepted = true) {
    return {Step::Grant, source, duration, remaining, accepted};
}
Step R(int source, int step, bool accepted = true) { return {Step::Revoke, source, step, 0, accepted}; }
Step T(int32_t frame) { return {Step::TickAt, 0, frame, 0, true}; }

// The timed list is sorted by expiry, and a new grant goes before others with the same expiry. In
// the first scenario steps 2 and 3 both expire at 10 + 5 = 15 and step 4 at 13, giving steps 4, 3,
// 2. At a cap, a timed grant is evicted to make room: with a total cap of 2 and expiries 19 and
// 14, the grant expiring at 16 removes the one at 14, although another source owns it. Where only
// permanent grants fill the cap, the new one is refused.
TEST(ExternalFlagGranter, GrantsRevokesAndCapsFollowTheirRules) {
    // Grants are made at frame 10 unless a tick moved the clock.
    const std::vector<Scenario> scenarios = {
        {"no caps take any number",
         0,
         0,
         {G(1, 0), G(1, 0), G(2, 5), G(2, 5), G(1, 3)},
         {{4, 13}, {3, 15}, {2, 15}},
         5,
         5,
         15},
        {"per-source cap evicts the source's own timed grant",
         1,
         0,
         {G(1, 5), G(2, 8), G(1, 6)},
         {{2, 16}, {1, 18}},
         2,
         8,
         18},
        {"per-source cap refuses a source at its permanent grants",
         1,
         0,
         {G(1, 0), G(1, 5, 0, false), G(1, 0, 0, false), G(2, 4)},
         {{3, 14}},
         2,
         4,
         14},
        {"total cap evicts the earliest expiry of anyone",
         0,
         2,
         {G(1, 9), G(2, 4), G(3, 6)},
         {{2, 16}, {0, 19}},
         2,
         9,
         19},
        {"total cap counts permanent grants and refuses at the cap",
         0,
         2,
         {G(1, 0), G(2, 0), G(3, 0, 0, false), G(3, 5, 0, false)},
         {},
         2,
         0,
         0},
        {"remaining outside 1..duration runs the whole duration",
         0,
         0,
         {G(1, 5, 0), G(1, 5, 9), G(1, 5, 2)},
         {{2, 12}, {1, 15}, {0, 15}},
         3,
         5,
         15},
        {"an equal expiry goes first and keeps the last-appended values",
         0,
         0,
         {G(1, 5), G(2, 8, 5)},
         {{1, 15}, {0, 15}},
         2,
         5,
         15},
        {"revoking another source's token fails", 0, 0, {G(1, 5), R(2, 0, false), R(1, 0)}, {}, 0, 5, 15},
        {"a source with permanent grants cannot revoke its timed ones",
         0,
         0,
         {G(1, 0), G(1, 5), R(1, 1, false), R(1, 0), R(1, 1, false)},
         {{1, 15}},
         1,
         5,
         15},
        {"null sources are refused", 0, 0, {G(0, 0, 0, false), G(0, 4, 0, false), R(0, 0, false)}, {}, 0, 0, 0},
        {"timed grants last through their expiry tick",
         0,
         0,
         {G(1, 2), G(2, 4), T(12), T(13), G(1, 1)},
         {{4, 14}, {1, 14}},
         2,
         4,
         14},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        GranterWorld w(s.perSource, s.total);
        w.world.SetFrameNumber(10);
        // A source is identified by its address; the values stored here are not used. Index 0 maps
        // to null.
        int sources[4] = {};
        auto source = [&](int i) -> const void* { return i == 0 ? nullptr : &sources[i]; };
        std::vector<int32_t> tokens;
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            const Step& step = s.steps[i];
            SCOPED_TRACE(i);
            int32_t result = 0;
            switch (step.kind) {
            case Step::Grant:
                // The fourth argument shortens the first run: duration 5 with 2 remaining expires
                // at 12, while 0 or 9 falls outside 1 to 5 and gives 15.
                result = w.granter->Grant(*w.entity, source(step.source), step.a, step.b);
                EXPECT_EQ(result != NoFlagToken, step.accepted);
                break;
            case Step::Revoke:
                // Owning the token is not enough. A source that was given a permanent grant cannot
                // revoke its timed one, even after the permanent grant has been revoked.
                EXPECT_EQ(w.granter->Revoke(*w.entity, source(step.source), tokens.at(step.a)), step.accepted);
                break;
            case Step::TickAt: w.TickAt(step.a); break;
            }
            // Stored for revokes and ticks as well, as 0, so that the index of a token equals the
            // number of the step that made it.
            tokens.push_back(result);
        }
        std::vector<std::pair<int32_t, int32_t>> expected, actual;
        for (auto [step, expiry] : s.timed) expected.emplace_back(tokens.at(step), expiry);
        for (const TimedFlagGrant& g : w.granter->TimedGrants()) actual.emplace_back(g.Token, g.ExpiryTick);
        // Compares order as well as content.
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(w.Level(), s.level);
        // With G(1, 5) and then G(2, 8, 5) both expire at 15. The second goes in front and is not
        // appended, so the duration stays 5 and does not become 8.
        EXPECT_EQ(w.granter->LastAppendedDuration(), s.lastDuration);
        EXPECT_EQ(w.granter->LastAppendedExpiry(), s.lastExpiry);
    }
}

TEST(ExternalFlagGranter, AReplacedGrantNeverLetsTheFlagDrop) {
    GranterWorld w(1, 0);
    int source = 0;
    w.world.SetFrameNumber(10);
    int32_t first = w.granter->Grant(*w.entity, &source, 5, 0);
    int32_t second = w.granter->Grant(*w.entity, &source, 5, 0);
    EXPECT_NE(second, first);
    EXPECT_FALSE(w.entity->HasFlagToken(first));
    // The leading 0 is the report from before the first grant. Evicting first would have given 0,
    // 1, 0, 1, and anything depending on the flag would have switched off for a moment.
    EXPECT_EQ(w.watcher->Levels, (std::vector<int32_t>{0, 1, 2, 1})); // the new token came before the eviction
}

TEST(ExternalFlagGranter, ListenersOfTheFlagSeeTheProgressUntilTheLastGrantEnds) {
    std::vector<std::unique_ptr<Object>> bars;
    bars.push_back(std::make_unique<ProgressBar>("boost"));
    bars.push_back(std::make_unique<ProgressBar>("shield"));
    bars.push_back(std::make_unique<ProgressBar>("boost"));
    // The pointers are taken before the vector is moved; moving a unique_ptr leaves the object
    // where it is.
    auto* boost = static_cast<ProgressBar*>(bars[0].get());
    auto* shield = static_cast<ProgressBar*>(bars[1].get());
    auto* boost2 = static_cast<ProgressBar*>(bars[2].get());
    GranterWorld w(0, 0, std::move(bars));
    // Listeners are picked by flag name, in component order, so the "shield" bar between the two
    // is left out.
    ASSERT_EQ(w.granter->Listeners().size(), 2u);
    EXPECT_EQ(w.granter->Listeners()[0], boost);
    EXPECT_EQ(w.granter->Listeners()[1], boost2);

    int source = 0;
    w.TickAt(9); // nothing out: nothing told
    w.world.SetFrameNumber(10);
    w.granter->Grant(*w.entity, &source, 3, 0);
    for (int32_t frame = 11; frame <= 16; ++frame) w.TickAt(frame);
    using Seen = std::vector<std::pair<int32_t, int32_t>>;
    // Granted at 10 for 3 ticks, it expires at 13: frames 11, 12 and 13 report 2, 1 and 0
    // remaining. Frame 14 removes the grant and reports (0, 0) once; frames 15 and 16 add nothing.
    EXPECT_EQ(boost->Seen, (Seen{{3, 2}, {3, 1}, {3, 0}, {0, 0}}));
    EXPECT_EQ(boost2->Seen, boost->Seen);
    EXPECT_TRUE(shield->Seen.empty());
    EXPECT_EQ(w.Level(), 0);
}

TEST(ExternalFlagGranter, RelaysTheNotificationUnchangedToTheWorldInRegistryOrder) {
    std::vector<PairRecorder::Call> calls;
    std::vector<std::unique_ptr<Object>> first;
    first.push_back(std::make_unique<PairRecorder>(&calls));
    GranterWorld w(0, 0, std::move(first));
    // Index 2 follows the granter and the watcher that GranterWorld adds first.
    auto* own = static_cast<const PairRecorder*>(w.entity->Components()[2].get());
    // Another entity with a granter of its own and two recorders.
    ExternalFlagGranterConfig otherConfig;
    otherConfig.FlagName = "boost";
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<PairRecorder>(&calls));
    parts.push_back(std::make_unique<ExternalFlagGranter>(&otherConfig));
    parts.push_back(std::make_unique<PairRecorder>(&calls));
    // Created after the first entity, so its recorders are expected after that entity's one.
    auto other = w.world.CreateEntityInWorld("other", std::move(parts));

    // Through its interface, as an entity notification reaches it.
    static_cast<EntityValuePairListener&>(*w.granter).EntityValuePair(*w.entity, 7, -3);
    // The second entity's granter implements the same listener interface. If granters were told
    // too, it would relay the pair again and the recorders would get extra calls.
    ASSERT_EQ(calls.size(), 3u); // granters pass it on, they are not told again
    EXPECT_EQ(calls[0].By, own);
    EXPECT_EQ(calls[1].By, other->Components()[0].get());
    EXPECT_EQ(calls[2].By, other->Components()[2].get());
    for (const auto& c : calls) {
        EXPECT_EQ(c.Entity, w.entity.get());
        EXPECT_EQ(c.First, 7);
        EXPECT_EQ(c.Second, -3);
    }
    // The pair is passed on without being taken as a request to grant the flag.
    EXPECT_EQ(w.Level(), 0);
}

} // namespace ExternalFlagGranterTests
} // namespace Veltor::Common
