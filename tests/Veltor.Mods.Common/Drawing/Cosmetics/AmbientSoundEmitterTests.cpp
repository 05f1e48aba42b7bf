/*
 * Checks when an entity's ambient sounds start, repeat, follow the entity and stop. HumWorld puts
 * the emitter on a unit, ticks the world and reads what the recording output has played. The tests
 * turn on one countdown: each tick lowers it and a sound plays when it drops below 0, so a delay
 * of n plays on tick n + 1. An interval of {0} gives a single looping play, whereas {1}, {2} or a
 * range sets a new countdown after a play. A countdown that starts at -1 stays idle.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/AmbientSoundEmitter.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Support/Errors.h"

#include "../../Flags/HeardSounds.h"
#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AmbientSoundEmitterTests {

using ::Veltor::Testing::RecordedSound;
using ::Veltor::Testing::RecordedSource;

// A unit of the viewer at (2048, 2048) with the emitter of the
// configuration, and the sounds "hum1" and "hum2".
struct HumWorld {
    explicit HumWorld(std::shared_ptr<AmbientSoundEmitterConfig> made) : config(std::move(made)) {
        // The config is shared with the caller, so the names are filled in on the caller's object
        // too. This has to happen before the descriptor is used to build the unit.
        if (config->Sounds.empty()) config->Sounds = {"hum1", "hum2"};
        // The spot gives the unit its position, and a test moves the unit by writing to its "at"
        // field.
        w.AddDescriptor("hum", {std::make_shared<Testing::MadeBy>([] {
                                    return std::make_unique<Testing::Spot>(Int3Position{2048, 2048, 0});
                                }),
                                config});
        w.Start();
        unit = w.Described("hum", w.viewer);
    }
    AmbientSoundEmitter& Emitter() { return unit->Get<AmbientSoundEmitter>(); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) w.World().Tick();
    }
    // The tags of the sounds played so far.
    std::vector<std::string> Heard() const {
        std::vector<std::string> tags;
        for (const auto& sound : sounds.output->Played) {
            // The recorded data holds the sound's tag as bytes. A source of another type is
            // reported as "?" and so still counts in the list.
            const auto* source = dynamic_cast<const RecordedSource*>(sound->Source.get());
            tags.push_back(source != nullptr ? std::string(source->Data.begin(), source->Data.end()) : "?");
        }
        return tags;
    }
    // At least one sound must have been played, since back() on an empty list is undefined.
    RecordedSound& Last() { return *sounds.output->Played.back(); }

    // Declared first, so it exists before the world is built and is destroyed after it.
    Testing::HeardSounds sounds{"hum1", "hum2"};
    std::shared_ptr<AmbientSoundEmitterConfig> config;
    Testing::RulesWorld w;
    SimEntity* unit = nullptr;
};

std::shared_ptr<AmbientSoundEmitterConfig> Config(std::vector<int32_t> delay, std::vector<int32_t> interval) {
    auto config = std::make_shared<AmbientSoundEmitterConfig>();
    config->InitialDelay = std::move(delay);
    config->Interval = std::move(interval);
    return config;
}

TEST(AmbientSoundEmitterTests, TheDefaultIntervalPlaysOnceLoopingAtTheEntity) {
    HumWorld t(Config({3}, {0}));
    EXPECT_TRUE(t.Emitter().Looping());
    // These three ticks take the countdown from 3 to 2, 1 and 0, which is not yet below 0.
    t.Ticks(3);
    EXPECT_EQ(t.sounds.Count(), 0u);
    t.Ticks(1);
    ASSERT_EQ(t.sounds.Count(), 1u) << "on the fourth tick: the countdown went below 0";
    EXPECT_TRUE(t.Last().Loop);
    EXPECT_EQ(t.Last().Position, (Int3Position{2048, 2048, 0}));
    EXPECT_EQ(t.Emitter().Playing().size(), 1u);
    t.Ticks(50);
    EXPECT_EQ(t.sounds.Count(), 1u) << "a looping sound is never scheduled again";
    EXPECT_EQ(t.Emitter().Countdown(), -1);
}

TEST(AmbientSoundEmitterTests, AnIntervalPlaysAgainAndFinishedSoundsAreDropped) {
    HumWorld t(Config({0}, {2}));
    EXPECT_FALSE(t.Emitter().Looping());
    t.Ticks(1);
    ASSERT_EQ(t.sounds.Count(), 1u);
    EXPECT_FALSE(t.Last().Loop);
    // The recorded sound does not end by itself, so the test marks it finished for the emitter to
    // drop.
    t.Last().Done = true;
    // The interval of 2 was set in the tick that played, so these ticks give 1, 0 and -1, and the
    // third one plays.
    t.Ticks(3);
    EXPECT_EQ(t.sounds.Count(), 2u) << "every three ticks";
    EXPECT_EQ(t.Emitter().Playing().size(), 1u) << "the finished one is gone";
    // The emitter may pick either of its two names, so both are accepted.
    for (const std::string& tag : t.Heard()) EXPECT_TRUE(tag == "hum1" || tag == "hum2") << tag;
}

TEST(AmbientSoundEmitterTests, ARangedIntervalIsDrawnInThePlayingTick) {
    HumWorld t(Config({0}, {50, 100}));
    t.Ticks(1);
    ASSERT_EQ(t.sounds.Count(), 1u);
    // The next countdown is already set when the play is over. The lower end of the range is
    // included and the upper is not, so d is 50 to 99.
    const int32_t d = t.Emitter().Countdown();
    EXPECT_GE(d, 50);
    EXPECT_LT(d, 100);
    t.Ticks(d);
    EXPECT_EQ(t.sounds.Count(), 1u);
    t.Ticks(1);
    EXPECT_EQ(t.sounds.Count(), 2u) << "on the (d + 1)-th tick after the first play";
}

TEST(AmbientSoundEmitterTests, DisablingStopsTheSoundsAndEnablingDrawsANewFirstDelay) {
    auto config = Config({5, 10}, {0});
    config->Condition = std::make_shared<FlagExpression>("!off");
    config->EvaluateDefaultCondition();
    HumWorld t(config);
    // The first delay is 5 to 9, which plays on tick 6 to 10, so ten ticks are enough for
    // whichever value is drawn.
    t.Ticks(10);
    ASSERT_EQ(t.sounds.Count(), 1u);
    ASSERT_EQ(t.Emitter().Countdown(), -1) << "a looping sound schedules nothing more";

    const int32_t off = t.unit->GrantFlag("off");
    EXPECT_TRUE(t.Emitter().IsDisabled());
    EXPECT_TRUE(t.Emitter().Playing().empty());
    EXPECT_TRUE(t.Last().Stopped);
    t.Ticks(20);
    EXPECT_EQ(t.sounds.Count(), 1u) << "nothing plays while disabled";

    t.unit->RevokeFlag(off);
    EXPECT_FALSE(t.Emitter().IsDisabled());
    // The delay is drawn on enabling itself, before another tick runs, and comes from InitialDelay
    // and not from the interval.
    EXPECT_GE(t.Emitter().Countdown(), 5);
    EXPECT_LT(t.Emitter().Countdown(), 10);
    t.Ticks(10);
    EXPECT_EQ(t.sounds.Count(), 2u) << "the sound starts again after the new delay";
}

TEST(AmbientSoundEmitterTests, ADelayBelowZeroNeverPlays) {
    // A negative delay means that nothing is scheduled; it is not treated as overdue.
    HumWorld t(Config({-1}, {0}));
    t.Ticks(20);
    EXPECT_EQ(t.sounds.Count(), 0u);
}

TEST(AmbientSoundEmitterTests, SoundsFollowTheEntityOnlyWhileItIsInTheWorld) {
    HumWorld t(Config({0}, {0}));
    t.Ticks(1);
    // The sound started at the old place and loops on, so the next tick must move it along with
    // the unit.
    t.unit->Get<Testing::Spot>().at = {4096, 1024, 0};
    t.Ticks(1);
    EXPECT_EQ(t.Last().Position, (Int3Position{4096, 1024, 0}));

    // The delay of 1 leaves time to take the unit out of the world before its sound plays on the
    // second tick. The countdown still runs outside the world.
    HumWorld out(Config({1}, {0}));
    out.unit->SetInWorld(false);
    out.Ticks(2);
    ASSERT_EQ(out.sounds.Count(), 1u);
    EXPECT_EQ(out.Last().Position, Int3Position{}) << "played without a position";
    out.unit->Get<Testing::Spot>().at = {4096, 1024, 0};
    out.Ticks(1);
    EXPECT_EQ(out.Last().Position, Int3Position{}) << "not moved";
}

TEST(AmbientSoundEmitterTests, AnEntityWithoutAPositionPlaysWithoutAPlace) {
    Testing::HeardSounds sounds{"hum1"};
    auto config = Config({0}, {0});
    config->Sounds = {"hum1"};
    Testing::RulesWorld w;
    w.AddDescriptor("placeless", {config});
    w.Start();
    SimEntity* unit = w.Described("placeless", w.viewer);
    ASSERT_TRUE(unit->InWorld());
    EXPECT_NO_THROW(w.World().Tick());
    // The first tick plays the sound; on this one a sound is already playing and there is no
    // position for it to follow.
    EXPECT_NO_THROW(w.World().Tick());
    ASSERT_EQ(sounds.Count(), 1u);
    EXPECT_TRUE(sounds.output->Played[0]->IgnoreDistance);
}

TEST(AmbientSoundEmitterTests, StopAllStopsAndForgetsEverySound) {
    HumWorld t(Config({0}, {1}));
    // With an interval of 1 the plays fall on ticks 1 and 3. Neither sound is marked finished, so
    // both are still held.
    t.Ticks(3);
    ASSERT_EQ(t.Emitter().Playing().size(), 2u);
    t.Emitter().StopAll();
    EXPECT_TRUE(t.Emitter().Playing().empty());
    for (const auto& sound : t.sounds.output->Played) EXPECT_TRUE(sound->Stopped);
}

TEST(AmbientSoundEmitterTests, RulesWithoutSoundsOrWithBadRangesAreRefused) {
    struct Case {
        std::vector<std::string> sounds;
        std::vector<int32_t> delay;
        std::vector<int32_t> interval;
        bool valid;
    };
    // Empty delay and interval lists are valid but an empty sound list is not. A range may not
    // have three values, and it may not run down as {9, 3} does.
    for (const Case& c : {Case{{"a"}, {}, {}, true}, Case{{"a"}, {5, 10}, {0}, true}, Case{{}, {0}, {0}, false},
                          Case{{"a"}, {1, 2, 3}, {0}, false}, Case{{"a"}, {0}, {9, 3}, false}}) {
        AmbientSoundEmitterConfig config;
        config.Sounds = c.sounds;
        config.InitialDelay = c.delay;
        config.Interval = c.interval;
        if (c.valid)
            EXPECT_NO_THROW(config.Validate());
        else
            EXPECT_THROW(config.Validate(), ContentError);
    }
}

} // namespace AmbientSoundEmitterTests
} // namespace Veltor::Common
