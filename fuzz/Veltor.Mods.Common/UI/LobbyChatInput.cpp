// Bytes as what a player does in the lobby's chat input: typed text, with a
// tab (completion) at '\t', an enter at '\n' and a switch of the chat mode
// at '\x01'. Whatever is typed, completed or sent, the input never holds
// more than its limit, no chat line sent is longer, and nothing raises.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/Keycode.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"

#include "TestSupport/Widgets/LobbyWindowParts.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Network/QuietFrameConnection.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// Gives the lobby panel the least content it can run on: one map entry for every lookup, no
// options, factions or sounds. The panel then works on the session made below, and the fuzz
// function plays the input's bytes as typing and key presses against it, checking the text length
// and the sent commands after each key.
class LobbyChatInputContent final : public LobbyContent {
public:
    MapCacheEntry& MapEntryOf(const std::optional<std::string>&) override { return map; }
    MapCacheEntry& UnknownMap() override { return map; }
    void QueryMapDetails(const std::string&) override {}
    std::optional<std::vector<std::shared_ptr<const LobbyOption>>> MapOptions(const MapCacheEntry&) override {
        return std::nullopt;
    }
    std::vector<MapFaction> Factions() override { return {}; }
    const SoundSetTables* Sounds() override { return nullptr; }

    // Both lookups return a reference to this member, so it has to live as long as the panel uses
    // it; the panel is given the content through a shared pointer.
    MapCacheEntry map{"fuzz"};
};

// The local admin and a team mate with a long name (so that completing it
// can reach the limit), and a spectator.
std::unique_ptr<SessionInfo> LobbyChatInputSession() {
    auto session = std::make_unique<SessionInfo>();
    for (const char* key : {"Multi0", "Multi1"}) {
        SessionSlot slot;
        slot.Key = key;
        session->Slots.Add(slot.Key, slot);
    }
    // A client with a slot gets SlotValueB 1 and one without gets 0, so Me and Ann share a team
    // and Watcher has none. Index 0 alone is the admin.
    const auto add = [&](int32_t index, std::string name, std::optional<std::string> slot) {
        SessionClient client;
        client.Index = index;
        client.Name = std::move(name);
        client.Slot = std::move(slot);
        client.SlotValueB = client.Slot ? 1 : 0;
        client.IsAdmin = index == 0;
        session->Clients.push_back(client);
    };
    add(0, "Me", "Multi0");
    // This name is 43 characters long, so one completion adds far more text than the tab that
    // asked for it.
    add(1, "Ann" + std::string(40, 'n'), "Multi1");
    add(2, "Watcher", std::nullopt);
    return session;
}

// Lengths are counted in UTF-16 units, not bytes, and a command without text counts as empty. The
// commands are taken out after the check, so the next call looks only at what was sent since.
void LobbyChatInputCheckSent(FrameCommandManager& manager) {
    for (const CommandRecord& record : manager.ImmediateCommands())
        Fuzzing::Check(Utf16Length(record.TargetText().value_or(std::string())) <=
                       static_cast<std::size_t>(LobbyPanel::ChatLengthLimit));
    manager.TakeImmediateCommands();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    static Veltor::Testing::MemoryFileSystem texts{{"lobby.ftl", ""}};
    static Veltor::Testing::LobbyPageLoader pages;
    // The shared localisation is set up once for the whole run; texts must be declared above
    // because the initialiser reads it.
    static const bool prepared = [] {
        const std::vector<std::string> files = {"lobby.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        return true;
    }();
    (void)prepared;
    WidgetRoot::Instance().SetLoader(&pages);
    NotificationLog::SetStartTime(0);
    // One settings object serves all inputs, with its path in the temporary directory, away from a
    // player's own settings.
    static UserSettings settings{std::filesystem::temp_directory_path() / "veltor-fuzz-lobby-chat.yaml",
                                 LaunchArguments()};

    // Each input gets its own manager, with a clock that stays at 0 and no local map state, so the
    // same bytes meet the same conditions. It is declared before the panel, which refers to it.
    FrameCommandManager manager(
        std::make_unique<Veltor::Testing::QuietFrameConnection>(), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
    manager.SetGameSetup(LobbyChatInputSession());
    auto window = std::make_shared<ContainerWidget>();
    Veltor::Testing::AddLobbyWindow(*window);
    WidgetRoot::Instance().Root().AddChild(window);
    {
        // The inner scope ends the panel while its window, its manager and the root are still
        // there.
        LobbyPanel panel(*window, std::make_shared<LobbyChatInputContent>(), nullptr, settings, manager, nullptr,
                         nullptr, false, nullptr);
        panel.Tick();
        auto& input = window->GetByIdOrFail<TextInputControl>(LobbyPanel::ChatInputId);
        auto& mode = window->GetByIdOrFail<ClickableControl>(LobbyPanel::ChatModeButtonId);
        input.TakeKeyboardFocus();

        KeyboardInput key;
        key.Kind = KeyInputKind::Down;
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        std::size_t start = 0;
        // The loop goes one step past the last byte so that text with no control byte after it is
        // typed too. For "hi", tab, "yo", the step at 2 types "hi" and completes, and the step at
        // 5 types "yo" and leaves the loop.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            const bool end = i == text.size();
            // The end test comes first because text[i] may not be read at i == size.
            if (!end && text[i] != '\t' && text[i] != '\n' && text[i] != '\x01') continue;
            // Many small pieces reach the limit quickly.
            for (int repeat = 0; repeat < 8 && i > start; ++repeat)
                input.HandleTextInput(text.substr(start, i - start));
            start = i + 1;
            if (end) break;
            if (text[i] == '\t') {
                key.KeyCode = Keycode::Tab;
                input.OnTabKey(key);
            } else if (text[i] == '\n') {
                key.KeyCode = Keycode::Return;
                input.OnEnterKey(key);
            } else if (!mode.IsDisabledNow()) {
                // A disabled mode button is left alone, as a player could not press it; the byte
                // then does nothing.
                mode.Activated();
            }
            Fuzzing::Check(input.TextLength() <= LobbyPanel::ChatLengthLimit);
            LobbyChatInputCheckSent(manager);
        }
        // A last enter sends what is still in the input, so text that does not end in a newline is
        // also tested as a chat line.
        key.KeyCode = Keycode::Return;
        input.OnEnterKey(key);
        Fuzzing::Check(input.TextLength() <= LobbyPanel::ChatLengthLimit);
        LobbyChatInputCheckSent(manager);
    }
    // The root is shared by all inputs, so a window left in it would stay for the next one.
    WidgetRoot::Instance().Root().RemoveChild(window.get());
    return 0;
}
