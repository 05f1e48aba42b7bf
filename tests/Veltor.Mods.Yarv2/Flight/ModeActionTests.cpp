/*
 * Flies whole bodies through a ticking FlightWorld and checks the ModeAction that steers them, by
 * its modes, positions, pitch and speed, and by the launch sound. Launch puts a body into the
 * world with its target set, and the flight is there to be read before the first tick. Trace then
 * ticks the world and condenses the flight into rows, which are compared with fixed tables. The
 * rules are shared with the world's descriptors through w.config, so a test sets them before it
 * launches. Further tests cover removal from the world, the step model and who hears the launch.
 */
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"
#include "Veltor.Mods.Common/World/TinyWave.h"
#include "Veltor.Mods.Yarv2/Flight/FlightWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ModeActionTests {

using Testing::FlightWorld;

struct Row {
    int32_t tick;
    // Points at the mode's text without copying it, so the text has to outlive the flight it was
    // read from.
    const char* mode;
    Int3Position position;
    int32_t pitch;
    int32_t speed;
    bool operator==(const Row& o) const {
        // The mode is compared by its characters, since equal texts need not share one address.
        return tick == o.tick && std::string(mode) == o.mode && position == o.position && pitch == o.pitch &&
               speed == o.speed;
    }
};

// Prints a row in the form of the table entries below, so a failed comparison shows a line that
// can be set beside the expected one.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{" << r.tick << ", \"" << r.mode << "\", Int3Position(" << r.position.X << ", " << r.position.Y
               << ", " << r.position.Z << "), " << r.pitch << ", " << r.speed << "},";
}

// Ticks the world until the flight is over (or the limit), noting a row
// at each mode change and at the ticks asked for.
std::vector<Row> Trace(FlightWorld& w, SimEntity& e, std::vector<int32_t> at, int32_t limit = 5000) {
    // Ticks count from 1, the first one after the launch. A tick that is both asked for and a mode
    // change gives one row. If the limit runs out first, the rows end without a "destroyed" or
    // "done" entry.
    std::vector<Row> rows;
    std::string last;
    // Still there once the entity is destroyed, as the test keeps it.
    const AltitudeComponent& body = FlightWorld::BodyOf(e);
    for (int32_t tick = 1; tick <= limit; ++tick) {
        w.Tick();
        // Asked before the flight is looked up, because a body that has reached its target is
        // destroyed and only its last position is still of interest. Pitch and speed are noted as
        // 0 in both closing rows.
        if (e.Disposed()) {
            rows.push_back({tick, "destroyed", body.CenterPosition(), 0, 0});
            break;
        }
        const ModeAction* flight = FlightWorld::FlightOf(e);
        if (flight == nullptr || flight->State() == EntityActionState::Done) {
            rows.push_back({tick, "done", body.CenterPosition(), 0, 0});
            break;
        }
        const std::string mode(flight->ModeText());
        if (mode != last || std::find(at.begin(), at.end(), tick) != at.end())
            rows.push_back(
                {tick, flight->ModeText().data(), body.CenterPosition(), body.Pitch().Angle(), flight->Speed()});
        last = mode;
    }
    return rows;
}

// Start is (2560, 14336, 0) and FarTarget (12800, 2048, 0). A body launched with yaw 0 first flies
// along negative Y, so X stays at 2560 until it turns toward the target.
const Int3Position Start(2 * 1024 + 512, 14 * 1024, 0);
const Int3Position FarTarget(12 * 1024 + 512, 2 * 1024, 0);

TEST(ModeAction, GoldenTracesOfTheModeModel) {
    struct Case {
        const char* name;
        int32_t launchPitch;
        bool vertical;
        Int3Position target;
        // The pitch gained in each of the ten PitchUp ticks, in whole units: 128 / 10 gives 12, so
        // the climb settles at 120 and not at 128. A vertical launch aims at 256 and gets 25,
        // ending at 250.
        int32_t pitchStep;
        std::vector<int32_t> at;
        std::vector<Row> rows;
    };
    // Speed holds at 17 until the dive and then grows by 20 a tick: in the first case Terminal
    // begins at tick 1102, and 26 ticks later the speed is 17 + 26 * 20 = 537. The Arrived row
    // still lies short of the target; the tick after it puts the body exactly there and destroys
    // it. Any change to the rounding of angles or offsets shifts these rows.
    const std::vector<Case> cases = {
        {"launch pitch 128: climb, level off, dive",
         128,
         false,
         FarTarget,
         12,
         {1, 2, 12, 13, 664, 665, 666, 1103, 1104},
         {
             {1, "PitchUp", Start, 12, 17},
             {2, "PitchUp", Start, 24, 17},
             {11, "Climb", Start, 120, 17},
             {12, "Climb", Int3Position(2560, 14324, 11), 120, 17},
             {13, "Climb", Int3Position(2560, 14312, 22), 120, 17},
             {663, "Cruise", Int3Position(2560, 6512, 7172), 120, 17},
             {664, "Cruise", Int3Position(2560, 6500, 7183), 95, 17},
             {665, "Cruise", Int3Position(2562, 6486, 7192), 70, 17},
             {666, "Cruise", Int3Position(2566, 6472, 7199), 45, 17},
             {1102, "Terminal", Int3Position(9085, 3735, 7205), 0, 17},
             {1103, "Terminal", Int3Position(9100, 3728, 7205), 999, 37},
             {1104, "Terminal", Int3Position(9133, 3714, 7200), 974, 57},
             {1128, "Arrived", Int3Position(12190, 2327, 1259), 848, 537},
             {1129, "destroyed", FarTarget, 0, 0},
         }},
        // Level from the start, the climb goes over to cruising at once.
        {"the defaults: level flight",
         0,
         false,
         FarTarget,
         0,
         {13},
         {
             {1, "PitchUp", Start, 0, 17},
             {11, "Climb", Start, 0, 17},
             {12, "Cruise", Start, 0, 17},
             {13, "Cruise", Int3Position(2560, 14319, 0), 0, 17},
             {742, "Terminal", Int3Position(10162, 5163, 0), 0, 17},
             {758, "Arrived", Int3Position(11885, 3134, 0), 0, 337},
             {759, "destroyed", FarTarget, 0, 0},
         }},
        {"vertical: straight up, then over",
         0,
         true,
         FarTarget,
         25,
         {10, 12, 13},
         {
             {1, "PitchUp", Start, 25, 17},
             {10, "PitchUp", Start, 250, 17},
             {11, "VerticalClimb", Start, 250, 17},
             {12, "VerticalClimb", Int3Position(2560, 14336, 16), 250, 17},
             {13, "VerticalClimb", Int3Position(2560, 14336, 32), 250, 17},
             {1032, "Terminal", Int3Position(2560, 14108, 16206), 0, 17},
             {1078, "Arrived", Int3Position(12239, 2710, 885), 894, 937},
             {1079, "destroyed", FarTarget, 0, 0},
         }},
        // With nothing to pitch over toward, the dive starts at once.
        {"vertical onto its own spot",
         0,
         true,
         Start,
         25,
         {},
         {
             {1, "PitchUp", Start, 25, 17},
             {11, "VerticalClimb", Start, 250, 17},
             {12, "Terminal", Start, 250, 17},
             {13, "Arrived", Int3Position(2560, 14336, 16), 225, 37},
             {14, "destroyed", Start, 0, 0},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightWorld w;
        // Set before Launch, as the pitch step read right after it already depends on both values.
        w.config->LaunchPitch = TurnAngle(c.launchPitch);
        w.config->Vertical = c.vertical;
        SimEntity& e = w.Launch(Start, c.target, TurnAngle(0));
        EXPECT_EQ(FlightWorld::FlightOf(e)->PitchStep(), TurnAngle(c.pitchStep));
        const std::vector<Row> rows = Trace(w, e, c.at);
        // Has to stop the test on a mismatch, since the loop below indexes the expected rows by
        // the count of the traced ones.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], c.rows[i]) << i;
        EXPECT_TRUE(e.Disposed()) << "killed on arrival";
    }
}

TEST(ModeAction, ABodyTakenOutOfTheWorldEndsAtTheTargetOnTheNextTick) {
    FlightWorld w;
    w.config->LaunchPitch = TurnAngle(128);
    SimEntity& e = w.Launch(Start, FarTarget);
    w.Tick(20);
    // Holds the action itself, so that its mode and state can still be read once the entity has
    // finished with it. After 20 ticks the body is climbing, far from its target.
    std::shared_ptr<ModeAction> flight = std::static_pointer_cast<ModeAction>(e.ActionHead());
    ASSERT_EQ(flight->ModeText(), "Climb");
    w.World().RemoveEntity(e);
    // Ticked by hand now that the body is out of the world. The first tick only switches the mode
    // to Arrived; the second moves the body to the target and finishes the action.
    e.Tick();
    EXPECT_EQ(flight->ModeText(), "Arrived");
    e.Tick();
    EXPECT_EQ(flight->State(), EntityActionState::Done);
    EXPECT_EQ(FlightWorld::BodyOf(e).CenterPosition(), FarTarget);
}

TEST(ModeAction, ItAimsAtOneTerrainTargetAndDescribesItself) {
    FlightWorld w;
    SimEntity& e = w.Launch(Start, FarTarget);
    w.Tick(3);
    const ModeAction& flight = *FlightWorld::FlightOf(e);
    const std::vector<CommandTarget> targets = flight.Targets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].Kind(), TargetKind::Terrain);
    EXPECT_EQ(targets[0].CenterPosition(), FarTarget);
    EXPECT_EQ(flight.ModeText(), "PitchUp");
    const std::string text = flight.Describe();
    EXPECT_EQ(text, "tick=3, speed=17, arc=0");
    // The four digits are those of 3, 17 and 0; the other 19 characters are fixed text, so the
    // length is 23.
    EXPECT_EQ(text.size() - 4, 19u) << "19 characters around the numbers";
}

TEST(ModeAction, TheStepModelFliesTheStepsAndEndsOnTheTarget) {
    FlightWorld w;
    w.config->UseStepModel = true;
    w.config->LaunchPitch = TurnAngle(128);
    w.config->TerminalSpeedLimit = 200;
    w.config->CruiseAltitude = 2000;
    SimEntity& e = w.Launch(Start, FarTarget);
    // Holds a phase only when it differs from the one before. The expected list therefore shows
    // that each phase is entered once and in order; a fall back to an earlier one would add an
    // entry.
    std::vector<int32_t> phases;
    for (int tick = 0; tick < 3000 && !e.Disposed(); ++tick) {
        w.Tick();
        if (e.Disposed()) break;
        const ModeAction* flight = FlightWorld::FlightOf(e);
        if (flight == nullptr || flight->State() == EntityActionState::Done) break;
        if (phases.empty() || phases.back() != flight->StepState().Phase) phases.push_back(flight->StepState().Phase);
        // The step's state leads and the body follows: both must agree after every tick of the
        // flight.
        EXPECT_EQ(FlightWorld::BodyOf(e).CenterPosition(), flight->StepState().Position);
    }
    EXPECT_EQ(phases, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(e.Disposed());
}

// The launch is heard where the viewer sees it, or everywhere when the
// rules say so: not under the viewer's shroud, nor under fog on explored
// ground.
TEST(ModeAction, TheLaunchSoundPlaysWhereTheViewerCanSeeOrWhenAudibleEverywhere) {
    enum class View { Seen, Fogged, Shrouded };
    struct Case {
        View view;
        bool everywhere;
        size_t played;
    };
    const Int3Position inside(6 * 1024 + 512, 6 * 1024 + 512, 0);
    // Both flight models must follow the same rule for the launch sound, so each case runs once
    // with either.
    for (bool stepModel : {false, true})
        for (const Case& c : std::vector<Case>{{View::Seen, false, 1},
                                               {View::Fogged, false, 0},
                                               {View::Shrouded, false, 0},
                                               {View::Shrouded, true, 1}}) {
            const std::string name = std::string(stepModel ? "step " : "mode ") +
                                     std::to_string(static_cast<int>(c.view)) + (c.everywhere ? " everywhere" : "");
            // Shared with the player's output, which writes to it, so the test can count what was
            // played. A new one for each case keeps the counts from adding up.
            auto output = std::make_shared<::Veltor::Testing::RecordingSoundOutput::Shared>();
            std::vector<std::unique_ptr<Object>> loaders;
            loaders.push_back(std::make_unique<Common::WavSoundLoader>());
            ::Veltor::Testing::MemoryFileSystem files;
            files.Set("launch.wav", Common::Testing::TinyWave("lnch"));
            SoundSettings settings;
            SoundPlayer::Install(std::make_unique<SoundPlayer>(
                                     std::make_unique<::Veltor::Testing::RecordingSoundOutput>(output), settings))
                .AttachContent(loaders, files);
            // The listener stands at the launch spot, so the cases differ in visibility and in the
            // rule, not in distance.
            SoundPlayer::Current()->SetListenerPosition(inside);
            {
                auto rules = std::make_shared<AltitudeComponentConfig>();
                rules->LaunchSounds = {"launch.wav"};
                rules->LaunchAudibleEverywhere = c.everywhere;
                rules->UseStepModel = stepModel;
                // The rules go in through the constructor, so the sound's name is set before the
                // world starts.
                FlightWorld w(0, rules);
                // With neither call the ground stays unexplored, which is the Shrouded case.
                // ExploreAll uncovers it but leaves it under fog, as nothing of the viewer's
                // watches it.
                if (c.view == View::Seen) w.visibility->SetDisabled(true);
                if (c.view == View::Fogged) w.visibility->ExploreAll();
                SimEntity& e = w.Make(inside);
                // Make gives the body to the viewer; the enemy takes it over before it enters the
                // world, so that hearing the launch can't rest on owning the body.
                e.SetOwner(w.enemy);
                FlightWorld::BodyOf(e).SetTarget(CommandTarget::Position(FarTarget));
                w.World().AddEntity(e);
                // Runs well past the launch, so a count of 1 also shows that the sound is not
                // repeated from tick to tick.
                w.Tick(40);
                EXPECT_EQ(output->Played.size(), c.played) << name;
            }
            // Comes after the block above, so the world is gone before the player it may use is
            // taken away.
            SoundPlayer::Uninstall();
        }
}

} // namespace ModeActionTests
} // namespace Veltor::Yarv2
