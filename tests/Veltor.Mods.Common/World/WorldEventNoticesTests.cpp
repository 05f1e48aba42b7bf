// The world's three event notices: the notice in the viewer's faction's
// variant, the text line, and when catching up or a replay keeps them quiet.

#include "Veltor.Mods.Common/World/WorldEventNotices.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Sound/SoundSetTables.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Mods.Common/World/WorldEventNoticesConfig.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"

#include "SelectionWorld.h"
#include "TinyWave.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace WorldEventNoticesTests {

using ::Veltor::Testing::RecordedSource;
using ::Veltor::Testing::RecordingSoundOutput;

// A file name is the notice's entry plus a suffix: WorldLoaded gives "load.wav" by default and
// "load.e1" for the faction "east". NoticeWorld supplies an .e1 file for that one notice only.
constexpr std::string_view Sounds = "speech:\n"
                                    "    DefaultVariant: .wav\n"
                                    "    Variants:\n"
                                    "        east: .e1\n"
                                    "    Voices:\n"
                                    "    Notifications:\n"
                                    "        WorldLoaded: load\n"
                                    "        PlayerLeft: left\n"
                                    "        MatchEnded: done\n";

// A started world whose notices play into a recording output. The settings under test are
// constructor arguments because they are written into the commands and rules before Start.
struct NoticeWorld {
    explicit NoticeWorld(bool replay = false, int32_t catchUpTarget = 0, std::string faction = "") {
        loaders.push_back(std::make_unique<WavSoundLoader>());
        // The tag says which file was opened: three letters for the notice, then W for the default
        // variant or E for the eastern one. Played reads these tags back.
        files.Set("load.wav", Testing::TinyWave("lodW"));
        files.Set("left.wav", Testing::TinyWave("lftW"));
        files.Set("done.wav", Testing::TinyWave("donW"));
        files.Set("load.e1", Testing::TinyWave("lodE"));
        const TextNode node(SharedText(), ParseTextString(Sounds, SharedText("sounds.yaml"), true));
        tables.Notifications = std::make_shared<SoundSetTables::Table>(SoundSetTables::LoadTable(node));
        // Left empty, so a sound that is played can come only from the Notifications table.
        tables.Speech = std::make_shared<SoundSetTables::Table>();
        // The output itself moves into the installed player, so the fixture keeps the shared state
        // behind it and reads the played sounds from there.
        SoundPlayer::Install(std::make_unique<SoundPlayer>(std::make_unique<RecordingSoundOutput>(output), settings))
            .AttachContent(loaders, files);
        config = std::make_shared<WorldEventNoticesConfig>();
        config->FirstText = "The battle begins.";
        world.commands.replay = replay;
        world.commands.catchUpTarget = catchUpTarget;
        world.rules.sounds = &tables;
        world.rules.viewerFaction = std::move(faction);
        world.rules.commands = &world.commands;
        world.rules.worldRuleConfigs = {config};
        world.rules.Start();
        notices = &world.rules.World().WorldEntity()->Get<WorldEventNotices>();
        // Cleared after Start, so the lines counted later come from the events the test raises
        // itself.
        NotificationLog::Reset();
    }
    // Runs before the members are destroyed, so the player is uninstalled while the settings,
    // loaders and files it was given still exist.
    ~NoticeWorld() {
        SoundPlayer::Uninstall();
        NotificationLog::Reset();
    }
    // The tags of the files played so far.
    std::vector<std::string> Played() const {
        std::vector<std::string> tags;
        for (const auto& sound : output->Played) {
            // A source of another type is recorded as "?", which fails the comparison in the test
            // instead of dereferencing null.
            auto* source = dynamic_cast<RecordedSource*>(sound->Source.get());
            tags.push_back(source == nullptr ? "?" : std::string(source->Data.begin(), source->Data.end()));
        }
        return tags;
    }
    SimulationWorld& World() { return world.rules.World(); }

    SoundSettings settings;
    std::shared_ptr<RecordingSoundOutput::Shared> output = std::make_shared<RecordingSoundOutput::Shared>();
    std::vector<std::unique_ptr<Object>> loaders;
    ::Veltor::Testing::MemoryFileSystem files;
    SoundSetTables tables;
    std::shared_ptr<WorldEventNoticesConfig> config;
    // Commands come before rules so that they outlive the world using them. The whole struct
    // follows the tables for the same reason, as rules holds their address.
    struct Inner {
        Testing::TestCommands commands;
        Testing::RulesWorld rules;
    } world;
    WorldEventNotices* notices = nullptr;
};

TEST(WorldEventNotices, EachEventPlaysItsNoticeInTheViewersVariant) {
    struct Case {
        const char* name;
        bool replay;
        int32_t catchUpTarget;
        const char* faction;
        std::vector<std::string> played;
        std::size_t lines;
    };
    // The played tags are in the order of the calls: loaded, left, over. With a target of 40 the
    // frame, 10, is still behind, so the first notice and its text line are dropped while the
    // later two play. For "east" only "load.e1" exists, so the other two events are silent, with
    // no fallback to the .wav files.
    const Case cases[] = {
        {"a match", false, 0, "", {"lodW", "lftW", "donW"}, 1},
        // The faction's variant of a notice without that file plays nothing.
        {"the viewer's faction picks the variant", false, 0, "east", {"lodE"}, 1},
        {"catching up keeps the first quiet", false, 40, "", {"lftW", "donW"}, 0},
        // A replay has no viewing participant: no faction, and only the first.
        {"a replay", true, 0, "east", {"lodW"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoticeWorld w(c.replay, c.catchUpTarget, c.faction);
        // A replay is expected to have no viewing participant, and the other cases must have one.
        EXPECT_EQ(w.World().ViewingParticipant() == nullptr, c.replay);
        w.notices->WorldLoaded(w.World());
        // The last participant in the list is the one that leaves.
        w.notices->ParticipantLeft(*w.World().WorldEntity(), *w.World().Participants().back());
        w.notices->GameOver(w.World());
        EXPECT_EQ(w.Played(), c.played);
        // ASSERT, because front() below must not be called on an empty log. A wrong count
        // therefore ends the whole test, including the cases still to come.
        ASSERT_EQ(NotificationLog::Messages().size(), c.lines);
        if (c.lines > 0) {
            EXPECT_EQ(NotificationLog::Messages().front().Text(), "The battle begins.");
        }
    }
}

} // namespace WorldEventNoticesTests
} // namespace Veltor::Common
