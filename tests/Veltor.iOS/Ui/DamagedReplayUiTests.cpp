// Replay files damaged the way disks, crashes and hand edits damage them:
// the replay browser names each with what can be read of it, a damaged
// one's error shows in a dialog and the program stays, and a crashed run's
// recording (without its information block) plays to its end.

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/UI/Browsers/EngineReplayBrowserServices.h"

#include "DamagedFiles.h"
#include "TestSupport/Process/ProgramProcess.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace Veltor::Testing {
namespace DamagedReplayUiTests {

namespace fs = std::filesystem;
using namespace WindowChecks;
using namespace DamagedFiles;

int32_t Int32At(const Bytes& bytes, std::size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return static_cast<int32_t>(value);
}

// Where a replay's information block starts (its records end there).
std::size_t BlockStart(const Bytes& replay) {
    const auto size = static_cast<std::size_t>(Int32At(replay, replay.size() - 8));
    return replay.size() - size - 16;
}

// The offset of the first record at or after the byte.
std::size_t RecordAtOrAfter(const Bytes& replay, std::size_t byte) {
    std::size_t at = 0;
    while (at < byte) at += 8 + static_cast<std::size_t>(Int32At(replay, at + 4));
    return at;
}

std::vector<std::string> Environment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    return environment;
}

// `make bot-match` on the program's copy of the sample content: a short
// match of two bots recorded to the file ("local"), or the file's headless
// playback ("replay"); its final hash.
std::optional<uint32_t> BotMatch(const std::string& mode, const fs::path& content, const fs::path& replay,
                                 const fs::path& scratch) {
    std::vector<std::string> arguments = {VELTOR_PROGRAM, "BotMatch=" + mode, "Content=" + content.string(),
                                          "Replay=" + replay.string(), mode == "local" ? "Ticks=150" : "Ticks=30000"};
    if (mode == "local") arguments.emplace_back("Overwrite=on");
    const ProgramRun run = RunProgramIn(arguments, Environment(), scratch, std::chrono::seconds(120));
    std::smatch found;
    const std::string output = run.Output + run.Errors;
    if (run.Status != 0 || !std::regex_search(output, found, std::regex("final hash: ([0-9a-f]{8})"))) {
        ADD_FAILURE() << "the bot match did not run: " << output;
        return std::nullopt;
    }
    return static_cast<uint32_t>(std::stoul(found[1].str(), nullptr, 16));
}

std::optional<fs::path> ReplayFolder(UiDriver& ui) {
    std::optional<fs::path> folder;
    ui.OnGameThread([&folder] {
        if (ContentContext* content = ApplicationCore::Content())
            folder = Common::EngineReplayBrowserServices(*content).ReplayFolder();
    });
    return folder;
}

// The shown rows of the replay list.
std::vector<UiDriver::Widget> ReplayRows(UiDriver& ui) {
    std::vector<UiDriver::Widget> rows;
    const UiDriver::Widget tree = ui.Tree();
    if (const UiDriver::Widget* list = tree.Find("REPLAY_LIST"))
        for (const UiDriver::Widget& child : list->Children)
            if (child.Shown && child.Find("TITLE") != nullptr) rows.push_back(child);
    return rows;
}

struct Watching {
    bool Replay = false;
    bool Ended = false;
    std::optional<uint32_t> Hash;
};

Watching WatchedReplay(UiDriver& ui) {
    Watching watching;
    ui.OnGameThread([&watching] {
        FrameCommandManager* manager = CurrentFrameCommandManager();
        if (manager == nullptr) return;
        const auto* replay = dynamic_cast<const ReplayConnection*>(&manager->Connection());
        if (replay == nullptr) return;
        watching.Replay = true;
        watching.Ended = replay->Chunks().empty();
        if (manager->World() != nullptr) watching.Hash = static_cast<uint32_t>(manager->World()->SyncHash());
    });
    return watching;
}

// Flipped bytes, a copy cut short, random bytes and a crashed run's
// recording without its information block: each is listed and named, a
// damaged one's watch shows its error and the program stays, and the
// crashed run's recording plays to its end, where the whole one's playback ends.
TEST(DamagedReplayUiTest, EachDamagedRecordingIsNamedAndTheCrashedRunsOnePlaysToItsEnd) {
    const UiDriver::Options options = ForThisTest();
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    const std::optional<fs::path> folder = ReplayFolder(ui);
    ASSERT_TRUE(folder.has_value());
    const fs::path& output = options.OutputFolder;
    const fs::path recorded = output / "recorded.vreplay";
    const fs::path content = output / "bundle" / "sample";
    ASSERT_TRUE(BotMatch("local", content, recorded, output).has_value());
    // Where the whole recording's playback ends.
    const std::optional<uint32_t> finalHash = BotMatch("replay", content, recorded, output);
    ASSERT_TRUE(finalHash.has_value());
    const Bytes whole = ReadBytes(recorded);
    const std::size_t records = BlockStart(whole);
    ASSERT_GT(records, 1000u);
    fs::create_directories(*folder);

    struct Case {
        std::string File;
        Bytes Content;
        std::string Row;
        // A piece of the state line of the details.
        std::string State;
        bool Damaged;
        // A piece of what a damaged one's dialog says besides its name.
        std::string Said;
    };
    Bytes flipped = whole;
    for (std::size_t at = RecordAtOrAfter(whole, records / 2), end = at + 64; at < end; ++at) flipped[at] ^= 0xFF;
    Bytes random(4096);
    std::mt19937 generator(339);
    for (uint8_t& byte : random) byte = static_cast<uint8_t>(generator());
    const std::vector<Case> cases = {
        {"flipped.vreplay", flipped, "flipped.vreplay (damaged)", "Damaged", true, "offset"},
        {"truncated.vreplay", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(records * 3 / 5)),
         "truncated.vreplay (incomplete)", "Incomplete", false, ""},
        {"random.vreplay", random, "random.vreplay (damaged)", "Damaged", true, "cannot be played"},
        {"crashed.vreplay", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(records)),
         "crashed.vreplay (incomplete)", "Incomplete", false, ""},
    };
    for (const Case& c : cases) WriteBytes(*folder / c.File, c.Content);

    ASSERT_TRUE(ui.Click("REPLAYS_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("REPLAYBROWSER_PANEL"));
    std::vector<UiDriver::Widget> rows;
    for (int32_t frame = 0; frame < 300 && rows.size() < cases.size(); frame += 5) {
        ui.Frames(5);
        rows = ReplayRows(ui);
    }
    ASSERT_EQ(rows.size(), cases.size());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const UiDriver::Widget& r) { return TextOf(r, "TITLE") == c.Row; });
        ASSERT_NE(row, rows.end()) << "no row names " << c.Row;
        ui.ClickAt({row->Bounds.X + row->Bounds.Width / 2, row->Bounds.Y + row->Bounds.Height / 2});
        ui.Frames(3);
        const UiDriver::Widget window = *ui.Tree().Find("REPLAYBROWSER_PANEL");
        EXPECT_NE(TextOf(window, "REPLAY_STATE").find(c.State), std::string::npos) << TextOf(window, "REPLAY_STATE");
        if (!c.Damaged) continue;
        ASSERT_TRUE(ui.Click("WATCH_BUTTON"));
        const std::optional<UiDriver::Widget> dialog = ui.WaitForWidget("TWOBUTTON_PROMPT");
        ASSERT_TRUE(dialog.has_value());
        const std::string said = ShownTexts(*dialog);
        EXPECT_NE(said.find(c.File), std::string::npos) << said;
        EXPECT_NE(said.find(c.Said), std::string::npos) << said;
        ui.SaveFrame("dialog-" + c.File);
        ASSERT_TRUE(ui.Click("CANCEL_BUTTON"));
        ui.Frames(3);
        EXPECT_TRUE(ui.Running());
        EXPECT_FALSE(WatchedReplay(ui).Replay);
    }

    // The crashed run's recording was selected last.
    ASSERT_TRUE(ui.Click("WATCH_BUTTON"));
    Watching watching;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline && ui.Running()) {
        watching = WatchedReplay(ui);
        if (watching.Replay && watching.Ended && watching.Hash) break;
        ui.Frames(5);
    }
    ASSERT_TRUE(ui.Running());
    ASSERT_TRUE(watching.Replay) << "the recording was not started";
    ASSERT_TRUE(watching.Ended) << "the recording did not play to its end";
    ui.Frames(20);
    EXPECT_EQ(WatchedReplay(ui).Hash, finalHash);
}

} // namespace DamagedReplayUiTests
} // namespace Veltor::Testing
