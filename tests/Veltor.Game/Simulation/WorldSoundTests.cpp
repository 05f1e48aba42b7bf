/*
 * Checks how a simulation world controls the installed sound player: creating it resets the volume
 * factor, catching up disables sounds, and disposing stops them. SetUp installs the player before
 * a test makes its world, and both reach it through the global current player. What the player
 * sends out is recorded in an object shared with the test.
 */
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"
#include "WorldFixtures.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace WorldSoundTests {

using Testing::RecordingSoundOutput;

class WorldSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder moves into the player, but the test keeps its own share of output and can
        // still read the calls.
        SoundPlayer::Install(std::make_unique<SoundPlayer>(std::make_unique<RecordingSoundOutput>(output), settings));
        rules.Add("world", {}).Add("player", {}).Add("unit", {});
        content = std::make_unique<Testing::DescriptorMapContent>(rules.Lookup());
    }
    // The player is global and would otherwise leak into later tests. The last test has already
    // uninstalled it, so this must also work with none installed.
    void TearDown() override { SoundPlayer::Uninstall(); }

    std::unique_ptr<SimulationWorld> Make() {
        return std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, 8, 8, "0,0,8,8"), &manager,
                                                 WorldKind::Match);
    }
    SoundPlayer& Player() { return *SoundPlayer::Current(); }

    std::shared_ptr<RecordingSoundOutput::Shared> output = std::make_shared<RecordingSoundOutput::Shared>();
    SoundSettings settings;
    Testing::DescriptorTable rules;
    Testing::RecordingManager manager;
    std::unique_ptr<Testing::DescriptorMapContent> content;
};

TEST_F(WorldSoundTest, TheWorldResetsTheVolumeFactorAndSilencesTheCatchUp) {
    Player().SetVolumeFactor(0.3f);
    auto world = Make();
    EXPECT_EQ(Player().VolumeFactor(), 1.0f);

    // Frame 3 is before target 5, so loading starts in silence. Frame 6 is past the target, and
    // the next tick ends it.
    manager.Frame = 3;
    manager.CatchUpTarget = 5;
    world->LoadComplete();
    EXPECT_TRUE(Player().AllSoundsDisabled());
    world->Tick();
    EXPECT_TRUE(Player().AllSoundsDisabled());
    manager.Frame = 6;
    world->Tick();
    EXPECT_FALSE(Player().AllSoundsDisabled());
}

TEST_F(WorldSoundTest, DisposingStopsTheSoundsAndEndsACatchUpsSilence) {
    auto world = Make();
    manager.Frame = 3;
    manager.CatchUpTarget = 5;
    world->LoadComplete();
    // Drops calls made while loading, so that the comparison sees only those from Dispose.
    output->Calls.clear();
    world->Dispose();
    EXPECT_EQ(output->Calls, (std::vector<std::string>{"stop all"}));
    EXPECT_FALSE(Player().AllSoundsDisabled());
}

TEST_F(WorldSoundTest, EntitiesSpeakUnderTheirIdAndWorldsWithoutAPlayerStaySilent) {
    auto world = Make();
    TypeIndexedSet noInits;
    SimEntity& unit = *world->CreateEntityInWorld("unit", noInits);
    const SoundSpeaker& speaker = unit;
    EXPECT_EQ(speaker.SpeakerId(), unit.ID());
    EXPECT_FALSE(speaker.SharesMarkedSpeaker()); // the world keeps no marked set
    SoundPlayer::Uninstall();
    // Disposing must cope with the player being gone.
    world->Dispose();
}

} // namespace WorldSoundTests
} // namespace Veltor
