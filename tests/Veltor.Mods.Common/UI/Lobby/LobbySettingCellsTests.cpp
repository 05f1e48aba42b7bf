// The setting cells of a lobby slot row, headless over a row built in
// code: locks and readiness, captions, the spawn choices, the faction
// label, the ready box and the map status labels.

#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "LobbyPanelFixture.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LobbySettingCellsTests {

using LobbyTesting::LobbyChild;
using LobbyTesting::LobbyMapEntry;
using LobbyTesting::LobbyPanelTest;
using H = LobbyHelpers;

// Each test gets a fresh row parented to the fixture's panel, with the child ids the LobbyHelpers
// setup calls look up. A test binds the cells it needs once, then changes session state and reads
// the cells' delegates again. A new value must therefore show without a second setup call.
class LobbySettingCellsTest : public LobbyPanelTest {
protected:
    // The base SetUp goes first because lobby and panel, used below, come from it.
    void SetUp() override {
        LobbyPanelTest::SetUp();
        // Tests hold client references across later Player calls. The reserve keeps those
        // references valid, since growth past the capacity would move the elements. Raise it if a
        // test needs more than 16 clients.
        lobby.Session().Clients.reserve(16);
        slot.Key = "Multi0";
        lobby.Session().Slots.Add(slot.Key, slot);
        factions.Add("north", MapFaction{"north", true});
        row = std::make_shared<WidgetNode>();
        row->Bounds = IntRect(0, 0, 600, 20);
        // Each setting has a button and a label in the same place. Setup decides which one of the
        // pair is shown.
        for (auto [button, label] :
             {std::pair{H::TeamButtonId, H::TeamLabelId}, std::pair{H::HandicapButtonId, H::HandicapLabelId},
              std::pair{H::SpawnButtonId, H::SpawnLabelId}}) {
            LobbyChild<ChoiceButtonControl>(*row, button, {0, 0, 60, 20});
            LobbyChild<TextLabelControl>(*row, label, {0, 0, 60, 20});
        }
        // The name and flag are children of the faction button, not of the row. Looking them up
        // from the row still works because the search goes down through descendants.
        auto faction = LobbyChild<ChoiceButtonControl>(*row, H::FactionButtonId, {0, 0, 200, 20});
        LobbyChild<TextLabelControl>(*faction, H::FactionNameId, {20, 0, 180, 20});
        LobbyChild<PictureControl>(*faction, H::FactionFlagId, {0, 0, 20, 20});
        auto colour = LobbyChild<ChoiceButtonControl>(*row, H::ColourButtonId, {0, 0, 40, 20});
        LobbyChild<ColourBlockControl>(*colour, H::ColourBlockId, {2, 2, 20, 16});
        LobbyChild<ToggleBoxControl>(*row, H::ReadyCheckboxId, {0, 0, 20, 20});
        LobbyChild<PictureControl>(*row, H::ReadyIndicatorId, {0, 0, 20, 20});
        LobbyChild<TextLabelControl>(*row, H::MapStatusTextId, {0, 0, 40, 20});
        LobbyChild<TextLabelControl>(*row, H::MapStatusDetailId, {0, 0, 40, 20});
        panel->AddChild(row);
    }
    // Fetches the client from the session anew. It needs an earlier Player call, because indexing
    // an empty list is undefined.
    SessionClient& Me() { return lobby.Session().Clients[0]; }
    // Prefers the IsVisible delegate and falls back to the plain Visible flag when none is set. It
    // looks at the child alone, so a hidden parent does not count.
    bool Shown(std::string_view id) {
        WidgetNode& child = row->GetByIdOrFail(id);
        return child.IsVisible ? child.IsVisible() : child.Visible;
    }
    template <class T = ChoiceButtonControl>
    T& Cell(std::string_view id) {
        return row->GetByIdOrFail<T>(id);
    }

    SessionSlot slot;
    OrderedMap<std::string, MapFaction> factions;
    std::shared_ptr<WidgetNode> row;
    // The numbers are x,y pairs, so this map has four spawn points: 2,2 then 4,2 then 6,4 then
    // 8,4. The spawn tests number them 1 to 4.
    LobbyMapEntry map{"duel", 0, "2,2,4,2,6,4,8,4"};
};

TEST_F(LobbySettingCellsTest, ButtonsFollowTheLocksAndTheViewersReadiness) {
    SessionClient& me = Player(1, "me", "Multi0");
    me.IsAdmin = true;
    H::SetupTeamButton(*row, slot, me, lobby.manager, &map);
    H::SetupHandicapButton(*row, slot, me, lobby.manager);
    H::SetupSpawnButton(*row, slot, me, lobby.manager, &map);
    H::SetupFactionButton(*row, slot, me, lobby.manager, factions);
    for (std::string_view id : {H::TeamButtonId, H::HandicapButtonId, H::SpawnButtonId, H::FactionButtonId}) {
        EXPECT_TRUE(Shown(id)) << id;
        EXPECT_FALSE(Cell(id).IsDisabled()) << id;
    }
    EXPECT_FALSE(Shown(H::TeamLabelId)) << "the button hides the label";

    // The locks are set on the slot the session holds, not on the member passed to setup. The
    // buttons must look the slot up by key to notice them.
    SessionSlot& locked = *lobby.Session().Slots.Find("Multi0");
    locked.LockTeam = true;
    locked.LockSpawn = true;
    EXPECT_TRUE(Cell(H::TeamButtonId).IsDisabled()) << "a lock holds for the admin too";
    EXPECT_TRUE(Cell(H::SpawnButtonId).IsDisabled());
    EXPECT_FALSE(Cell(H::HandicapButtonId).IsDisabled());
    // The locks are cleared first, so that readiness is the one thing left to disable the team and
    // spawn buttons.
    locked.LockTeam = locked.LockSpawn = false;
    Me().State = ClientState::Ready;
    for (std::string_view id : {H::TeamButtonId, H::HandicapButtonId, H::SpawnButtonId, H::FactionButtonId})
        EXPECT_TRUE(Cell(id).IsDisabled()) << id;
}

TEST_F(LobbySettingCellsTest, CaptionsShowTheCurrentValues) {
    SessionClient& other = Player(2, "other", "Multi0");
    H::SetupTeamLabel(*row, other, lobby.manager);
    H::SetupHandicapLabel(*row, other, lobby.manager);
    H::SetupSpawnLabel(*row, other, lobby.manager);
    struct Case {
        int32_t value;
        std::string team;
        std::string handicap;
        std::string spawn;
    };
    // Zero means no team and no spawn, but a handicap of zero is still a percentage. Spawn points
    // count from A, so 1 is A and 4 is D, while 95 lies past the letters and stays a number.
    const Case cases[] = {{0, "-", "0%", "-"}, {1, "1", "1%", "A"}, {4, "4", "4%", "D"}, {95, "95", "95%", "95"}};
    for (const Case& c : cases) {
        other.SlotValueA = other.SlotValueB = other.SlotValueC = c.value;
        EXPECT_EQ(Cell<TextLabelControl>(H::TeamLabelId).TextSource(), c.team);
        EXPECT_EQ(Cell<TextLabelControl>(H::HandicapLabelId).TextSource(), c.handicap);
        EXPECT_EQ(Cell<TextLabelControl>(H::SpawnLabelId).TextSource(), c.spawn);
    }
    // The mirror of the button case: setting up a label hides its button.
    EXPECT_FALSE(Shown(H::TeamButtonId));
    EXPECT_EQ(H::PlayerCountOf(&map), 0) << "details without player definitions";
}

TEST_F(LobbySettingCellsTest, TheSpawnChoicesKeepZeroAndTheClientsOwnPoint) {
    SessionClient& me = Player(1, "me", "Multi0", 2);
    Player(2, "other", "Multi1", 3);
    Player(3, "watcher", std::nullopt, 0);
    // Point 3 is taken by the other player, and 2 stays because it is the client's own. The
    // watcher's 0 blocks nothing, as 0 may be held by several clients at once.
    EXPECT_EQ(H::SpawnChoices(me, lobby.Session(), &map), (std::vector<int32_t>{0, 1, 2, 4}));
    lobby.Session().IntegerSet = {1, 2};
    EXPECT_EQ(H::SpawnChoices(me, lobby.Session(), &map), (std::vector<int32_t>{0, 4}))
        << "a disabled point goes, even the client's own";
    LobbyMapEntry unloaded("gone", 1);
    // Points 1 and 2 are still disabled here, which on the loaded map leaves 0 and 4. Losing 4 as
    // well shows that an unloaded map offers no points.
    EXPECT_EQ(H::SpawnChoices(me, lobby.Session(), &unloaded), std::vector<int32_t>{0});
}

TEST_F(LobbySettingCellsTest, AFactionTheTableLacksShowsItsIdAndIsLoggedOnce) {
    SessionClient& me = Player(1, "me", "Multi0");
    me.ChoiceText = "north";
    H::SetupFactionLabel(*row, me, lobby.manager, factions);
    auto& name = row->GetByIdOrFail<TextLabelControl>(H::FactionNameId);
    EXPECT_EQ(name.TextSource(), "north");
    EXPECT_EQ(row->GetByIdOrFail<PictureControl>(H::FactionFlagId).ImageNameSource(), "north");
    ::Veltor::Testing::CapturedLog log;
    // Logged once per process: each run of the test has an id of its own.
    static int runs = 0;
    // With --gtest_repeat the second run uses from-a-peer-2. Reusing the first id would log
    // nothing and the count below would be 0.
    const std::string unknown = "from-a-peer-" + std::to_string(++runs);
    Me().ChoiceText = unknown;
    EXPECT_EQ(name.TextSource(), unknown);
    // Going to a known faction and back shows that the log remembers ids already reported, not
    // just the last one seen.
    Me().ChoiceText = "north";
    EXPECT_EQ(name.TextSource(), "north");
    Me().ChoiceText = unknown;
    EXPECT_EQ(name.TextSource(), unknown);
    int32_t logged = 0;
    // The comparison adds 1 for each captured line that contains the id.
    for (const std::string& line : log.Lines()) logged += line.find(unknown) != std::string::npos;
    EXPECT_EQ(logged, 1);
}

TEST_F(LobbySettingCellsTest, TheReadyBoxShowsTheRequestAtOnce) {
    SessionClient& me = Player(1, "me", "Multi0");
    H::SetupReadyCheckbox(*row, me, lobby.manager, &map, true, "duel", true);
    auto& box = Cell<ToggleBoxControl>(H::ReadyCheckboxId);
    EXPECT_FALSE(box.IsDisabled());
    EXPECT_FALSE(box.CheckedSource());
    box.Activated();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"state Ready"});
    // The session's state has not changed yet, so the tick comes from the request just sent.
    EXPECT_TRUE(box.CheckedSource()) << "predicted";
    // The host's answer.
    Me().State = ClientState::Ready;
    EXPECT_TRUE(box.CheckedSource());
    box.Activated();
    // Only the newer order is expected, because reading Sent also empties it.
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"state Prepared"});
    EXPECT_FALSE(box.CheckedSource());

    LobbyMapEntry missing("duel", 1);
    // Setup runs again on the same row and replaces the delegates, so the box reference taken
    // earlier stays usable.
    H::SetupReadyCheckbox(*row, Me(), lobby.manager, &missing, true, "duel", true);
    EXPECT_TRUE(box.IsDisabled()) << "the map is not here";
    H::SetupReadyCheckbox(*row, Me(), lobby.manager, &map, false, "duel", true);
    EXPECT_TRUE(box.IsDisabled());

    SessionClient& bot = Player(2, "bot", "Multi1");
    bot.Bot = "easy";
    H::SetupReadyCheckbox(*row, bot, lobby.manager, &map, true, "duel", true);
    EXPECT_TRUE(box.IsDisabled());
    // A new human client starts unticked, as checked above, so this tick comes from the Bot field.
    EXPECT_TRUE(box.CheckedSource());
}

TEST_F(LobbySettingCellsTest, MapStatusLabelsTakeTheReadyWidgetsPlace) {
    SessionClient& other = Player(2, "other", "Multi0");
    other.IdentityText = "duel";
    other.StatusA = static_cast<int32_t>(MapStatusKind::Downloading);
    other.StatusB = 40;
    H::SetupReadyIndicator(*row, other, lobby.manager, "duel", true);
    EXPECT_TRUE(Shown(H::MapStatusTextId));
    EXPECT_FALSE(Shown(H::MapStatusDetailId));
    EXPECT_EQ(Cell<TextLabelControl>(H::MapStatusTextId).TextSource(), "40%");
    other.State = ClientState::Ready;
    // The client is ready now, yet the download percentage keeps the indicator hidden. Once the
    // status turns Available below, the same state brings it out.
    EXPECT_FALSE(Shown(H::ReadyIndicatorId)) << "hidden while the status shows";
    other.StatusA = static_cast<int32_t>(MapStatusKind::Invalid);
    EXPECT_FALSE(Shown(H::MapStatusTextId));
    EXPECT_TRUE(Shown(H::MapStatusDetailId));
    other.StatusA = static_cast<int32_t>(MapStatusKind::Available);
    EXPECT_FALSE(Shown(H::MapStatusDetailId));
    EXPECT_TRUE(Shown(H::ReadyIndicatorId));
    other.State = ClientState::NotReady;
    EXPECT_FALSE(Shown(H::ReadyIndicatorId));

    // The last argument turns map status off, so a download in progress no longer shows its text.
    H::SetupReadyIndicator(*row, other, lobby.manager, "duel", false);
    other.StatusA = static_cast<int32_t>(MapStatusKind::Downloading);
    EXPECT_FALSE(Shown(H::MapStatusTextId)) << "map status not shown";
    H::HideReadyWidgets(*row);
    // The checkbox was never set up in this test, so HideReadyWidgets has to hide it by itself.
    for (std::string_view id : {H::ReadyCheckboxId, H::ReadyIndicatorId, H::MapStatusTextId, H::MapStatusDetailId})
        EXPECT_FALSE(Shown(id)) << id;
}

TEST_F(LobbySettingCellsTest, TheColourBlockShowsTheClientsColour) {
    SessionClient& me = Player(1, "me", "Multi0");
    // The colour is above the int32_t maximum, so the cast stores the same 32 bits as a negative
    // number, here -15720400. The block has to turn it back into the unsigned ARGB value.
    me.AssignedValue = static_cast<int32_t>(0xFF102030u);
    H::SetupColourBlock(Cell(H::ColourButtonId), me, lobby.manager);
    auto& block = row->GetByIdOrFail<ColourBlockControl>(H::ColourBlockId);
    EXPECT_EQ(block.CurrentColour(), ArgbColor(0xFF102030u));
    Me().AssignedValue = static_cast<int32_t>(0xFF405060u);
    EXPECT_EQ(block.CurrentColour(), ArgbColor(0xFF405060u));
}

} // namespace LobbySettingCellsTests
} // namespace Veltor::Common
