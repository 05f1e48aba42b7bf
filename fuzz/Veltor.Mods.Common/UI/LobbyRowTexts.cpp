// Bytes as a synchronised game setup that the lobby rows and the player
// list then show: whatever the host sent (unknown option values, long or
// odd names, clients that left, clients the rows no longer find), every
// callback answers and none raises.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyOptionCallbacks.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbySlotRowCallbacks.h"
#include "Veltor.Mods.Common/UI/Stats/PlayerListCallbacks.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Network/QuietFrameConnection.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {} // namespace

// Loads the bytes as a session, hands it to a manager, then builds each kind of row over it and
// calls what was installed. Results are cast to void because the test is that the calls return: an
// exception that escapes from here ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using namespace Veltor::Common;
    Fuzzing::SilenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Held by pointer because the manager takes it over further down; the lambda only fills it in.
    auto session = std::make_unique<SessionInfo>();
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { *session = SessionInfo::Deserialize(text, "fuzz"); }))
        return 0;
    // The quiet connection takes the place of a server, so the commands that activated rows give
    // need no network.
    FrameCommandManager manager(
        std::make_unique<Veltor::Testing::QuietFrameConnection>(), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
    manager.SetGameSetup(std::move(session));
    // The session pointer is empty after the move, so everything below reads the setup through the
    // manager.
    const SessionInfo& shown = *manager.Session();

    // The option controls; the texts have no translations.
    static Veltor::Testing::MemoryFileSystem texts{{"lobby.ftl", ""}};
    // The option gets its own translations, while other captions may use the shared ones, so both
    // are initialised. This one is static because the option keeps a pointer to it.
    static Localization translations;
    static const bool translated = [] {
        const std::vector<std::string> manifest = {"lobby.ftl"};
        translations.Initialize("en", manifest, texts);
        Localization::Shared().Initialize("en", manifest, texts);
        return true;
    }();
    (void)translated;
    // The table knows only low and high, whereas the input's setup can hold any value for level,
    // so the button and the rows can meet one that is not listed.
    LobbyOption::ValueTable values;
    values.Add("low", "Low");
    values.Add("high", "High");
    auto option =
        std::make_shared<LobbyOption>(&translations, "level", "Level", std::nullopt, false, 0, values, "low", false);
    auto panel = std::make_shared<LobbyOptionsAccess>();
    // The lambda refers to the local manager, which is declared earlier and so outlives the panel
    // and the controls.
    panel->Manager = [&manager] { return &manager; };
    auto button = std::make_shared<ChoiceButtonControl>();
    LobbyOptionCallbacks::InstallChoiceButton(button, option, panel);
    (void)button->LabelTextSource();
    (void)button->IsDisabled();
    auto rowTemplate = std::make_shared<ListRowControl>();
    auto label = std::make_shared<TextLabelControl>();
    // Rows are made from this template, so its label carries the id that the callbacks define for
    // a row's caption.
    label->Id = std::string(LobbyOptionCallbacks::RowLabelId);
    rowTemplate->AddChild(label);
    for (const auto& [key, caption] : option->Values()) {
        auto row = LobbyOptionCallbacks::ValueRow({key, caption}, *rowTemplate, option, panel);
        (void)row->SelectedCheck();
        // Activating comes after the selected check, so the check still sees the setup as it was
        // loaded.
        row->Activated();
    }

    // The slot rows and the player list of every client, and of one the
    // session does not list.
    std::vector<int32_t> indices;
    // The indices are copied before any row is activated, so the loop does not walk the session's
    // own list while callbacks run.
    for (const SessionClient& client : shown.Clients) indices.push_back(client.Index);
    // With no clients in the setup the list is just -7, so the loop still runs once and tries the
    // case of a client that cannot be found.
    indices.push_back(-7);
    auto playerPanel = std::make_shared<PlayerListCallbacks::PanelState>();
    playerPanel->Manager = &manager;
    // One header state serves every client, as the rows of one player list share it.
    auto header = PlayerListCallbacks::MakeHeaderState(playerPanel);
    for (int32_t index : indices) {
        auto list =
            std::make_shared<LobbySlotRowCallbacks::ListState>(LobbySlotRowCallbacks::ListState{&manager, index});
        // The three rows are all built before the first is activated. Their values stay fixed at
        // team 1, handicap 25 and spawn 2; what varies between inputs is the setup they are
        // compared with.
        for (auto row : {LobbySlotRowCallbacks::TeamRow(*rowTemplate, list, 1),
                         LobbySlotRowCallbacks::HandicapRow(*rowTemplate, list, 25),
                         LobbySlotRowCallbacks::SpawnRow(*rowTemplate, list, 2)}) {
            (void)row->SelectedCheck();
            row->Activated();
        }
        (void)LobbySlotRowCallbacks::FactionRow(*rowTemplate, list, "north", {"north", std::nullopt})->SelectedCheck();
        // The helpers below take a client, not an index, so they are skipped when the lookup gives
        // null. The rows above take the index and have to cope with a missing client themselves.
        if (const SessionClient* client = shown.ClientWithIndex(index)) {
            (void)LobbySlotRowCallbacks::ClientEditable(manager, *client);
            (void)LobbySlotRowCallbacks::SlottedBySpawnFlag(1, *client);
            (void)LobbySlotRowCallbacks::TeamCaption(client->SlotValueB);
            (void)LobbySlotRowCallbacks::SpawnCaption(client->SlotValueA);
            (void)LobbyHelpers::ClientCommand(*client);
            (void)LobbyHelpers::PercentCaption(client->SlotValueC);
            (void)PlayerListCallbacks::SpectatorSuffix(*client);
            (void)PlayerListCallbacks::CanBeActedOn(*client, header->LocalClient);
            (void)PlayerListCallbacks::ActionShown(*header, *client, &PlayerListCallbacks::SpectatorTest);
            (void)PlayerListCallbacks::LocalPlayerMayAct(*header);
        }
        // New controls for each index, so no callback from the client before is left on them. They
        // are locals, and the installed callbacks are called before the pass ends.
        ToggleBoxControl mute;
        ClickableControl action;
        PlayerListCallbacks::InstallSpectatorRow({nullptr, &mute, &action}, index, header);
        (void)mute.IsVisible();
        (void)mute.CheckedSource();
        (void)action.IsVisible();
        (void)action.HintTextSource();
    }
    // Zero tells libFuzzer that the input ran normally and may be kept in the corpus.
    return 0;
}
