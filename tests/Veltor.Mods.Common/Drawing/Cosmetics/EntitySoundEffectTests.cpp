/*
 * Checks three parts that make an entity heard: a sound some ticks after creation or entry, a
 * sound on damage, and sounds on entering heavy damage or dying. SoundWorld supplies a unit with a
 * place and records what is played. Apart from the test of the two starts, which puts the part on
 * a unit and lets the world tick it, the handlers are called directly with the unit and events
 * made by Hit. Such a part does not belong to the unit, so its timing depends only on the calls in
 * the test.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageSound.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageStateSounds.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DelayedSound.h"

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "../../Flags/HeardSounds.h"
#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EntitySoundEffectTests {

using ::Veltor::Testing::RecordedSound;
using ::Veltor::Testing::RecordedSource;

// A unit at (3072, 1024) and the sounds "beep", "bang" and "boom".
struct SoundWorld {
    SoundWorld() {
        w.Start();
        unit = w.Unit(w.viewer, {3072, 1024, 0});
    }
    // The tags of the sounds played so far.
    std::vector<std::string> Heard() const {
        std::vector<std::string> tags;
        for (const auto& sound : sounds.output->Played) {
            // Tags are read back from the recorded bytes, and "?" stands for a source that was not
            // recorded this way.
            const auto* source = dynamic_cast<const RecordedSource*>(sound->Source.get());
            tags.push_back(source != nullptr ? std::string(source->Data.begin(), source->Data.end()) : "?");
        }
        return tags;
    }
    // Call it only after a sound has been played; back() needs a list that is not empty.
    RecordedSound& Last() { return *sounds.output->Played.back(); }

    // Declared before the world, so the recording output is there for the world's whole life.
    Testing::HeardSounds sounds{"beep", "bang", "boom"};
    Testing::RulesWorld w;
    SimEntity* unit = nullptr;
};

// The states are set by the caller and not worked out from the damage, which is fixed at 10.
// Without kinds the damage is untyped.
DamageEvent Hit(DamageState from, DamageState to, DamageKindSet kinds = {}) {
    DamageEvent event;
    event.Damage = DamageRecord(kinds, 10);
    event.PreviousState = from;
    event.NewState = to;
    return event;
}

TEST(DelayedSoundTests, TheSoundPlaysDelayTicksAfterTheStart) {
    SoundWorld t;
    DelayedSoundConfig config;
    config.SoundNames = {"beep"};
    config.Delay = 3;
    DelayedSound sound(&config);
    sound.StartFirst(*t.unit);
    // Five ticks are more than the delay of 3, so a countdown begun by the first start would have
    // played by now.
    for (int i = 0; i < 5; ++i) sound.Tick(*t.unit);
    EXPECT_EQ(t.sounds.Count(), 0u) << "StartOn 0 waits for the second start";

    sound.StartSecond(*t.unit);
    // The start sets the countdown to the delay and the third tick plays, so here a delay of n
    // plays on tick n. The ambient emitter takes one tick more.
    sound.Tick(*t.unit);
    sound.Tick(*t.unit);
    EXPECT_EQ(t.sounds.Count(), 0u);
    sound.Tick(*t.unit);
    ASSERT_EQ(t.sounds.Count(), 1u) << "on the third tick";
    EXPECT_EQ(t.Last().Position, (Int3Position{3072, 1024, 0}));
    EXPECT_FALSE(t.Last().IgnoreDistance);
    for (int i = 0; i < 20; ++i) sound.Tick(*t.unit);
    EXPECT_EQ(t.sounds.Count(), 1u) << "one play per start";
    // Below 0 means idle, so further ticks play nothing until the next start.
    EXPECT_LT(sound.Countdown(), 0);

    // A second start during the countdown starts it again.
    sound.StartSecond(*t.unit);
    sound.Tick(*t.unit);
    sound.Tick(*t.unit);
    // Two of the three ticks have passed. Starting again sets the full 3, so the next two ticks
    // are silent and the third plays; without the restart the sound would come one tick from here.
    sound.StartSecond(*t.unit);
    sound.Tick(*t.unit);
    sound.Tick(*t.unit);
    EXPECT_EQ(t.sounds.Count(), 1u);
    sound.Tick(*t.unit);
    EXPECT_EQ(t.sounds.Count(), 2u);
}

TEST(DelayedSoundTests, WithoutADelayTheStartPlaysAndAnEmptyListPlaysNothing) {
    SoundWorld t;
    DelayedSoundConfig config;
    config.SoundNames = {"beep", "boom"};
    // With this setting the first start counts and the second is ignored, the reverse of the
    // default.
    config.StartOn = DelayedSoundConfig::StartOnCreation;
    DelayedSound sound(&config);
    sound.StartSecond(*t.unit);
    EXPECT_EQ(t.sounds.Count(), 0u);
    sound.StartFirst(*t.unit);
    ASSERT_EQ(t.sounds.Count(), 1u) << "during the start itself";
    // Either of the two names may be picked.
    EXPECT_TRUE(t.Heard()[0] == "beep" || t.Heard()[0] == "boom") << t.Heard()[0];
    for (int i = 0; i < 5; ++i) sound.Tick(*t.unit);
    EXPECT_EQ(t.sounds.Count(), 1u);

    DelayedSoundConfig silent;
    DelayedSound none(&silent);
    // The default has no delay and waits for the second start, so this call would play at once if
    // the list held a name.
    none.StartSecond(*t.unit);
    EXPECT_EQ(t.sounds.Count(), 1u);
}

TEST(DelayedSoundTests, CreationAndEntryAreTheTwoStarts) {
    // Placing a unit in the world brings about both its creation and its entry, so either setting
    // must lead to a play on the second tick.
    for (int32_t startOn : {DelayedSoundConfig::StartOnEntry, DelayedSoundConfig::StartOnCreation}) {
        SCOPED_TRACE(startOn);
        SoundWorld t;
        DelayedSoundConfig config;
        config.SoundNames = {"beep"};
        config.Delay = 2;
        config.StartOn = startOn;
        std::vector<std::unique_ptr<Object>> parts;
        // The unit takes ownership of the part, and from then on the world's ticks drive it.
        parts.push_back(std::make_unique<DelayedSound>(&config));
        t.w.Unit(t.w.enemy, {1024, 1024, 0}, std::move(parts));
        t.w.World().Tick();
        EXPECT_EQ(t.sounds.Count(), 0u);
        t.w.World().Tick();
        EXPECT_EQ(t.sounds.Count(), 1u);
    }
}

TEST(DelayedSoundTests, AStartOnOtherThanTheTwoStartsIsRefused) {
    // 0 and 1 are the two valid starts; -1 and 2 are their nearest neighbours on either side.
    for (int32_t startOn : {-1, 0, 1, 2}) {
        DelayedSoundConfig config;
        config.StartOn = startOn;
        if (startOn == 0 || startOn == 1)
            EXPECT_NO_THROW(config.Validate());
        else
            EXPECT_THROW(config.Validate(), ContentError) << startOn;
    }
}

TEST(DamageSoundTests, MatchingDamagePlaysTheSoundAtItsVolume) {
    // The types are the config's filter and dealt is what the blow carries. An empty filter lets
    // any blow through; otherwise one shared kind is enough, so {"Fire"} matches {"Fire",
    // "Blast"}.
    struct Case {
        const char* name;
        DamageKindSet types;
        DamageKindSet dealt;
        bool played;
    };
    const Case cases[] = {
        {"no types: any damage", {}, DamageKindSet{"Fire"}, true},
        {"no types: untyped damage", {}, {}, true},
        {"a listed type", DamageKindSet{"Fire"}, DamageKindSet{"Fire", "Blast"}, true},
        {"another type", DamageKindSet{"Fire"}, DamageKindSet{"Blast"}, false},
        {"untyped damage against a list", DamageKindSet{"Fire"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so the count starts at 0.
        SoundWorld t;
        DamageSoundConfig config;
        config.Sound = "bang";
        config.DamageTypes = c.types;
        DamageSound sound(&config);
        // The state stays Intact, which shows that this sound answers the damage itself and needs
        // no change of state.
        sound.OnDamaged(*t.unit, Hit(DamageState::Intact, DamageState::Intact, c.dealt));
        ASSERT_EQ(t.sounds.Count(), c.played ? 1u : 0u);
        if (c.played) {
            EXPECT_EQ(t.Heard(), std::vector<std::string>{"bang"});
        }
    }

    SoundWorld t;
    DamageSoundConfig loud;
    loud.Sound = "bang";
    // Copied from the loud one, so the volume is the only difference between the two.
    DamageSoundConfig soft = loud;
    soft.Volume = 0.25f;
    // The part lives only for this call; the played sound stays in the recorder.
    DamageSound(&loud).OnDamaged(*t.unit, Hit(DamageState::Intact, DamageState::Scratched));
    DamageSound(&soft).OnDamaged(*t.unit, Hit(DamageState::Intact, DamageState::Scratched));
    ASSERT_EQ(t.sounds.Count(), 2u);
    // Compared with the first sound's level and not with a fixed number, so the check holds
    // whatever level the player gives a full-volume sound.
    EXPECT_FLOAT_EQ(t.sounds.output->Played[1]->Level, t.sounds.output->Played[0]->Level * 0.25f);
    EXPECT_EQ(t.Last().Position, (Int3Position{3072, 1024, 0}));

    // The switch acts on the current player, so it comes after the checks that need to hear
    // something.
    SoundPlayer::Current()->SetWorldSoundsDisabled(true);
    DamageSound(&loud).OnDamaged(*t.unit, Hit(DamageState::Intact, DamageState::Scratched));
    EXPECT_EQ(t.sounds.Count(), 2u) << "a world sound: the world-sound switch silences it";
}

TEST(DamageStateSoundsTests, EnteringHeavyDamagePlaysADamagedSoundAndDeathADestroyedOne) {
    struct Case {
        DamageState from;
        DamageState to;
        std::vector<std::string> heard;
    };
    using S = DamageState;
    // A damaged sound plays when the state crosses into Battered or Crippled from a lighter one,
    // even if it skips steps. Battered to Crippled is silent because the unit was already heavily
    // damaged. Reaching Wrecked plays only the destroyed sound, and going back from Wrecked to
    // Intact plays nothing.
    const Case cases[] = {
        {S::Damaged, S::Battered, {"bang"}}, {S::Battered, S::Crippled, {}},      {S::Scratched, S::Crippled, {"bang"}},
        {S::Intact, S::Wrecked, {"boom"}},   {S::Crippled, S::Wrecked, {"boom"}}, {S::Intact, S::Damaged, {}},
        {S::Wrecked, S::Intact, {}},
    };
    for (const Case& c : cases) {
        // Puts both states into one number for the failure message: values 1 and 4 give 104.
        SCOPED_TRACE(static_cast<int>(c.from) * 100 + static_cast<int>(c.to));
        SoundWorld t;
        DamageStateSoundsConfig config;
        config.HeavyDamageSounds = {"bang"};
        config.KilledSounds = {"boom"};
        DamageStateSounds sounds(config);
        sounds.OnDamaged(*t.unit, Hit(c.from, c.to));
        EXPECT_EQ(t.Heard(), c.heard);
        if (!c.heard.empty()) {
            EXPECT_EQ(t.Last().Position, (Int3Position{3072, 1024, 0}));
        }
    }
}

TEST(DamageStateSoundsTests, FilteredOrEmptyListsPlayNothingAndAnEntityWithoutAPlaceIsHeardAnyway) {
    SoundWorld t;
    DamageStateSoundsConfig defaults;
    DamageStateSounds(defaults).OnDamaged(*t.unit, Hit(DamageState::Intact, DamageState::Wrecked));
    EXPECT_EQ(t.sounds.Count(), 0u) << "empty lists by default";

    DamageStateSoundsConfig filtered;
    filtered.KilledSounds = {"boom"};
    filtered.DamageTypes = DamageKindSet{"Fire"};
    // Death alone is not enough: the filter also applies to the killing blow, and "Blast" is not
    // in it.
    DamageStateSounds(filtered).OnDamaged(*t.unit, Hit(DamageState::Intact, DamageState::Wrecked, {"Blast"}));
    EXPECT_EQ(t.sounds.Count(), 0u);
    DamageStateSounds(filtered).OnDamaged(*t.unit, Hit(DamageState::Intact, DamageState::Wrecked, {"Fire"}));
    EXPECT_EQ(t.sounds.Count(), 1u);

    // An entity without components has no position, so the sound must be played without one and
    // must not be dropped.
    auto placeless = t.w.World().CreateEntityInWorld("placeless", std::vector<std::unique_ptr<Object>>{});
    DamageStateSounds(filtered).OnDamaged(*placeless, Hit(DamageState::Intact, DamageState::Wrecked, {"Fire"}));
    ASSERT_EQ(t.sounds.Count(), 2u);
    EXPECT_TRUE(t.Last().IgnoreDistance) << "played without a position";
}

} // namespace EntitySoundEffectTests
} // namespace Veltor::Common
