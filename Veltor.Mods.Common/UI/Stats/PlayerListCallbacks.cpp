/*
 * Wires the controls of the player list to the running match through closures that read it when
 * called. MakeHeaderState comes first: it resolves the local side once into a state that the rows
 * then share, together with the panel state behind it. Rows keep a client index, not a client
 * pointer, and look the client up at each call, since it may be gone. A test closure for each
 * action button picks between a vote (true) and a direct kick (false); visibility, tooltip and
 * ActOnClient follow that choice, and a confirmed dialog issues an immediate command.
 */
#include "Veltor.Mods.Common/UI/Stats/PlayerListCallbacks.h"

#include "Veltor.Game/Application/Matches/KickRightQuery.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Chat/ChatMuteSet.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <utility>

namespace Veltor::Common {

namespace {

using Panel = PlayerListCallbacks::PanelState;
using Header = PlayerListCallbacks::HeaderState;

const SessionInfo* PlayerListSession(const Panel& panel) {
    return panel.Manager != nullptr ? panel.Manager->Session() : nullptr;
}

// The session client with that index, or null (a participant whose client
// the session no longer lists).
const SessionClient* PlayerListClient(const Panel& panel, int32_t index) {
    const SessionInfo* session = PlayerListSession(panel);
    return session != nullptr ? session->ClientWithIndex(index) : nullptr;
}

bool PlayerListIsLeft(const SessionClient& client) {
    return static_cast<int32_t>(client.State) == PlayerListCallbacks::LeftState;
}

void PlayerListSend(const Panel& panel, std::string_view prefix, int32_t clientIndex, bool flag) {
    if (panel.Manager != nullptr)
        panel.Manager->IssueCommand(
            CommandRecord::CreateImmediate(PlayerListCallbacks::ClientFlagCommand(prefix, clientIndex, flag)));
}

int32_t PlayerListMode(const Panel& panel, int32_t mode) { return panel.Mode ? panel.Mode(mode) : 0; }

// Mode runs first because restore takes its answer: if mode(0) returns 2, restore receives 2.
// Without a mode callback it receives 0.
void PlayerListRestore(const Panel& panel) {
    const int32_t mode = PlayerListMode(panel, 0);
    if (panel.Restore) panel.Restore(mode);
}

// The checked state lives in ChatMuteSet under the client index, not in the toggle, so two
// controls for one client agree.
void InstallMuteToggle(ToggleBoxControl& toggle, int32_t clientIndex, const std::shared_ptr<const Header>& header,
                       std::function<bool()> visible) {
    toggle.CheckedSource = [clientIndex] { return ChatMuteSet::Contains(clientIndex); };
    toggle.Activated = [clientIndex] { ChatMuteSet::Toggle(clientIndex); };
    toggle.IsVisible = std::move(visible);
    toggle.HintTextSource = [clientIndex, header]() -> std::optional<std::string> {
        return ChatMuteSet::Contains(clientIndex) ? header->MutedTooltip : header->UnmutedTooltip;
    };
}

} // namespace

// The value starts out empty, so a first value of 0 is formatted too. The returned reference shows
// the new text after the next change.
const std::string& CachedNumberText::TextOf(int32_t value) {
    if (value_ != value) {
        value_ = value;
        text_ = LobbyHelpers::Decimal(value);
    }
    return text_;
}

// The tooltips are left empty here; the state is returned mutable so that they can be filled in
// before the installers take it as const.
std::shared_ptr<PlayerListCallbacks::HeaderState>
PlayerListCallbacks::MakeHeaderState(std::shared_ptr<const PanelState> panel) {
    auto header = std::make_shared<HeaderState>();
    if (panel->World != nullptr) header->LocalParticipant = panel->World->LocalParticipant();
    if (panel->Manager != nullptr) {
        const SessionInfo* session = panel->Manager->Session();
        const std::optional<int32_t> index = panel->Manager->LocalClientIndex();
        if (session != nullptr && index && session->ClientWithIndex(*index) != nullptr) header->LocalClient = index;
    }
    if (header->LocalClient && panel->World != nullptr)
        for (const ParticipantObject* participant : panel->World->Participants())
            if (participant->ClientIndex() == *header->LocalClient) {
                header->LocalClientParticipant = participant;
                break;
            }
    // Moved last: the steps above still read through panel, which is null after the move.
    header->Panel = std::move(panel);
    return header;
}

void PlayerListCallbacks::InstallHeader(ToggleBoxControl& outcome, TextLabelControl& status,
                                        std::shared_ptr<const HeaderState> header, StatusTexts texts,
                                        std::function<std::vector<std::string>()> entries) {
    // Without a local participant the outcome reads as Playing: the box stays unchecked and the
    // status shows the Other text in PlayingColour.
    auto outcomeOf = [header] {
        return header->LocalParticipant != nullptr ? header->LocalParticipant->Outcome() : Playing;
    };
    outcome.CheckedSource = [outcomeOf] { return outcomeOf() != Playing; };
    ToggleBoxControl* box = &outcome;
    // Won uses the box's own MarkKind, read at call time. Playing yields the cross as well, but
    // the box is then unchecked.
    outcome.MarkKindSource = [outcomeOf, box] {
        return outcomeOf() == Won ? box->MarkKind : std::string(LostMarkKind);
    };
    outcome.LabelTextSource = [entries = std::move(entries)]() -> std::optional<std::string> {
        std::vector<std::string> list = entries ? entries() : std::vector<std::string>();
        return list.empty() ? std::string() : std::move(list.front());
    };
    auto shared = std::make_shared<const StatusTexts>(std::move(texts));
    status.TextSource = [outcomeOf, shared]() -> std::optional<std::string> {
        switch (outcomeOf()) {
        case Won: return shared->Won;
        case Lost: return shared->Lost;
        default: return shared->Other;
        }
    };
    status.TextColourSource = [outcomeOf] {
        switch (outcomeOf()) {
        case Won: return ArgbColor(WonColour);
        case Lost: return ArgbColor(LostColour);
        default: return ArgbColor(PlayingColour);
        }
    };
}

// An empty localClient is unequal to any index, so without a local client the own-row test
// excludes nobody: client 3 passes if it is human and present.
bool PlayerListCallbacks::CanBeActedOn(const SessionClient& client, std::optional<int32_t> localClient) {
    return !client.IsBot() && client.Index != localClient && !PlayerListIsLeft(client);
}

int32_t PlayerListCallbacks::TeamOf(const ParticipantObject& participant, const SessionInfo* session) {
    const SessionClient* client = session != nullptr ? session->ClientWithIndex(participant.ClientIndex()) : nullptr;
    return client != nullptr ? client->SlotValueB : SessionClient().SlotValueB;
}

void PlayerListCallbacks::InstallGroup(TextLabelControl& header, TextLabelControl& total, std::string headerText,
                                       std::function<std::vector<int32_t>()> values) {
    header.TextSource = [headerText = std::move(headerText)]() -> std::optional<std::string> { return headerText; };
    // The cache sits behind a pointer because a closure's captures are const when called, while
    // TextOf changes its object; copies of the closure share it. Members with 120 and 80 show 200.
    auto cache = std::make_shared<CachedNumberText>();
    total.TextSource = [cache, values = std::move(values)]() -> std::optional<std::string> {
        int32_t sum = 0;
        if (values)
            for (int32_t value : values()) sum += value; // wraps as the statistics do
        return cache->TextOf(sum);
    };
}

// The null test must come first, as the other two dereference local. The stance is asked from the
// local side, and it is the local outcome that counts, not that of the row's participant.
bool PlayerListCallbacks::ShowsRealFaction(const ParticipantObject* local, const ParticipantObject& participant) {
    return local == nullptr || local->StanceToward(&participant) == ParticipantRelation::Ally ||
           local->Outcome() != Playing;
}

void PlayerListCallbacks::InstallParticipantRow(const ParticipantRow& row, const ParticipantObject& participant,
                                                std::shared_ptr<const HeaderState> header,
                                                std::function<std::optional<int32_t>()> statistic) {
    // The closures keep this raw pointer, so the participant must outlive their use; the client
    // index is copied.
    const ParticipantObject* shown = &participant;
    const int32_t clientIndex = participant.ClientIndex();
    if (row.Name != nullptr) row.Name->TextColourSource = [shown] { return shown->Colour(); };
    if (row.Flag != nullptr) {
        // Decided once at installation, so the row keeps its choice between real and displayed
        // faction even if the local outcome is decided later; the name itself is read at each
        // call.
        const bool real = ShowsRealFaction(header->LocalParticipant, participant);
        row.Flag->ImageNameSource = [shown, real]() -> std::optional<std::string> {
            return real ? shown->FactionName() : shown->DisplayFactionName();
        };
        row.Flag->ImageCollectionSource = []() -> std::optional<std::string> { return std::string(FlagCollection); };
    }
    if (row.Number != nullptr) {
        auto cache = std::make_shared<CachedNumberText>();
        row.Number->TextSource = [cache, statistic = std::move(statistic)]() -> std::optional<std::string> {
            return cache->TextOf(statistic ? statistic().value_or(0) : 0);
        };
    }
    if (row.Mute != nullptr)
        InstallMuteToggle(*row.Mute, clientIndex, header, [shown, clientIndex, header] {
            if (shown->IsBot()) return false;
            // Without a session client the toggle stays hidden.
            const SessionClient* client = PlayerListClient(*header->Panel, clientIndex);
            if (client == nullptr || PlayerListIsLeft(*client)) return false;
            return header->LocalClient != clientIndex;
        });
    if (row.Action != nullptr) {
        // True means the button stands for a vote, false for a direct kick. It is evaluated at
        // each use, so the button can change its meaning when the participant's outcome is
        // decided.
        auto test = [shown] { return ParticipantRowTest(*shown); };
        row.Action->IsVisible = [shown, clientIndex, header, test] {
            if (shown->IsBot() || !LocalPlayerMayAct(*header)) return false;
            const SessionClient* client = PlayerListClient(*header->Panel, clientIndex);
            return client != nullptr && ActionShown(*header, *client, test);
        };
        row.Action->Activated = [clientIndex, header, test] {
            if (const SessionClient* client = PlayerListClient(*header->Panel, clientIndex))
                ActOnClient(header->Panel, *client, test);
        };
        // ActionTooltipP belongs to the vote and ActionTooltipQ to the direct kick, matching the
        // branches of ActOnClient. Spectator rows keep the same pairing.
        row.Action->HintTextSource = [header, test]() -> std::optional<std::string> {
            return test() ? header->ActionTooltipP : header->ActionTooltipQ;
        };
    }
}

void PlayerListCallbacks::InstallSpectatorHeader(TextLabelControl& header, std::string text) {
    header.TextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

const std::function<void()>& PlayerListCallbacks::SpectatorHeaderClick() {
    static const std::function<void()> click = [] {};
    return click;
}

void PlayerListCallbacks::InstallSpectatorRow(const SpectatorRow& row, int32_t clientIndex,
                                              std::shared_ptr<const HeaderState> header) {
    if (row.Action != nullptr) {
        const std::function<bool()> test = &SpectatorTest;
        row.Action->IsVisible = [clientIndex, header, test] {
            const SessionClient* client = PlayerListClient(*header->Panel, clientIndex);
            return client != nullptr && LocalPlayerMayAct(*header) && ActionShown(*header, *client, test);
        };
        row.Action->Activated = [clientIndex, header, test] {
            if (const SessionClient* client = PlayerListClient(*header->Panel, clientIndex))
                ActOnClient(header->Panel, *client, test);
        };
        row.Action->HintTextSource = [header]() -> std::optional<std::string> {
            return KickRightQuery::LocalClientMayKick() ? header->ActionTooltipQ : header->ActionTooltipP;
        };
    }
    if (row.Mute != nullptr)
        InstallMuteToggle(*row.Mute, clientIndex, header, [clientIndex, header] {
            const SessionClient* client = PlayerListClient(*header->Panel, clientIndex);
            if (client == nullptr || client->IsBot() || PlayerListIsLeft(*client)) return false;
            return header->LocalClient != clientIndex;
        });
    if (row.Name != nullptr) {
        TextLabelControl* label = row.Name;
        // The last (name, suffix) and what it showed.
        auto cache = std::make_shared<std::pair<std::pair<std::string, std::string>, std::optional<std::string>>>();
        // Measuring and shortening run again only when the name or suffix changes, such as when
        // the client leaves. The width and font are read at that moment and are not part of the
        // key, so a change of them alone keeps the cached text.
        label->TextSource = [label, clientIndex, header, cache]() -> std::optional<std::string> {
            const SessionClient* client = PlayerListClient(*header->Panel, clientIndex);
            if (client == nullptr) return std::nullopt;
            std::pair<std::string, std::string> key{client->Name.value_or(std::string()), SpectatorSuffix(*client)};
            // The empty optional marks the unused cache: a nameless client without a suffix gives
            // a key equal to the initial pair and must still be computed once.
            if (!cache->second || cache->first != key) {
                cache->second = ShortenedName(key.first, key.second, label->Bounds.Width, label->FontName);
                cache->first = std::move(key);
            }
            return cache->second;
        };
    }
}

std::string PlayerListCallbacks::ShortenedName(std::string_view name, std::string_view suffix, int32_t width,
                                               std::string_view fontName) {
    const LabelFace& font = LabelFonts::Get(fontName);
    // The suffix keeps its full length and the name gets what is left: in a label 150 wide with a
    // suffix of 40, the name is cut to 110.
    const int32_t suffixWidth = suffix.empty() ? 0 : font.Measure(suffix).X;
    // Names come from the peers: drawn as text, never interpreted.
    return TruncateTextToWidth(name, width - suffixWidth, font) + std::string(suffix);
}

std::string PlayerListCallbacks::SpectatorSuffix(const SessionClient& client) {
    if (!PlayerListIsLeft(client)) return {};
    return std::string(LeftSuffixOpen) + LocalizeText(LeftSuffixKey) + std::string(LeftSuffixClose);
}

// The kick right is enough for a listed local client. Without it that client must hold a slot and
// play a participant whose outcome is undecided, so spectators and finished players get no action
// buttons.
bool PlayerListCallbacks::LocalPlayerMayAct(const HeaderState& header) {
    if (!header.LocalClient) return false;
    if (KickRightQuery::LocalClientMayKick()) return true;
    const SessionClient* local = PlayerListClient(*header.Panel, *header.LocalClient);
    return local != nullptr && local->Slot.has_value() && header.LocalClientParticipant != nullptr &&
           header.LocalClientParticipant->Outcome() == Playing;
}

bool PlayerListCallbacks::ActionShown(const HeaderState& header, const SessionClient& client,
                                      const std::function<bool()>& test) {
    if (client.Index == header.LocalClient || PlayerListIsLeft(client)) return false;
    if (client.IsAdmin) {
        const SessionInfo* session = PlayerListSession(*header.Panel);
        if (session == nullptr || !session->GlobalSettings.AllowsAdminActions) return false;
    }
    // A direct kick does not depend on votes. For a vote button, a running vote leaves just its
    // target's button: with target 4, the button of client 4 shows and that of client 2 is hidden,
    // so the list offers no second vote beside it.
    if (!test()) return true;
    const CommandNameDispatcher::Vote vote = CommandNameDispatcher::ActiveVote();
    if (vote.Active) return vote.Target == client.Index;
    return true;
}

// A holder of the kick right still goes through a vote while the participant is playing, and kicks
// directly once it has won or lost. Without the right the answer is true whatever the outcome.
bool PlayerListCallbacks::ParticipantRowTest(const ParticipantObject& participant) {
    return !KickRightQuery::LocalClientMayKick() || participant.Outcome() == Playing;
}

bool PlayerListCallbacks::SpectatorTest() { return !KickRightQuery::LocalClientMayKick(); }

void PlayerListCallbacks::ActOnClient(const std::shared_ptr<const PanelState>& panel, const SessionClient& client,
                                      const std::function<bool()>& test) {
    // Copied, because the dialog's answers run later, when the client reference may no longer be
    // valid.
    const int32_t index = client.Index;
    const std::string name = client.Name.value_or(std::string());
    // Mode 1 is set before a dialog opens, and each answer has to lead to mode(0), directly or
    // through PlayerListRestore; a new answer that omits it leaves the panel in mode 1.
    PlayerListMode(*panel, 1);
    DialogAction cancel = [panel] { PlayerListMode(*panel, 0); };
    // Asked once, on opening: the dialog keeps its kind even if the kick right or the outcome
    // changes while it is up.
    if (!test()) {
        // A direct kick, never with a ban.
        DialogAction kick = [panel, index] {
            PlayerListSend(*panel, LobbyCommandNames::KickPrefix, index, false);
            PlayerListMode(*panel, 0);
        };
        ShowConfirmationDialog(KickTitleKey, KickTextKey, {PlayerArgument, name}, {}, kick, ConfirmKey, cancel,
                               CancelKey);
        return;
    }
    // The count stays 0 for a client that is not an admin, which selects the plain text. An admin
    // with two playing bots and one beaten bot gives 2 and the text for bots.
    int32_t bots = 0;
    if (client.IsAdmin && panel->World != nullptr)
        for (const ParticipantObject* participant : panel->World->Participants())
            if (participant->IsBot() && participant->Outcome() == Playing) ++bots;
    const std::string_view text = bots < 1 ? VoteTextKey : VoteWithBotsTextKey;
    DialogAction voteFor = [panel, index] {
        PlayerListSend(*panel, LobbyCommandNames::VoteKickPrefix, index, true);
        PlayerListRestore(*panel);
    };
    // Checked when the dialog is built; a vote that starts later adds no third button to it.
    if (CommandNameDispatcher::ActiveVote().Active) {
        DialogAction voteAgainst = [panel, index] {
            WidgetRoot::Instance().CloseWindow();
            PlayerListSend(*panel, LobbyCommandNames::VoteKickPrefix, index, false);
            PlayerListRestore(*panel);
        };
        ShowConfirmationDialog(VoteTitleKey, text, {PlayerArgument, name}, {BotsArgument, bots}, voteFor, ConfirmKey,
                               cancel, CancelKey, voteAgainst, VoteAgainstKey);
        return;
    }
    ShowConfirmationDialog(VoteTitleKey, text, {PlayerArgument, name}, {BotsArgument, bots}, voteFor, ConfirmKey,
                           cancel, CancelKey);
}

// Nothing is put between prefix and index, so any separator has to be part of the prefix: "p ", 3
// and true give "p 3 true".
std::string PlayerListCallbacks::ClientFlagCommand(std::string_view prefix, int32_t clientIndex, bool flag) {
    return std::string(prefix) + LobbyHelpers::Decimal(clientIndex) + " " + (flag ? "true" : "false");
}

} // namespace Veltor::Common
