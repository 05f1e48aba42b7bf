/*
 * Checks which sounds a flyer plays on taking off and landing, where they are placed and that they
 * leave the shared random numbers untouched. HeardSounds records what is played, while a
 * SoundWorld runs real climb and move actions until the flyer is idle. A recorded sound is
 * identified through the first four bytes of its data, which TagOf reads back. The configured
 * sound lists have to be filled before the flyer is created and its actions run.
 */
#include "Veltor.Mods.Common/Movement/Air/FlightSounds.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"

#include "../../Flags/HeardSounds.h"
#include "AirTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace FlightSoundsTests {

using Testing::MoverOf;

// A vertical lander over grass.
struct SoundWorld : Testing::AirTestWorld {
    SoundWorld() {
        config.Speed = 100;
        config.TurnSpeed = TurnAngle(64);
        config.Repulsable = false;
        config.CruiseHeight = 600;
        // Taking off and landing straight up and down keeps the flyer over its cell, so the place
        // of a sound is easy to state.
        config.VerticalTakeOff = true;
        config.LandableTerrainTypes = {"Grass"};
    }
    // A flyer standing on the cell.
    SimEntity& Grounded(PackedCell cell) {
        SimEntity& e = AddFlyer(config, Above(cell, 0));
        MoverOf(e).AddOccupiedCell(cell);
        return e;
    }
    // The assertion leaves only this function when it fails; the calling test carries on with its
    // own checks.
    static void Run(SimEntity& e) {
        for (int i = 0; i < 600 && !e.IsIdle(); ++i) e.Tick();
        ASSERT_TRUE(e.IsIdle());
    }
    AirMoverConfig config;
};

// The four tag bytes of the tiny wave a recorded sound was made from.
std::string TagOf(const ::Veltor::Testing::RecordedSound& sound) {
    const auto* source = dynamic_cast<const ::Veltor::Testing::RecordedSource*>(sound.Source.get());
    // Another kind of source, or one with fewer than four bytes, gives an empty tag, which matches
    // no expected name and avoids reading past the end.
    if (source == nullptr || source->Data.size() < 4) return {};
    return std::string(source->Data.begin(), source->Data.begin() + 4);
}

TEST(FlightSounds, ATakeOffFromTheGroundPlaysOneOfItsSoundsWhereTheFlyerStands) {
    // Declared before the world and therefore destroyed after it, so the recorder is present for
    // the whole life of the flyer.
    Testing::HeardSounds sounds{"upA.wav", "upB.wav", "dnA.wav"};
    SoundWorld w;
    w.config.TakeoffSounds = {"upA.wav", "upB.wav"};
    w.config.LandingSounds = {"dnA.wav"};
    SimEntity& e = w.Grounded(PackedCell(8, 8));
    e.QueueAction(false, std::make_shared<ClimbToCruiseAction>(e));
    SoundWorld::Run(e);
    ASSERT_EQ(sounds.Count(), 1u);
    const ::Veltor::Testing::RecordedSound& played = *sounds.output->Played[0];
    const std::string tag = TagOf(played);
    // Either take-off sound may be drawn, so the test accepts both but not the landing sound.
    // "upA.wav" is recognised by "upA.".
    EXPECT_TRUE(tag == "upA." || tag == "upB.") << tag;
    // By now the flyer is at height 600, so a sound placed at its final position would fail here.
    EXPECT_EQ(played.Position, w.Above(PackedCell(8, 8), 0));
    EXPECT_FALSE(played.Loop);

    // Already in the air, climbing on makes no sound.
    e.QueueAction(false, std::make_shared<ClimbToCruiseAction>(e));
    SoundWorld::Run(e);
    EXPECT_EQ(sounds.Count(), 1u);
}

TEST(FlightSounds, ALandingPlaysOneOfItsSoundsOnceWhenItCommits) {
    Testing::HeardSounds sounds{"upA.wav", "dnA.wav"};
    SoundWorld w;
    w.config.TakeoffSounds = {"upA.wav"};
    w.config.LandingSounds = {"dnA.wav"};
    // Starting at cruise height means no take-off happens, and the single recorded sound must come
    // from the landing.
    SimEntity& e = w.AddFlyer(w.config, w.Above(PackedCell(8, 8), 600));
    e.QueueAction(false,
                  MoveAction::ToTarget(e, CommandTarget::Cell(*w.world->Map(), PackedCell(8, 5), 0), TurnAngle(0)));
    SoundWorld::Run(e);
    EXPECT_EQ(MoverOf(e).CenterPosition(), w.Above(PackedCell(8, 5), 0));
    ASSERT_EQ(sounds.Count(), 1u);
    EXPECT_EQ(TagOf(*sounds.output->Played[0]), "dnA.");
}

TEST(FlightSounds, EmptyListsOrNoPlayerGiveSilenceAndLeaveTheSharedDrawsAlone) {
    struct Case {
        const char* what;
        bool player;
        bool listed;
    };
    // The shared draw after a take-off and a landing of a world with neither
    // sounds nor player; every other case must give the same.
    std::optional<int32_t> plainDraw;
    for (const Case& c : {Case{"no player, no sounds", false, false}, Case{"no player", false, true},
                          Case{"empty lists", true, false}, Case{"sounds played", true, true}}) {
        SCOPED_TRACE(c.what);
        std::optional<Testing::HeardSounds> sounds;
        if (c.player) sounds.emplace(std::initializer_list<const char*>{"upA.wav", "upB.wav", "dnA.wav", "dnB.wav"});
        SoundWorld w;
        // Two of each, so that picking one draws a number.
        if (c.listed) {
            w.config.TakeoffSounds = {"upA.wav", "upB.wav"};
            w.config.LandingSounds = {"dnA.wav", "dnB.wav"};
        }
        SimEntity& e = w.Grounded(PackedCell(8, 8));
        e.QueueAction(false, std::make_shared<ClimbToCruiseAction>(e));
        // Queued behind the climb, so one run covers a take-off and then a landing three cells
        // away.
        e.QueueAction(true,
                      MoveAction::ToTarget(e, CommandTarget::Cell(*w.world->Map(), PackedCell(8, 5), 0), TurnAngle(0)));
        SoundWorld::Run(e);
        // Shows that the landing really took place, also in the cases where no sound can prove it.
        EXPECT_EQ(MoverOf(e).OccupiedCells(), std::vector<PackedCell>{PackedCell(8, 5)});
        if (sounds) {
            // One sound for the take-off and one for the landing.
            EXPECT_EQ(sounds->Count(), c.listed ? 2u : 0u);
        }
        // The next shared number reveals whether earlier ones were used up: an extra draw for
        // picking a sound would shift the sequence. The wide range makes an accidental match very
        // unlikely.
        const int32_t draw = w.world->SharedRandom().Next(0, 1 << 30);
        // The first case only sets the reference, so the order of the cases matters: the plain one
        // has to come first.
        if (!plainDraw) plainDraw = draw;
        EXPECT_EQ(draw, *plainDraw);
    }
}

} // namespace FlightSoundsTests
} // namespace Veltor::Common
