#pragma once

// The callbacks of the in-game player list: the local participant's header
// (outcome check, status text and colour), the team groups with their
// totals, the participant and spectator rows with their mute toggles and
// action buttons, and the confirmation dialogs whose answers send the kick
// or the vote-kick command to the host. The panel builds the controls and
// installs these; every callback reads the world and the session anew.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class FrameCommandManager;
class ParticipantObject;
class SessionClient;
class SessionInfo;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class PictureControl;
class TextLabelControl;
class ToggleBoxControl;

// A decimal text that is formatted again only when its value changes.
class CachedNumberText {
public:
    const std::string& TextOf(int32_t value);

private:
    std::optional<int32_t> value_;
    std::string text_;
};

class PlayerListCallbacks {
public:
    PlayerListCallbacks() = delete;

    // The outcome states of a participant.
    static constexpr int32_t Playing = 0;
    static constexpr int32_t Won = 1;
    static constexpr int32_t Lost = 2;
    // A client in this state has left; its rows show a suffix and offer no
    // action.
    static constexpr int32_t LeftState = 1000;
    static constexpr uint32_t WonColour = 0xFF32CD32u;
    static constexpr uint32_t LostColour = 0xFFFF0000u;
    static constexpr uint32_t PlayingColour = 0xFFFFFFFFu;
    // The header's check mark kind for a lost match.
    static constexpr std::string_view LostMarkKind = "cross";
    static constexpr std::string_view FlagCollection = "flags";
    // The spectator suffix: the literal, the localised key, the literal.
    static constexpr std::string_view LeftSuffixOpen = " (";
    static constexpr std::string_view LeftSuffixKey = "player-list-left";
    static constexpr std::string_view LeftSuffixClose = ")";
    // The dialogs.
    static constexpr std::string_view KickTitleKey = "player-list-kick-title";
    static constexpr std::string_view VoteTitleKey = "player-list-vote-title";
    static constexpr std::string_view KickTextKey = "player-list-kick-text";
    static constexpr std::string_view VoteTextKey = "player-list-vote-text";
    static constexpr std::string_view VoteWithBotsTextKey = "player-list-vote-bots-text";
    static constexpr std::string_view ConfirmKey = "player-list-confirm";
    static constexpr std::string_view VoteAgainstKey = "player-list-vote-against";
    static constexpr std::string_view CancelKey = "player-list-cancel";
    static constexpr std::string_view PlayerArgument = "player";
    static constexpr std::string_view BotsArgument = "bots";

    // What the panel hands over: its command manager and world, and its
    // two mode callbacks (mode(1) while a dialog is open, mode(0) after;
    // restore puts the answer of mode back).
    struct PanelState {
        FrameCommandManager* Manager = nullptr;
        SimulationWorld* World = nullptr;
        std::function<int32_t(int32_t)> Mode;
        std::function<void(int32_t)> Restore;
    };

    // What every row reads: the local side and the tooltips, localised once.
    struct HeaderState {
        const ParticipantObject* LocalParticipant = nullptr;
        // The index of the local client, none without one.
        std::optional<int32_t> LocalClient;
        // The participant the local client plays, or null.
        const ParticipantObject* LocalClientParticipant = nullptr;
        std::string MutedTooltip;
        std::string UnmutedTooltip;
        std::string ActionTooltipP;
        std::string ActionTooltipQ;
        std::shared_ptr<const PanelState> Panel;
    };

    struct StatusTexts {
        std::string Won;
        std::string Lost;
        std::string Other;
    };

    // The header state of the panel's world and manager: the local
    // participant, the local client, and the participant it plays.
    static std::shared_ptr<HeaderState> MakeHeaderState(std::shared_ptr<const PanelState> panel);

    // The local participant's header: checked once the outcome is no longer
    // 0, the mark by the outcome, the caption the first of the entries (an
    // empty list gives an empty caption), the status text and colour.
    static void InstallHeader(ToggleBoxControl& outcome, TextLabelControl& status,
                              std::shared_ptr<const HeaderState> header, StatusTexts texts,
                              std::function<std::vector<std::string>()> entries);

    // Selectors of the panel's construction.
    static bool CanBeActedOn(const SessionClient& client, std::optional<int32_t> localClient);
    // The team of the participant's client; 0 without one.
    static int32_t TeamOf(const ParticipantObject& participant, const SessionInfo* session);

    // A team group's header and total of its members' statistics.
    static void InstallGroup(TextLabelControl& header, TextLabelControl& total, std::string headerText,
                             std::function<std::vector<int32_t>()> values);

    // Whether a row shows the flag of the participant's faction (true) or
    // of its displayed faction.
    static bool ShowsRealFaction(const ParticipantObject* local, const ParticipantObject& participant);

    struct ParticipantRow {
        TextLabelControl* Name = nullptr;
        PictureControl* Flag = nullptr;
        TextLabelControl* Number = nullptr;
        ToggleBoxControl* Mute = nullptr;
        ClickableControl* Action = nullptr;
    };
    // statistic: the row's value, none without a statistics entry (0).
    static void InstallParticipantRow(const ParticipantRow& row, const ParticipantObject& participant,
                                      std::shared_ptr<const HeaderState> header,
                                      std::function<std::optional<int32_t>()> statistic);

    struct SpectatorRow {
        TextLabelControl* Name = nullptr;
        ToggleBoxControl* Mute = nullptr;
        ClickableControl* Action = nullptr;
    };
    static void InstallSpectatorHeader(TextLabelControl& header, std::string text);
    // The shared click of the spectator header row: nothing.
    static const std::function<void()>& SpectatorHeaderClick();
    static void InstallSpectatorRow(const SpectatorRow& row, int32_t clientIndex,
                                    std::shared_ptr<const HeaderState> header);
    // The name and the suffix, the name shortened so both fit the width.
    static std::string ShortenedName(std::string_view name, std::string_view suffix, int32_t width,
                                     std::string_view fontName);
    static std::string SpectatorSuffix(const SessionClient& client);

    // The shared routines.
    static bool LocalPlayerMayAct(const HeaderState& header);
    static bool ActionShown(const HeaderState& header, const SessionClient& client, const std::function<bool()>& test);
    static bool ParticipantRowTest(const ParticipantObject& participant);
    static bool SpectatorTest();
    // The confirmation of a kick. Without the test it is a direct kick:
    // the kick title names the client, and confirming sends the kick
    // without a ban, then mode(0). With it the kick is a vote (the text
    // counts the undecided bots when the client is protected): confirming
    // votes for it, and while a vote runs a third button votes against it
    // (closing the dialog first); both then restore(mode(0)). Cancel only
    // calls mode(0).
    static void ActOnClient(const std::shared_ptr<const PanelState>& panel, const SessionClient& client,
                            const std::function<bool()>& test);

    // "<prefix><client index> <true|false>".
    static std::string ClientFlagCommand(std::string_view prefix, int32_t clientIndex, bool flag);
};

} // namespace Veltor::Common
