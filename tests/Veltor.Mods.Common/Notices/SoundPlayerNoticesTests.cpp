/*
 * Checks how notices addressed to a participant turn into sound and message text for the local
 * one. The fixture wires a sound player to a recording output, an in-memory wave file and a small
 * notification table. A notice passes the participant check, then the table lookup, then reaches
 * the player, and the tests read the result from the shared output record. Texts take a separate
 * way into the static notification log, which the fixture resets for each test.
 */
#include "Veltor.Mods.Common/Notices/SoundPlayerNotices.h"

#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Sound/SoundSetTables.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Audio/WaveFileBuilder.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SoundPlayerNoticesTests {

// Two participants of a world without a map, the first one local; a sound
// player over a recording output with the one file "lost.wav".
class SoundPlayerNoticesTest : public ::testing::Test {
protected:
    SoundPlayerNoticesTest() : world(WorldKind::Match) {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (const char* name : {"Multi0", "Multi1"}) {
            ParticipantSetup setup;
            setup.InternalName = name;
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
            // The raw pointer is taken now because ownership moves into the world below; it stays
            // usable as long as the world keeps its participants.
            players.push_back(all.back().get());
        }
        world.SetParticipants(std::move(all), players[0]);

        Testing::WaveFileBuilder wave;
        wave.Fmt(1, 1, 22050, 2, 16).Chunk("data", std::vector<uint8_t>{1, 2, 3, 4});
        // The sound comes from memory, so WavSoundLoader has a real wave to decode without
        // touching the disk.
        files.Set("lost.wav", std::string(wave.bytes.begin(), wave.bytes.end()));
        loaders.push_back(std::make_unique<WavSoundLoader>());
        player =
            std::make_unique<SoundPlayer>(std::make_unique<Veltor::Testing::RecordingSoundOutput>(output), settings);
        player->AttachContent(loaders, files);

        auto made = std::make_shared<SoundSetTables>();
        made->Speech = std::make_shared<SoundSetTables::Table>();
        // The entry Lost names "lost", and the default variant ".wav" completes it to "lost.wav",
        // the one file present. The section is written "speech" while the tests ask for "Speech",
        // so the lookup must not depend on that difference in case.
        made->Notifications = std::make_shared<SoundSetTables::Table>(
            SoundSetTables::LoadTable(TextNode(SharedText(), ParseTextString("speech:\n"
                                                                             "    DefaultVariant: .wav\n"
                                                                             "    Notifications:\n"
                                                                             "        Lost: lost\n",
                                                                             SharedText("notices.yaml"), true))));
        tables = made;
        // The log is reached through static functions, so messages from an earlier test would
        // otherwise be counted in this one.
        NotificationLog::Reset();
    }

    SimulationWorld world;
    std::vector<ParticipantObject*> players;
    // The recording output itself is handed over to the player; this shared part is what lets the
    // tests still see what was played.
    std::shared_ptr<Veltor::Testing::RecordingSoundOutput::Shared> output =
        std::make_shared<Veltor::Testing::RecordingSoundOutput::Shared>();
    SoundSettings settings;
    std::vector<std::unique_ptr<Object>> loaders;
    Veltor::Testing::MemoryFileSystem files;
    // Declared after the settings, loaders and files it is given, so it is destroyed before them.
    std::unique_ptr<SoundPlayer> player;
    std::shared_ptr<const SoundSetTables> tables;
};

TEST_F(SoundPlayerNoticesTest, OnlyTheLocalParticipantHearsANotification) {
    SoundPlayerNotices notices(tables, [this] { return player.get(); });
    // Capturing starts before the first call, so the single line expected at the end also shows
    // that the notice for the other participant and the one that played logged nothing.
    Veltor::Testing::CapturedLog log;
    notices.PlayNotification(*players[1], "Speech", "Lost", "allies");
    EXPECT_TRUE(output->Played.empty()) << "addressed to someone else";
    notices.PlayNotification(*players[0], "Speech", "Lost", "allies");
    ASSERT_EQ(output->Played.size(), 1u);
    EXPECT_TRUE(output->Played[0]->IgnoreDistance);
    notices.PlayNotification(*players[0], "Speech", "Unknown", "allies");
    EXPECT_EQ(output->Played.size(), 1u) << "a name the table lacks plays nothing";
    std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("sound: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("'Unknown'"), std::string::npos) << lines[0];
}

TEST_F(SoundPlayerNoticesTest, WithoutASoundPlayerNothingPlaysAndTablesAreRequired) {
    // The player is asked for through a function that may return null; the notice is then dropped
    // without an error. Missing tables, in contrast, are refused at construction.
    SoundPlayerNotices silent(tables, [] { return nullptr; });
    silent.PlayNotification(*players[0], "Speech", "Lost", "allies");
    EXPECT_TRUE(output->Played.empty());
    EXPECT_THROW(SoundPlayerNotices(nullptr), ArgumentNullError);
}

TEST_F(SoundPlayerNoticesTest, TextsReachTheMessageAreaOfTheLocalParticipantOnly) {
    SoundPlayerNotices notices(tables, [this] { return player.get(); });
    notices.ShowTextNotification(*players[1], "not for us");
    // Addressed to the local participant but empty, so it must add no message. With the text for
    // the other participant also dropped, only "Low funds" is left.
    notices.ShowTextNotification(*players[0], "");
    notices.ShowTextNotification(*players[0], "Low funds");
    ASSERT_EQ(NotificationLog::Messages().size(), 1u);
    EXPECT_EQ(NotificationLog::Messages()[0].Text(), "Low funds");
}

} // namespace SoundPlayerNoticesTests
} // namespace Veltor::Common
