/*
 * Opens the lobby's two confirmation windows and its latency tooltip on a fixture without a real
 * lobby, and checks their texts, sizes and the order in which things happen. The confirmation
 * tests pass handlers that note both the choice and how many windows are still open when they run.
 * The tooltip tests build the labels by hand, let the panel fill them in and then trigger the
 * host's draw callback to have the width fitted.
 */
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Mods.Common/UI/Lobby/LatencyTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/RemovePlayerConfirmPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/RemoveSpectatorsConfirmPanel.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "LobbyPanelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LobbyConfirmPanelsTests {

using LobbyTesting::LobbyPanelTest;

class ConfirmPanelTest : public LobbyPanelTest {
protected:
    // Opens a new window for "Ann" whose handlers write to the two lists; it can be called again
    // once the last window has closed.
    void OpenRemovePlayer() {
        WidgetArgs args;
        args.Set(std::string(RemovePlayerConfirmPanel::NameArgument), std::string("Ann"));
        args.Set(std::string(RemovePlayerConfirmPanel::AcceptArgument),
                 RemovePlayerConfirmPanel::AcceptHandler([this](bool ban) {
                     events.push_back(ban ? "accept ban" : "accept");
                     // Counted inside the handler, not after the click. A 0 here means that the
                     // window was taken out before the handler ran.
                     windowsLeft.push_back(dialogs->Children().size());
                 }));
        args.Set(std::string(RemovePlayerConfirmPanel::CancelArgument), RemovePlayerConfirmPanel::CancelHandler([this] {
                     events.push_back("cancel");
                     windowsLeft.push_back(dialogs->Children().size());
                 }));
        root.LoadWidget("REMOVE_PLAYER_PANEL", dialogs.get(), args);
    }

    std::vector<std::string> events;
    // Has one entry for each entry in events, at the same index.
    std::vector<std::size_t> windowsLeft;
};

TEST_F(ConfirmPanelTest, RemovingAPlayerPassesTheBanBoxAndTheWindowGoesFirst) {
    OpenRemovePlayer();
    EXPECT_EQ(InDialog<TextLabelControl>(RemovePlayerConfirmPanel::MessageLabelId).TextSource(), "Remove Ann?");
    auto& ban = InDialog<ToggleBoxControl>(RemovePlayerConfirmPanel::BanCheckBoxId);
    EXPECT_FALSE(ban.CheckedSource());
    InDialog(RemovePlayerConfirmPanel::AcceptButtonId).Activated();

    // A new window starts with the ban box off; the ban choice is not carried over from the last
    // one.
    OpenRemovePlayer();
    auto& again = InDialog<ToggleBoxControl>(RemovePlayerConfirmPanel::BanCheckBoxId);
    again.Activated();
    EXPECT_TRUE(again.CheckedSource());
    // The box has gone on, and these two clicks turn it off and on again, so the accept handler
    // gets true.
    again.Activated();
    again.Activated();
    InDialog(RemovePlayerConfirmPanel::AcceptButtonId).Activated();

    OpenRemovePlayer();
    InDialog(RemovePlayerConfirmPanel::CancelButtonId).Activated();

    EXPECT_EQ(events, (std::vector<std::string>{"accept", "accept ban", "cancel"}));
    EXPECT_EQ(windowsLeft, (std::vector<std::size_t>{0, 0, 0})) << "each handler finds its window gone";
}

TEST_F(ConfirmPanelTest, RemovingSpectatorsClosesBeforeEitherHandler) {
    for (std::string_view button :
         {RemoveSpectatorsConfirmPanel::AcceptButtonId, RemoveSpectatorsConfirmPanel::CancelButtonId}) {
        WidgetArgs args;
        args.Set(std::string(RemoveSpectatorsConfirmPanel::CountArgument), int32_t{2});
        // Both arguments get the same handler. The button is captured by value, so each round
        // notes the id of the button it clicked.
        auto handler = [this, button] {
            events.emplace_back(button);
            windowsLeft.push_back(dialogs->Children().size());
        };
        args.Set(std::string(RemoveSpectatorsConfirmPanel::AcceptArgument),
                 RemoveSpectatorsConfirmPanel::Handler(handler));
        args.Set(std::string(RemoveSpectatorsConfirmPanel::CancelArgument),
                 RemoveSpectatorsConfirmPanel::Handler(handler));
        root.LoadWidget("REMOVE_SPECTATORS_PANEL", dialogs.get(), args);
        EXPECT_EQ(InDialog<TextLabelControl>(RemoveSpectatorsConfirmPanel::MessageLabelId).TextSource(), "Remove 2?");
        InDialog(button).Activated();
    }
    // One entry a round shows that a click runs just the handler of its own button.
    EXPECT_EQ(events, (std::vector<std::string>{"ACCEPT_BUTTON", "CANCEL_BUTTON"}));
    EXPECT_EQ(windowsLeft, (std::vector<std::size_t>{0, 0}));
}

class LatencyTooltipTest : public LobbyPanelTest {
protected:
    // A tooltip of width 30 with the prefix "Ping:" at x 4.
    std::unique_ptr<LatencyTooltipPanel> Make(const SessionClient* client) {
        // A second call replaces the members, while the panel keeps the earlier tooltip as its
        // child. A logic object made before therefore still refers to a live widget.
        tooltip = std::make_shared<WidgetNode>();
        tooltip->Bounds = IntRect(0, 0, 30, 20);
        panel->AddChild(tooltip);
        prefix =
            LobbyTesting::LobbyChild<TextLabelControl>(*tooltip, LatencyTooltipPanel::PrefixLabelId, {4, 0, 0, 10});
        prefix->TextSource = []() -> std::optional<std::string> { return "Ping:"; };
        status =
            LobbyTesting::LobbyChild<TextLabelControl>(*tooltip, LatencyTooltipPanel::StatusLabelId, {0, 0, 0, 10});
        // Made last, since the logic needs both labels in place and the prefix text set to work
        // out where the status begins.
        return std::make_unique<LatencyTooltipPanel>(*tooltip, host, client);
    }

    TooltipHostControl host;
    std::shared_ptr<WidgetNode> tooltip;
    std::shared_ptr<TextLabelControl> prefix;
    std::shared_ptr<TextLabelControl> status;
};

TEST_F(LatencyTooltipTest, TheNameFollowsThePrefixInItsColourAndTheTooltipFitsIt) {
    SessionClient client;
    client.ConnectionQuality = ConnectionQualityLevel::Moderate;
    auto logic = Make(&client);
    // "Ping:" has 5 characters and the blank makes 6, so the status starts at 4 + 60 = 64.
    EXPECT_EQ(status->Bounds.X, 4 + 60) << "the prefix and a blank, 10 pixels a character";
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_EQ(status->TextSource(), "Moderate");
    EXPECT_EQ(status->TextColourSource(), ArgbColor(0xFFFFA500u));
    // The width is fitted in the host's draw callback, not when the logic is made.
    host.DrawCallback();
    // The status position of 64, the tooltip's first width of 30 and 80 for the 8 characters of
    // "Moderate" make 174.
    EXPECT_EQ(tooltip->Bounds.Width, 64 + 30 + 80);

    // The cast gives a level that the panel shows as "Unknown" in grey.
    client.ConnectionQuality = static_cast<ConnectionQualityLevel>(3);
    auto grey = Make(&client);
    EXPECT_EQ(status->TextSource(), "Unknown");
    EXPECT_EQ(status->TextColourSource(), ArgbColor(0xFF808080u));
}

TEST_F(LatencyTooltipTest, WithoutAClientTheTooltipStaysHiddenAndKeepsItsWidth) {
    auto logic = Make(nullptr);
    EXPECT_FALSE(tooltip->IsShown());
    // The callback can run without a client; it then leaves the width at 30.
    host.DrawCallback();
    EXPECT_EQ(tooltip->Bounds.Width, 30);
    EXPECT_EQ(status->TextColourSource(), ArgbColor(0xFF808080u));
}

} // namespace LobbyConfirmPanelsTests
} // namespace Veltor::Common
