// One frame of a 16-slot lobby's own delegates: the panel's tick (chat
// availability), the start button's text over the cached start status, the
// spectators toggle's two tests and each slot client's status colour,
// against as many constant delegates. The start status is computed once
// and then read from its cache, as long as nothing it depends on changes.
//
// The slot list's refresh of those 16 rows, for an unchanged session and
// for one in which every client's record changed, against clearing the
// list and building every row anew.

#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "TestSupport/Widgets/LobbyWindowParts.h"
#include "TestSupport/Network/QuietFrameConnection.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LobbyFrameBench {

using namespace Veltor;
using namespace Veltor::Common;

// Also the number of clients, one to each slot, and the index of the client that differs from the
// rest.
constexpr int32_t Slots = 16;

// Answers every map id with one and the same entry, marked as available, so no lookup or query for
// details takes part in the timing.
class OneMap final : public LobbyContent {
public:
    OneMap() {
        auto details = std::make_shared<MapEntryDetails>();
        details->Status = MapEntryDetails::AvailableStatus;
        map.SetDetails(details);
    }
    MapCacheEntry& MapEntryOf(const std::optional<std::string>&) override { return map; }
    MapCacheEntry& UnknownMap() override { return map; }
    void QueryMapDetails(const std::string&) override {}
    // An engaged optional with an empty list: the options are known and there are none, which
    // differs from returning no value.
    std::optional<std::vector<std::shared_ptr<const LobbyOption>>> MapOptions(const MapCacheEntry&) override {
        return std::vector<std::shared_ptr<const LobbyOption>>{};
    }
    std::vector<MapFaction> Factions() override { return {}; }
    const SoundSetTables* Sounds() override { return nullptr; }

    // Bears the same id as the session's MapId below.
    MapCacheEntry map{"arena"};
};

class FixedFace final : public LabelFace {
public:
    // Seven pixels per byte, so 25 bytes (175) fit the 180 pixels that BM_LobbyFrameOurs asks for
    // and 26 (182) do not.
    Int2Pair Measure(std::string_view text) const override { return {static_cast<int32_t>(text.size()) * 7, 12}; }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
    int32_t TopOffset() const override { return 0; }
    void DrawPlain(std::string_view, ArgbColor, float, float) const override {}
    void DrawShadowed(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {}
    void DrawRotatedWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float,
                                 float) const override {}
};

// No files: the texts stay their keys.
class NoLobbyTexts final : public ReadOnlyFileSystem {
public:
    std::unique_ptr<Stream> Open(std::string_view name) const override { throw FileNotFoundError(std::string(name)); }
    bool TryOpen(std::string_view, std::unique_ptr<Stream>&) const override { return false; }
    bool Exists(std::string_view) const override { return false; }
};

// The lobby: 16 slots with a ready client each, the local one the admin;
// one client still lacks the map, so the start button shows a reason.
struct Lobby {
    // The order counts: the session goes to the manager, the window gets its parts and the loader
    // is set before the panel is built on them.
    Lobby() {
        Localization::Shared().Initialize("en", {}, NoLobbyTexts());
        auto setup = std::make_unique<SessionInfo>();
        setup->GlobalSettings.MapId = "arena";
        setup->GlobalSettings.StateFlags = 2;
        // Client indices start at 1, and the delegates made at the end of this constructor look
        // clients up by the same numbers.
        for (int32_t i = 1; i <= Slots; ++i) {
            SessionSlot slot;
            slot.Key = "Multi" + std::to_string(i);
            setup->Slots.Add(slot.Key, slot);
            SessionClient client;
            client.Index = i;
            client.Name = "Player " + std::to_string(i);
            client.Slot = slot.Key;
            client.IdentityText = "arena";
            // Client 16 alone departs from the identity status; this is the one that holds up the
            // start.
            client.StatusA = i == Slots ? 3 : SessionClient::IdentityStatusA;
            client.StatusB = SessionClient::IdentityStatusB;
            client.State = ClientState::Ready;
            client.IsAdmin = i == 1;
            // Cycles through three levels (1, 2, 0, 1 and so on), so neighbouring rows differ.
            client.ConnectionQuality = static_cast<ConnectionQualityLevel>(i % 3);
            setup->Clients.push_back(client);
        }
        manager.SetGameSetup(std::move(setup));
        // The toggle needs its place in the window and its id before SetupSpectatorToggle is given
        // that window.
        window->AddChild(toggle);
        toggle->Id = std::string(LobbyHelpers::SpectatorToggleId);
        Veltor::Testing::AddLobbyWindow(*window);
        WidgetRoot::Instance().SetLoader(&pages);
        panel = std::make_unique<LobbyPanel>(*window, std::make_shared<OneMap>(), nullptr, settings, manager, nullptr,
                                             nullptr, false, nullptr);
        // A plain pointer to a list the lobby does not own through it; SlotRefresh reads it while
        // the panel is alive.
        slots = &panel->SlotList();
        LobbyHelpers::SetupSpectatorToggle(*window, manager, *window, nullptr, nullptr, false);
        // Each delegate holds this object's address and looks its client up again on every call,
        // so it follows a replaced session. The lobby must therefore stay where it was built.
        for (int32_t i = 1; i <= Slots; ++i)
            colours.push_back(
                [this, i] { return LobbyHelpers::StatusLevelColour(manager.GameSetup().ClientWithIndex(i)); });
    }

    // The clock stands at zero and the map state callback gives no value, so neither brings time
    // or map lookups into a measurement.
    FrameCommandManager manager{std::make_unique<Veltor::Testing::QuietFrameConnection>(), [] { return int64_t{0}; },
                                [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); }};
    Veltor::Testing::LobbyPageLoader pages;
    std::shared_ptr<ContainerWidget> window = std::make_shared<ContainerWidget>();
    std::shared_ptr<ToggleBoxControl> toggle = std::make_shared<ToggleBoxControl>();
    ScrollAreaControl* slots = nullptr;
    // Never saved here.
    UserSettings settings{std::filesystem::temp_directory_path() / "veltor-lobby-bench.yaml", LaunchArguments()};
    // Declared after the window, settings and manager it is built on, so it would also be
    // destroyed before them.
    std::unique_ptr<LobbyPanel> panel;
    std::vector<std::function<ArgbColor()>> colours;
    FixedFace face;

    // The panel goes while the loader is still set. The loader is then withdrawn from the root,
    // because it points to the member pages, which ends with this object.
    ~Lobby() {
        panel.reset();
        WidgetRoot::Instance().SetLoader(nullptr);
    }
};

void BM_LobbyFrameOurs(benchmark::State& state) {
    Lobby lobby;
    const std::string fallback = "Start";
    for (auto _ : state) {
        lobby.panel->Tick();
        // On the first pass this works out the start status; later passes find it cached, since
        // the session stays the same throughout the loop.
        std::string text = lobby.panel->StartButtonText(180, lobby.face, fallback);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(lobby.toggle->CheckedSource());
        benchmark::DoNotOptimize(lobby.toggle->IsVisible());
        for (const auto& colour : lobby.colours) benchmark::DoNotOptimize(colour());
    }
    // An item is one whole frame, not one delegate.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LobbyFrameOurs)->Name("LobbyFrame/Ours");

void BM_LobbyFrameReference(benchmark::State& state) {
    // Stands for the reason the start button shows. The delegate returns it by value, so the
    // reference also pays for a string copy in each frame.
    const std::string shown = "Player 16 is downloading the map";
    std::function<void()> tick = [] {};
    std::function<std::string()> text = [&shown] { return shown; };
    std::function<bool()> checked = [] { return true; };
    std::function<bool()> visible = [] { return true; };
    // Sixteen copies of one delegate, called through std::function like those of the lobby, so the
    // difference lies in what the delegates do and not in how they are called.
    std::vector<std::function<ArgbColor()>> colours(Slots, [] { return ArgbColor(0xFF32CD32u); });
    for (auto _ : state) {
        tick();
        std::string value = text();
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(checked());
        benchmark::DoNotOptimize(visible());
        for (const auto& colour : colours) benchmark::DoNotOptimize(colour());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LobbyFrameReference)->Name("LobbyFrame/Reference");

// Every client's record changes: a new session state with other teams,
// spawn points and colours, every other time.
SessionInfo ChangedSession(const SessionInfo& session) {
    // Works on a copy, leaving the given session as it was for the other half of the pair.
    SessionInfo changed = session;
    for (SessionClient& client : changed.Clients) {
        // Client 5 gets 5 % 4 = 1 here and 16 + 1 - 5 = 12 below; the second value differs for
        // every client, from 16 down to 1.
        client.SlotValueB = client.Index % 4;
        client.SlotValueA = Slots + 1 - client.Index;
        // Flips the low 24 bits and keeps the top eight, so the result differs from the old value
        // whatever that was.
        client.AssignedValue ^= 0x00FFFFFF;
    }
    return changed;
}

// Rebuild is a template argument, so the choice costs nothing inside the timed loop; changing is
// tested on each pass for both sides alike.
template <bool Rebuild>
void SlotRefresh(benchmark::State& state, bool changing) {
    Lobby lobby;
    // Both states are copied before the loop, while the manager still holds the first.
    const SessionInfo sessions[2] = {lobby.manager.GameSetup(), ChangedSession(lobby.manager.GameSetup())};
    int64_t turn = 0;
    for (auto _ : state) {
        // The turn is raised before its low bit is taken, so the first pass sets the changed
        // session and the next the original one. Each pass thus differs from the one before. The
        // manager takes ownership, hence a fresh copy each time, which is timed on both sides.
        if (changing) lobby.manager.SetGameSetup(std::make_unique<SessionInfo>(sessions[++turn & 1]));
        // With the list emptied, the refresh finds no row to keep and has to make all 16.
        if constexpr (Rebuild) lobby.slots->RemoveChildren();
        lobby.panel->RefreshSlotRows();
        benchmark::DoNotOptimize(lobby.slots->Children().size());
    }
    // An item is one slot row, so the rate is per row and not per refresh.
    state.SetItemsProcessed(state.iterations() * Slots);
}

// Four benchmarks come from the one template: the first argument picks keeping or rebuilding the
// rows, the second an unchanged or a changing session. Compare only those with the same second
// argument.
void BM_SlotRefreshOurs(benchmark::State& state) { SlotRefresh<false>(state, false); }
BENCHMARK(BM_SlotRefreshOurs)->Name("LobbySlotRefresh/Ours");
void BM_SlotRefreshReference(benchmark::State& state) { SlotRefresh<true>(state, false); }
BENCHMARK(BM_SlotRefreshReference)->Name("LobbySlotRefresh/Reference");
void BM_SlotRefreshChangedOurs(benchmark::State& state) { SlotRefresh<false>(state, true); }
BENCHMARK(BM_SlotRefreshChangedOurs)->Name("LobbySlotRefreshChanged/Ours");
void BM_SlotRefreshChangedReference(benchmark::State& state) { SlotRefresh<true>(state, true); }
BENCHMARK(BM_SlotRefreshChangedReference)->Name("LobbySlotRefreshChanged/Reference");

} // namespace LobbyFrameBench
