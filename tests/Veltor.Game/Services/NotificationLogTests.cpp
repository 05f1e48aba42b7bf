/*
 * Checks the static notification log: what kind, sender and text each way of adding gives a
 * message, which messages are dropped, and what listeners and Reset see. Keys are looked up in a
 * small in-memory language file, and kinds 5 and 6 depend on a mask in the user settings. Log,
 * settings and localization are shared by the whole process, so the fixture sets them up for each
 * test and resets the log and the settings afterwards.
 */
#include "Veltor.Game/Services/NotificationLog.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace NotificationLogTests {

class NotificationLogTest : public ::testing::Test {
protected:
    NotificationLogTest() {
        // Settings left by an earlier test are cleared before new ones are made. The support
        // directory is a member and therefore already in place when this body runs.
        ResetSettingsForTesting();
        settings_ = &InitializeSettings(LaunchArguments());
        const std::vector<std::string> manifest = {"log.ftl"};
        Localization::Shared().Initialize("en", manifest, files_);
        // Comes last, so each test begins with an empty list whatever the setup has logged.
        NotificationLog::Reset();
    }
    ~NotificationLogTest() override {
        NotificationLog::Reset();
        ResetSettingsForTesting();
    }

    // Flattens each message to "kind sender: text", so one comparison covers three fields and the
    // order. Client index and colours are left out and need checks of their own.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const NotificationMessage& m : NotificationLog::Messages())
            texts.push_back(std::to_string(m.Kind()) + " " + m.Sender() + ": " + m.Text());
        return texts;
    }

    Testing::TempSupportDirectory support_;
    Testing::MemoryFileSystem files_{{"log.ftl", "joined = { $name } joined\n"
                                                 "saved = Game saved\n"
                                                 "low-power = Low power\n"}};
    // Points at the shared settings object, so it is of use only until the next
    // ResetSettingsForTesting.
    UserSettings* settings_ = nullptr;
};

TEST_F(NotificationLogTest, EachAddFillsItsKindSenderAndText) {
    NotificationLog::AddLine("joined", {"name", "Ada"});
    NotificationLog::AddLineFrom("Server", "Welcome");
    NotificationLog::AddFormattedLine("{} of {}", 3, 4);
    NotificationLog::AddKind1Message("saved");
    // This key is not in the language file, and the key itself then becomes the text.
    NotificationLog::AddKind2Message("missing-key");
    NotificationLog::AddClientMessage(2, "Bob", "hi", ArgbColor(0xFF0000FFu), ArgbColor(0xFFFFFFFFu));
    NotificationLog::AddSenderMessage("Mission", "Go north", ArgbColor(0xFF00FF00u));
    NotificationLog::AddKind5Message("low-power");
    NotificationLog::AddLocalFeedback(nullptr, "saved");

    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "0 System: Ada joined",
                           "0 Server: Welcome",
                           "0 Engine: 3 of 4",
                           "1 System: Game saved",
                           "2 System: missing-key",
                           "3 Bob: hi",
                           "4 Mission: Go north",
                           "5 System: Low power",
                           "6 System: Game saved",
                       }));
    const auto& messages = NotificationLog::Messages();
    // -1 stands for a message that belongs to no client; the client message below keeps the 2 it
    // was given.
    EXPECT_EQ(messages[0].ClientIndex(), -1);
    EXPECT_FALSE(messages[0].SenderColour().has_value());
    EXPECT_EQ(messages[5].ClientIndex(), 2);
    EXPECT_EQ(messages[5].SenderColour(), ArgbColor(0xFF0000FFu));
    EXPECT_EQ(messages[5].TextColour(), ArgbColor(0xFFFFFFFFu));
    EXPECT_EQ(messages[6].SenderColour(), ArgbColor(0xFF00FF00u));
    EXPECT_FALSE(messages[6].TextColour().has_value());
    // Two placeholders with one argument fail before anything is added, so the count stays at
    // nine.
    EXPECT_THROW(NotificationLog::AddFormattedLine("{} {}", 1), FormatError);
    EXPECT_EQ(messages.size(), 9u);
}

TEST_F(NotificationLogTest, KindsFiveAndSixFollowTheirSettingsBitsAtEveryMessage) {
    struct Case {
        int32_t mask;
        bool kind5;
        bool kind6;
    };
    // Bit 0 of the mask lets kind 5 through and bit 1 kind 6. With mask 2, kind 5 is dropped and
    // kind 6 kept, which makes 5 + 0 + 1 = 6 messages, the first of kind 6.
    for (Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
        NotificationLog::Reset();
        // Written straight into the live settings after startup, so the log has to look at the
        // mask for each message and may not keep a copy.
        settings_->Game.NotificationMask = c.mask;
        NotificationLog::AddKind5Message("low-power");
        NotificationLog::AddLocalFeedback(nullptr, "saved");
        // Kinds 0 to 4 pass with any of the masks and give the fixed five in the expected count.
        for (int32_t kind : {0, 1, 2, 3, 4}) NotificationLog::AddMessage(kind, -1, "s", "t", {}, {});
        const auto& messages = NotificationLog::Messages();
        ASSERT_EQ(messages.size(), 5u + c.kind5 + c.kind6) << c.mask;
        EXPECT_EQ(messages[0].Kind() == 5, c.kind5) << c.mask;
        EXPECT_EQ(NotificationLog::ShouldShow(5), c.kind5);
        EXPECT_EQ(NotificationLog::ShouldShow(6), c.kind6);
        EXPECT_TRUE(NotificationLog::ShouldShow(0));
    }
}

TEST_F(NotificationLogTest, LocalFeedbackOnlyForTheLocalParticipantAndAKey) {
    SimulationWorld world;
    std::vector<std::unique_ptr<ParticipantObject>> participants;
    participants.push_back(std::make_unique<ParticipantObject>(world, ParticipantSetup{}));
    participants.push_back(std::make_unique<ParticipantObject>(world, ParticipantSetup{}));
    // These references stay valid when the vector is moved into the world below, because moving a
    // unique_ptr leaves its object where it is.
    ParticipantObject& local = *participants[0];
    ParticipantObject& other = *participants[1];
    world.SetParticipants(std::move(participants), &local);

    NotificationLog::AddLocalFeedback(&other, "saved");
    NotificationLog::AddLocalFeedback(&local, "");
    // A null participant counts as local, as the first test shows, but an empty key still drops
    // the message.
    NotificationLog::AddLocalFeedback(nullptr, "");
    EXPECT_TRUE(NotificationLog::Messages().empty());
    NotificationLog::AddLocalFeedback(&local, "saved");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"6 System: Game saved"}));
}

TEST_F(NotificationLogTest, ResetEmptiesTheListAndMovesTheStartTimeToNow) {
    std::vector<std::string> heard;
    // Notes the text together with the list's size at the moment of the call, which tells whether
    // the message was already in the list.
    EventHandlerId id = NotificationLog::MessageAdded().Add([&](const NotificationMessage& m) {
        heard.push_back(m.Text() + "/" + std::to_string(NotificationLog::Messages().size()));
    });
    NotificationLog::AddLineFrom("a", "one");
    NotificationLog::AddLineFrom("a", "two");
    // The event is static while the handler refers to a local vector, so it must be removed before
    // this test ends.
    NotificationLog::MessageAdded().Remove(id);
    // The handler ran after each message joined the list.
    EXPECT_EQ(heard, (std::vector<std::string>{"one/1", "two/2"}));

    NotificationLog::SetStartTime(-5);
    EXPECT_EQ(NotificationLog::StartTime(), -5);
    // The two clock readings enclose the reset, so the new start time can be checked without
    // knowing its exact value.
    const int64_t before = MillisecondClock::Steady().NowMilliseconds();
    NotificationLog::Reset();
    const int64_t after = MillisecondClock::Steady().NowMilliseconds();
    EXPECT_TRUE(NotificationLog::Messages().empty());
    EXPECT_GE(NotificationLog::StartTime(), before);
    EXPECT_LE(NotificationLog::StartTime(), after);
}

} // namespace NotificationLogTests
} // namespace Veltor
