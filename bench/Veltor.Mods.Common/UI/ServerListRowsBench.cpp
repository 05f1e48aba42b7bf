// The server list taking in a LAN change: 200 local games (new listings at
// every change, as the replies bring them) united by key
// (UnionByKey), merged over 2000 master-server games (SetOverriding) and
// turned into grouped, ordered and filtered rows (BuildRows). Against the
// real alternative of a plain list: the same merge done with an
// unordered_set key filter and one std::stable_sort of the whole list by
// group and state, then every row built eagerly from the same templates
// (a header per group, a game row with its title, players, state and
// location texts).

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Hosting/GameListing.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Collections/UnionByKey.h"
#include "Veltor.Mods.Common/ServerList/ServerBrowserPanel.h"
#include "Veltor.Mods.Common/ServerList/ServerListSources.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "SevenPixelFonts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ServerListRowsBench {

using namespace Veltor;
using namespace Veltor::Common;

using Entry = ServerBrowserPanel::Entry;

// Both benchmarks build the same ListBench, whose constructor makes all the listings through
// MakeGame, so an iteration times only the step from listings to a vector of row widgets. The
// first passes the LAN games through UnionByKey, the panel's entry store and BuildRows. The second
// filters by key, sorts and erases in plain vectors, borrowing the panel's GroupOrder, ListOrder
// and IsFiltered, and then has EagerRows clone the templates. AddServerRowTemplates supplies the
// templates in both cases, once inside the panel's tree and once in a container of the reference's
// own.
constexpr int32_t MasterGames = 2000;
constexpr int32_t LanGames = 200;

// Lets Localization initialise without touching the disk. TryOpen and Exists can report absence
// through their result; Open has no such result and therefore throws.
class ServerListNoFiles final : public ReadOnlyFileSystem {
public:
    std::unique_ptr<Stream> Open(std::string_view name) const override { throw FileNotFoundError(std::string(name)); }
    bool TryOpen(std::string_view, std::unique_ptr<Stream>&) const override { return false; }
    bool Exists(std::string_view) const override { return false; }
};

template <class T>
std::shared_ptr<T> Part(WidgetNode& parent, std::string_view id) {
    auto child = std::make_shared<T>();
    child->Id = std::string(id);
    child->Bounds = IntRect(0, 0, 120, 10);
    // The requires test is made on the dependent type T, so part types without a FontName member
    // drop the assignment instead of failing to compile.
    if constexpr (requires { child->FontName; }) child->FontName = "Regular";
    parent.AddChild(child);
    return child;
}

// The header and server row templates of the panel's list.
std::pair<std::shared_ptr<ListRowControl>, std::shared_ptr<ListRowControl>> AddServerRowTemplates(WidgetNode& list) {
    // The ids are the panel's own constants because parts are found by id: EagerRows looks up its
    // labels in the clones with the same constants.
    auto header = Part<ListRowControl>(list, ServerBrowserPanel::HeaderTemplateId);
    Part<TextLabelControl>(*header, ServerBrowserPanel::HeaderLabelId);
    auto row = Part<ListRowControl>(list, ServerBrowserPanel::ServerTemplateId);
    Part<HintLabelControl>(*row, ServerBrowserPanel::RowTitleId);
    Part<PictureControl>(*row, ServerBrowserPanel::RowPasswordId);
    Part<HintLabelControl>(*row, ServerBrowserPanel::RowPlayersId);
    Part<TextLabelControl>(*row, ServerBrowserPanel::RowStateId);
    Part<TextLabelControl>(*row, ServerBrowserPanel::RowLocationId);
    return {header, row};
}

// Games of four contents in every state; a tenth of the LAN games carry
// the key of a master-server game.
Entry MakeGame(int32_t i, bool lan) {
    auto game = std::make_shared<GameListing>();
    game->Name = "game " + std::to_string(i);
    game->Address = (lan ? "192.168.0." : "10.0.") + std::to_string(i) + ":1234";
    // LAN game 30 gets host-300, which master game 300 has as well; LAN game 31 gets host-2031,
    // past the master range of 0 to 1999. With 200 LAN games, 20 ids are shared.
    if (lan)
        game->SecondaryId = "host-" + std::to_string(i % 10 == 0 ? i * 10 : MasterGames + i);
    else
        game->SecondaryId = "host-" + std::to_string(i);
    // Remainders 0 and 1 give the content and version that ListBench sets as local, 2 gives the
    // same content in another version, and 3 gives another content.
    game->ContentId = i % 4 == 3 ? "other" : "tesk";
    game->ContentVersion = i % 4 == 2 ? "0.9" : "1.0";
    game->ContentTitle = game->ContentId;
    // States run from 1 to 3. Since 3 and 4 share no factor, any 12 consecutive games pair every
    // state with every remainder used for the content.
    game->State = 1 + i % 3;
    game->Players = i % 7;
    game->Spectators = i % 5 == 0 ? 1 : 0;
    game->OpenSeats = 8;
    // Starting at 10 keeps the minutes at two digits, from 10 to 59, so the timestamp stays well
    // formed without padding.
    game->Started = "2026-01-01T00:" + std::to_string(10 + i % 50) + ":00Z";
    game->CompatibilityStatus = i % 11 == 0 ? 1 : 0;
    game->IsJoinable = game->CompatibilityStatus == 0;
    return game;
}

// Adapts EntryKey, which takes a listing, to the entries that UnionByKey handles. The reference
// dereferences the result directly, so each listing made here must have a key.
std::optional<std::string> KeyOf(const Entry& entry) { return ServerListSources::EntryKey(*entry); }

// The fonts and settings members are handed out by address. The unique_ptr member rules out
// copying and the declared destructor suppresses the implicit move, so those addresses hold for
// the whole life of the object.
struct ListBench {
    ListBench() {
        LabelFonts::Install(&fonts);
        Localization::Shared().Initialize("en", {}, ServerListNoFiles());
        // Done before the panel exists and again after it is destroyed, so that actions queued
        // during one bench do not carry over into the next.
        ReplaceSharedDelayedActionQueue();
        widget = std::make_shared<ContainerWidget>();
        auto list = Part<ScrollAreaControl>(*widget, ServerBrowserPanel::ServerListId);
        AddServerRowTemplates(*list);
        Part<TextLabelControl>(*widget, ServerBrowserPanel::ProgressLabelId);
        settings.GameFilterFlags = 15;
        ServerBrowserPanel::Services services;
        services.Local.ContentId = "tesk";
        services.Local.ContentVersion = "1.0";
        services.Settings = &settings;
        panel = std::make_unique<ServerBrowserPanel>(*widget, std::move(services), nullptr);
        for (int32_t i = 0; i < MasterGames; ++i) master.push_back(MakeGame(i, false));
        for (int32_t i = 0; i < LanGames; ++i) lan.push_back(MakeGame(i, true));
        for (const Entry& entry : lan) lanAgain.push_back(std::make_shared<const GameListing>(*entry));
        // The master games are set once, outside the timed loop; the iterations replace only the
        // overriding LAN list.
        panel->Entries()->SetPrimary(master);
    }
    ~ListBench() {
        // Members are destroyed only after this body has run. Without the explicit reset the panel
        // would still be alive when the queue is replaced and the fonts are uninstalled.
        panel.reset();
        ReplaceSharedDelayedActionQueue();
        LabelFonts::Install(nullptr);
    }

    Bench::SevenPixelFonts fonts;
    GameSettings settings;
    std::shared_ptr<ContainerWidget> widget;
    std::unique_ptr<ServerBrowserPanel> panel;
    std::vector<Entry> master;
    std::vector<Entry> lan;
    // The same games answered again: every LAN change brings listings of
    // its own.
    std::vector<Entry> lanAgain;
    // Stays empty: it fills the second input of the union, so the united list comes from the LAN
    // games alone.
    std::vector<Entry> registry;
};

void BM_ServerListOurs(benchmark::State& state) {
    ListBench bench;
    bool again = false;
    for (auto _ : state) {
        // The first pass takes lanAgain, the next lan, and so on. Consecutive updates thus carry
        // equal values in different listing objects, and a shortcut on equal pointers cannot hide
        // the work.
        again = !again;
        std::vector<Entry> united = UnionByKey<Entry>(again ? bench.lanAgain : bench.lan, bench.registry, KeyOf);
        std::vector<Entry> merged = bench.panel->Entries()->SetOverriding(std::move(united));
        // Declared inside the loop so that each BuildRows call starts with a null pointer and not
        // with a row of the previous pass.
        std::shared_ptr<ListRowControl> next;
        std::vector<std::shared_ptr<WidgetNode>> rows = bench.panel->BuildRows(merged, next);
        benchmark::DoNotOptimize(rows.data());
    }
    // Counts the 2200 games going in, not the rows coming out. The reference counts the same way,
    // which keeps the two rates comparable.
    state.SetItemsProcessed(state.iterations() * (MasterGames + LanGames));
}
BENCHMARK(BM_ServerListOurs)->Name("ServerListRows/Ours")->Unit(benchmark::kMillisecond);

// The closure owns its text and returns a copy at each call, so a row does not depend on the
// listing it was made from.
std::function<std::optional<std::string>()> Fixed(std::string text) {
    return [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

// The rows of the merged, ordered and filtered games, each cloned from its
// template and given its texts.
std::vector<std::shared_ptr<WidgetNode>> EagerRows(const std::vector<Entry>& games, const WidgetNode& header,
                                                   const WidgetNode& row) {
    std::vector<std::shared_ptr<WidgetNode>> rows;
    std::string group;
    for (const Entry& game : games) {
        // Only the previous label is compared, so the games must arrive with each group
        // contiguous, or a group would get several headers. The rows.empty() test gives the first
        // group its header even when its label is empty and equals the initial value of group.
        if (std::string label = game->ContentLabel(); rows.empty() || label != group) {
            std::shared_ptr<WidgetNode> made = header.Clone();
            made->GetById<TextLabelControl>(ServerBrowserPanel::HeaderLabelId)->TextSource = Fixed(label);
            rows.push_back(std::move(made));
            group = std::move(label);
        }
        std::shared_ptr<WidgetNode> made = row.Clone();
        made->GetById<HintLabelControl>(ServerBrowserPanel::RowTitleId)->TextSource =
            Fixed(game->Name.value_or(std::string()));
        made->GetById<HintLabelControl>(ServerBrowserPanel::RowPlayersId)->TextSource =
            Fixed(std::to_string(game->Players) + " / " + std::to_string(game->OpenSeats));
        // Of the states MakeGame assigns, 1 reads as Waiting, while 2 and 3 read as Playing.
        made->GetById<TextLabelControl>(ServerBrowserPanel::RowStateId)->TextSource =
            Fixed(game->State >= 2 ? "Playing" : "Waiting");
        made->GetById<TextLabelControl>(ServerBrowserPanel::RowLocationId)->TextSource =
            Fixed(game->Location.value_or(std::string()));
        rows.push_back(std::move(made));
    }
    return rows;
}

void BM_ServerListReference(benchmark::State& state) {
    ListBench bench;
    // Templates of the same parts as the panel's.
    const auto list = std::make_shared<ContainerWidget>();
    const auto [header, row] = AddServerRowTemplates(*list);
    for (auto _ : state) {
        // The LAN keys are collected first so that a LAN game displaces the master game with its
        // key. The 20 shared keys leave 1980 master games, and the 200 LAN games bring the list to
        // 2180.
        std::unordered_set<std::string> keys;
        for (const Entry& entry : bench.lan) keys.insert(*KeyOf(entry));
        std::vector<Entry> merged;
        merged.reserve(bench.master.size() + bench.lan.size());
        for (const Entry& entry : bench.master)
            if (!keys.contains(*KeyOf(entry))) merged.push_back(entry);
        merged.insert(merged.end(), bench.lan.begin(), bench.lan.end());
        // Higher group orders come first, then lower list orders, then more players: 6 players
        // precede 2 when the rest is equal. Full ties keep their insertion order, master games
        // before LAN games.
        std::stable_sort(merged.begin(), merged.end(), [&](const Entry& a, const Entry& b) {
            const int32_t groupA = bench.panel->GroupOrder(*a), groupB = bench.panel->GroupOrder(*b);
            if (groupA != groupB) return groupA > groupB;
            const int32_t keyA = ServerBrowserPanel::ListOrder(*a), keyB = ServerBrowserPanel::ListOrder(*b);
            if (keyA != keyB) return keyA < keyB;
            return a->Players > b->Players;
        });
        // Erasing keeps the sorted order, so the groups stay contiguous for EagerRows.
        std::erase_if(merged, [&](const Entry& entry) { return bench.panel->IsFiltered(*entry); });
        std::vector<std::shared_ptr<WidgetNode>> rows = EagerRows(merged, *header, *row);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * (MasterGames + LanGames));
}
BENCHMARK(BM_ServerListReference)->Name("ServerListRows/Reference")->Unit(benchmark::kMillisecond);

} // namespace ServerListRowsBench
