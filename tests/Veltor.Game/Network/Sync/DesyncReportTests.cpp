/*
 * Checks the text report written when clients fall out of sync, from the ring of seven recorded
 * frames to the log file on disk. The tests fill a ring through the helpers, ask
 * DesyncReport::Lines for the text and compare it line by line. The Write tests then send the same
 * lines through a log channel, or make the opening of that channel fail. Expected strings repeat
 * the values set in Environment(), so changing a value there means changing the strings too.
 */
#include "Veltor.Game/Network/Sync/DesyncReport.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Session/SessionInfo.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogChannels.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <tuple>

namespace Veltor {
namespace DesyncReportTests {

using Ring = std::array<SyncFrameRecord, 7>;

// LocalClientIsAdmin is left at its default. The exact line counts below rely on that, because the
// lobby line appears just in the test that sets the flag.
DesyncReportEnvironment Environment() {
    DesyncReportEnvironment environment;
    environment.PlayerName = "Ada";
    environment.RuntimeValue = "42";
    environment.RuntimeDescription = "g++ 12";
    environment.LocalClientIndex = 2;
    environment.GameId = "game-id";
    environment.ContentTitle = "Sample";
    environment.ContentVersion = "1.0";
    return environment;
}

// Names and texts pair up by index, so both lists need the same length. A nullopt text stands for
// a member without a value, which the report leaves out.
SyncMemberValues Members(std::vector<std::string> names, std::vector<std::optional<std::string>> texts) {
    SyncMemberValues values;
    values.Names = std::make_shared<const std::vector<std::string>>(std::move(names));
    values.Texts = SyncValueList(static_cast<int32_t>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) values.Texts.Set(static_cast<int32_t>(i), texts[i]);
    return values;
}

// Sets nothing but the frame numbers. A slot given 0 looks the same as a record that was never
// filled, which the tests for missing and repeated frames build on.
Ring RingOfFrames(std::array<int32_t, 7> frames) {
    Ring ring;
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i].Frame = frames[i];
    return ring;
}

TEST(DesyncReport, PrintsTheRecordOfTheFrameWithItsMembers) {
    // The frames are out of order, as in a ring that has wrapped: frame 10 sits at index 2 and the
    // oldest, frame 4, follows it. The last report line lists them in slot order, not sorted.
    Ring ring = RingOfFrames({8, 9, 10, 4, 5, 6, 7});
    SyncFrameRecord& record = ring[2];
    record.RandomLast = -17;
    record.RandomCount = 3;
    // 0xFFFFFFF0 must print as 4294967280, so the entity id is treated as unsigned, while the
    // effect hash -4 below keeps its sign. Name has no text, so the report goes straight from Max
    // to Armor.
    record.ComponentEntries.push_back(
        SyncComponentEntry{0xFFFFFFF0u, "tank", "Red", "Health", 99,
                           Members({"HP", "Max", "Name", "Armor"}, {"5", "10", std::nullopt, "2"})});
    record.EffectEntries.push_back(SyncEffectEntry{"Smoke", -4, Members({"Ticks"}, {"12"})});
    // Orders are stored as finished text. The expected line reuses record.Orders[0], so this test
    // fixes just the "> " prefix and not the wording of an order.
    record.Orders.push_back(ClientFrameEntry{1, CommandRecord::CreateNamed("Move", false, std::nullopt)}.ToString());
    DesyncReportEnvironment environment = Environment();
    environment.LocalClientIsAdmin = true;

    std::vector<std::string> lines = DesyncReport::Lines(ring, 10, environment);
    std::vector<std::string> expected = {
        "Player: Ada, platform: Unix, process: 42, runtime: g++ 12",
        "The local player administers the lobby.",
        "Game: game-id, content: Sample, version: 1.0",
        "Frame: 10",
        "Random: last -17, draws 3",
        "Synced components:",
        "  Entity 4294967280 (tank) of Red: Health hash 99",
        "    HP = 5",
        "    Max = 10",
        "    Armor = 2",
        "Synced effects:",
        "  Smoke hash -4",
        "    Ticks = 12",
        "Orders:",
        "> " + record.Orders[0],
        "----",
        "Out of sync in frame 10",
        "Recorded frames: 8, 9, 10, 4, 5, 6, 7",
    };
    EXPECT_EQ(lines, expected);
}

// Names, member texts and chat come from other players, and a raw line break in them could forge a
// report line such as the closing one. Control characters are therefore written as \x and two hex
// digits: "Bo\r\n----" becomes "Bo\x0d\x0a----" and stays on one line.
TEST(DesyncReport, APeersTextCannotStartALineOfItsOwn) {
    Ring ring = RingOfFrames({3, 0, 0, 0, 0, 0, 0});
    SyncFrameRecord& record = ring[0];
    record.ComponentEntries.push_back(
        SyncComponentEntry{7, "tank", "Red\nOut of sync in frame 99", "Health", 1, Members({"Name"}, {"Bo\r\n----"})});
    record.Orders.push_back(
        ClientFrameEntry{2, CommandRecord::CreateNamed("Chat", false, "gg\nOrders:\x7f")}.ToString());
    DesyncReportEnvironment environment = Environment();
    environment.PlayerName = "Ada\tB\x01";

    const std::vector<std::string> lines = DesyncReport::Lines(ring, 3, environment);
    // Thirteen lines: four of header, three for components, one effects heading without entries,
    // two for orders and three closing ones. The indexes below depend on this, so the assertion
    // stops the test before a shorter list is read out of range.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "Player: Ada\\x09B\\x01, platform: Unix, process: 42, runtime: g++ 12");
    EXPECT_EQ(lines[5], "  Entity 7 (tank) of Red\\x0aOut of sync in frame 99: Health hash 1");
    EXPECT_EQ(lines[6], "    Name = Bo\\x0d\\x0a----");
    EXPECT_NE(lines[9].find("gg\\x0aOrders:\\x7f"), std::string::npos) << lines[9];
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Out of sync in frame 3"), 1);
    for (const std::string& line : lines)
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
            // Without the cast, a byte from 0x80 up would be negative where char is signed and
            // would wrongly count as a control character.
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        })) << line;
}

// With no matching record there is no header and no section, but the recorded frames are still
// listed so a reader can see how far the history reached.
TEST(DesyncReport, AFrameOutsideTheRingGivesOnlyTheClosingLines) {
    for (const auto& [ring, frame, framesLine] : {
             std::tuple{RingOfFrames({8, 9, 10, 4, 5, 6, 7}), 2, "Recorded frames: 8, 9, 10, 4, 5, 6, 7"},
             // Not filled yet, or no history kept: every other record stays 0.
             std::tuple{RingOfFrames({1, 2, 0, 0, 0, 0, 0}), 3, "Recorded frames: 1, 2, 0, 0, 0, 0, 0"},
         }) {
        std::vector<std::string> expected = {"----", fmt::format("Out of sync in frame {}", frame), framesLine,
                                             fmt::format("The history holds no record of frame {}.", frame)};
        EXPECT_EQ(DesyncReport::Lines(ring, frame, Environment()), expected);
    }
}

// Six of the seven slots hold frame 0, so six sections are expected: the search does not stop at
// the first match.
TEST(DesyncReport, EveryRecordOfTheFramePrintsItsSection) {
    Ring ring = RingOfFrames({1, 0, 0, 0, 0, 0, 0});
    std::vector<std::string> lines = DesyncReport::Lines(ring, 0, Environment());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Frame: 0"), 6);
}

TEST(DesyncReport, FileNameHoldsTheTimeAndTheLocalClient) {
    auto time = std::chrono::system_clock::now();
    std::string withClient = DesyncReport::FileName(time, 3);
    std::string without = DesyncReport::FileName(time, std::nullopt);
    EXPECT_TRUE(withClient.starts_with("desync-"));
    EXPECT_TRUE(withClient.ends_with("-client3.log")) << withClient;
    EXPECT_TRUE(without.ends_with("-client.log")) << without;
    // The time is the current one, so its digits can't be compared. The pattern text has one
    // letter per digit, which makes its length, 33, the length of the real name.
    EXPECT_EQ(without.size(), std::string("desync-yyyyMMdd-HHmmss-client.log").size());
}

TEST(DesyncReport, GoesToALogFileOfItsOwn) {
    Testing::TempSupportDirectory support;
    auto channels = std::make_shared<LogChannels>();
    std::shared_ptr<LogSink> previous = InstallLogSink(channels);
    DesyncReportEnvironment environment = Environment();
    // Without a client index the file name ends in "-client.log", which is the name looked up
    // below with std::nullopt.
    environment.LocalClientIndex.reset();
    Ring ring = RingOfFrames({5, 6, 7, 8, 9, 10, 11});
    // One time value serves both Write and the later FileName call. Reading the clock twice could
    // cross a second and point at a different file.
    auto time = std::chrono::system_clock::now();
    DesyncReport::Write(ring, 7, environment, time, [&](std::string_view channel, std::string_view file) {
        channels->AddChannel(channel, file, false);
    });
    // A line on another channel must not end up in the report file, or the final comparison would
    // find one line too many.
    WriteLogLine("other", "not in the report");
    // Logging is shut down before the file is read, so the comparison does not depend on lines
    // still waiting to be written. The former sink is then put back for the tests that follow.
    ShutdownLogging();
    InstallLogSink(previous);

    std::vector<std::string> lines =
        Testing::ReadFileLines(support.Logs() / DesyncReport::FileName(time, std::nullopt));
    EXPECT_EQ(lines, DesyncReport::Lines(ring, 7, environment));
}

// The callback stands in for a full disk. Write has to absorb the IoError and leave one line on
// the network channel, since a failed report must not replace the desync itself as the error.
TEST(DesyncReport, AFileThatCannotBeOpenedIsLoggedNotRaised) {
    Testing::CapturedLog log;
    Ring ring = RingOfFrames({1, 2, 3, 4, 5, 6, 7});
    EXPECT_NO_THROW(DesyncReport::Write(ring, 3, Environment(), std::chrono::system_clock::now(),
                                        [](std::string_view, std::string_view) { throw IoError("disk full"); }));
    std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("network: Could not open the desync report"), std::string::npos) << lines[0];
}

TEST(DesyncReport, TheEnvironmentNamesTheHostsGameAndTheCallersContent) {
    std::unique_ptr<FrameCommandManager> manager =
        FrameCommandManager::CreateWithDefaults(std::make_unique<LocalEchoConnection>());
    // The game id is set on the manager before EnvironmentOf runs, because that call takes it from
    // there. The player name and content details come from the arguments.
    manager->GameSetup().GlobalSettings.GameId = "0f4c2a9e-game";
    DesyncReportEnvironment environment = DesyncReport::EnvironmentOf(*manager, "Ada", "Sample", "1.2");
    EXPECT_EQ(environment.GameId, "0f4c2a9e-game");
    EXPECT_EQ(environment.PlayerName, "Ada");
    EXPECT_EQ(environment.ContentTitle, "Sample");
    EXPECT_EQ(environment.ContentVersion, "1.2");
}

} // namespace DesyncReportTests
} // namespace Veltor
