// The map chooser over 1000 maps: one search text, which filters the tab's
// maps (title and author case-folded, or the exact player count), orders
// them by player count and title and rebuilds the rows of what matches.
// Against the real alternative of a plain list: a case-folded filter and a
// stable sort over the same records, then a row per listed map built
// eagerly from the same template (its details and size texts, placed under
// the one before). Both sides find the same maps (checked before timing).

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserSource.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include "TestSupport/Widgets/WidgetParts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace MapChooserSearchBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t MapCount = 1000;
// The two searches take different paths. "4" parses as a whole number, so it also matches maps for
// exactly 4 players, while "map 9" can match by text alone and finds 111 titles: Map 9, Map 90 to
// 99 and Map 900 to 999.
constexpr std::array<std::string_view, 2> Searches{"4", "map 9"};

struct Record {
    std::string Uid;
    std::string Title;
    std::string Author;
    int32_t Players;
};

// The data is the same on each call, so the two benchmarks can build their own copies and still
// compare. Player counts run from 2 to 8 and authors repeat every 37 maps. Titles are unique, so
// ordering by count and then title leaves no ties.
std::vector<Record> Records() {
    std::vector<Record> records;
    for (int32_t i = 0; i < MapCount; ++i)
        records.push_back(
            {"map-" + std::to_string(i), "Map " + std::to_string(i), "Author " + std::to_string(i % 37), 2 + i % 7});
    return records;
}

// Carries only what the cache entry itself holds. Author and player count are left out here,
// because the chooser gets those through BenchSource::FactsOf.
class BenchMap final : public MapCacheEntry {
public:
    explicit BenchMap(const Record& record) : MapCacheEntry(record.Uid) {
        auto details = std::make_shared<MapEntryDetails>();
        details->Status = MapEntryDetails::AvailableStatus;
        details->Classification = 1;
        details->Title = record.Title;
        details->Categories = {"Conquest"};
        details->Width = 64;
        details->Height = 64;
        SetDetails(details);
    }
};

// Keeps two parallel lists in the order of the records: entry i of maps and entry i of facts
// describe the same map. FactsOf depends on that order and on the number in the uid.
class BenchSource final : public MapChooserSource {
public:
    explicit BenchSource(const std::vector<Record>& records) {
        for (const Record& record : records) {
            maps.push_back(std::make_unique<BenchMap>(record));
            facts.push_back({record.Author, record.Players, 0});
        }
    }
    // The pointers are borrowed. The source keeps the maps, so they stay valid as long as it lives
    // and its list is not changed.
    std::vector<MapCacheEntry*> Entries() override {
        std::vector<MapCacheEntry*> all;
        for (const auto& map : maps) all.push_back(map.get());
        return all;
    }
    // Any uid yields the first map, so the source has to be built from at least one record.
    MapCacheEntry& Get(const std::string&) override { return *maps.front(); }
    std::optional<std::string> ChooseInitialMap(const std::optional<std::string>& uid, MtRandom&) override {
        return uid;
    }
    MapChoiceFacts FactsOf(const MapCacheEntry& entry) override {
        // The uids end in the map's index.
        int32_t index = 0;
        const std::string& uid = entry.Uid();
        // Skips the four characters of "map-" and reads the rest: "map-123" gives index 123. The
        // prefix in Records() must keep that length, and its numbering must keep matching the
        // position in the list.
        std::from_chars(uid.data() + 4, uid.data() + uid.size(), index);
        return facts[static_cast<std::size_t>(index)];
    }
    bool RemoteSearchAllowed() override { return false; }
    void QueryRemoteDetails(const std::vector<std::string>&) override {}
    void Delete(MapCacheEntry&) override {}
    void LoadPreview(MapCacheEntry&) override {}
    // The callback is dropped without being run, so work handed over for later adds nothing to the
    // timings.
    void RunAfterDelay(int32_t, std::function<void()>) override {}

    std::vector<std::unique_ptr<BenchMap>> maps;
    std::vector<MapChoiceFacts> facts;
};

template <class T>
T& Part(WidgetNode& parent, std::string_view id, IntRect bounds) {
    // The reference stays usable only because the widget tree holds on to the new part after this
    // call.
    return *Veltor::Testing::AddWidgetPart<T>(parent, id, bounds);
}

struct ChooserBench {
    ChooserBench() : records(Records()), source(records) {
        // The wording matches the rows of the reference, such as "4 players" and "small", so both
        // sides deal with texts of about the same length.
        Veltor::Testing::MemoryFileSystem texts({{"chooser.ftl", "map-chooser-players = { $players } players\n"
                                                                 "map-chooser-size-small = small\n"}});
        const std::vector<std::string> names = {"chooser.ftl"};
        Localization::Shared().Initialize("en", names, texts);
        // The whole tree is put together before the panel is constructed over it at the end, with
        // each part under an id that the panel class declares.
        WidgetNode& window = Part<ContainerWidget>(*screen, "chooser", {0, 0, 800, 600});
        for (std::string_view id : {MapChooserPanel::SelectButtonId, MapChooserPanel::BackButtonId,
                                    MapChooserPanel::DeleteButtonId, MapChooserPanel::DeleteAllButtonId})
            Part<ClickableControl>(window, id, {0, 0, 60, 20});
        Part<ChoiceButtonControl>(window, MapChooserPanel::OrderingId, {0, 0, 60, 20});
        Part<TextLabelControl>(window, MapChooserPanel::RemoteNoticeId, {0, 0, 60, 20});
        search = &Part<TextInputControl>(window, MapChooserPanel::SearchId, {0, 0, 100, 20});
        // The template must keep the size used in BM_PlainFilterAndSort. At 120 high, a list 560
        // high has room for fewer than five rows at a time, whereas the reference builds one for
        // each match.
        WidgetNode& row = Part<ListRowControl>(window, MapChooserPanel::RowTemplateId, {0, 0, 100, 120});
        Part<TextLabelControl>(row, MapChooserPanel::RowDetailsId, {0, 0, 100, 10});
        Part<TextLabelControl>(row, MapChooserPanel::RowSizeId, {0, 10, 100, 10});
        for (const MapChooserPanel::TabIds& tab : MapChooserPanel::Tabs) {
            Part<ClickableControl>(window, tab.Button, {0, 0, 60, 20});
            WidgetNode& panel = Part<ContainerWidget>(window, tab.Panel, {0, 40, 800, 560});
            list = &Part<ScrollAreaControl>(panel, MapChooserPanel::ListId, {0, 0, 800, 560});
        }
        chooser = std::make_unique<MapChooserPanel>(
            window, source, std::nullopt, 1, [] {}, nullptr, nullptr, 1);
    }
    // The text is stored before the edit handler runs, so whatever the handler triggers already
    // reads the new search.
    void Search(std::string_view text) {
        search->SetText(text);
        search->OnTextEdited();
    }

    // Members are initialised in this order, and source is built from records, so records has to
    // come first.
    std::vector<Record> records;
    BenchSource source;
    std::shared_ptr<ContainerWidget> screen = std::make_shared<ContainerWidget>();
    TextInputControl* search = nullptr;
    ScrollAreaControl* list = nullptr;
    // Declared last so that it is destroyed first, while the source and the widgets it was built
    // over still exist.
    std::unique_ptr<MapChooserPanel> chooser;
};

// Returns pointers into the given records, which must outlive the result and stay unchanged. For
// "4", record 2 matches by its 4 players alone, and record 78 by its author alone, since 78 % 37
// is 4.
std::vector<const Record*> PlainFilterAndSort(const std::vector<Record>& records, std::string_view text) {
    const std::string folded = FoldCaseInvariant(text);
    int32_t number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number counts only if the whole text was read. "4" gives 4, "map 9" fails at once, and
    // "4x" stops early; the last two fall back to -1, which no record has as its player count.
    if (error != std::errc() || end != text.data() + text.size()) number = -1;
    std::vector<const Record*> found;
    for (const Record& record : records)
        if (FoldCaseInvariant(record.Title).find(folded) != std::string::npos ||
            FoldCaseInvariant(record.Author).find(folded) != std::string::npos || record.Players == number)
            found.push_back(&record);
    // Titles compare as plain characters, not as numbers: among the maps for 4 players, "Map 16"
    // comes before "Map 2". The chooser has to order them the same way to pass CheckSameMaps.
    std::stable_sort(found.begin(), found.end(), [](const Record* a, const Record* b) {
        return a->Players != b->Players ? a->Players < b->Players : a->Title < b->Title;
    });
    return found;
}

// Compares uids position by position, so a different order fails as well as a different set. The
// length test comes first and keeps the loop from reading past the shorter list.
void CheckSameMaps(ChooserBench& bench) {
    for (std::string_view text : Searches) {
        bench.Search(text);
        const std::vector<const Record*> plain = PlainFilterAndSort(bench.records, text);
        const std::vector<std::string>& listed = bench.chooser->VisibleMaps();
        bool same = listed.size() == plain.size();
        for (std::size_t i = 0; same && i < listed.size(); ++i) same = listed[i] == plain[i]->Uid;
        if (!same) throw InvalidOperationError("The chooser and the plain filter disagree.");
    }
}

void BM_ChooserSearch(benchmark::State& state) {
    ChooserBench bench;
    CheckSameMaps(bench);
    std::size_t next = 0;
    for (auto _ : state) {
        // Alternating makes each search differ from the one before. The check above ends on "map
        // 9", so even the first timed search changes the text. The reported time is an average
        // over both searches.
        bench.Search(Searches[next++ % Searches.size()]);
        benchmark::DoNotOptimize(bench.chooser->VisibleMaps().size());
    }
}
BENCHMARK(BM_ChooserSearch)->Name("MapChooserSearch.Maps1000/Ours")->Unit(benchmark::kMicrosecond);

void BM_PlainFilterAndSort(benchmark::State& state) {
    const std::vector<Record> records = Records();
    const auto list = std::make_shared<ContainerWidget>();
    WidgetNode& row = Part<ListRowControl>(*list, MapChooserPanel::RowTemplateId, {0, 0, 100, 120});
    Part<TextLabelControl>(row, MapChooserPanel::RowDetailsId, {0, 0, 100, 10});
    Part<TextLabelControl>(row, MapChooserPanel::RowSizeId, {0, 10, 100, 10});
    // Cloned before the loop because the row itself sits in the list, and the first RemoveChildren
    // takes it out. The clone is held separately and serves every later row.
    const std::shared_ptr<WidgetNode> rowTemplate = row.Clone();
    std::size_t next = 0;
    for (auto _ : state) {
        auto found = PlainFilterAndSort(records, Searches[next++ % Searches.size()]);
        // Dropping the rows of the previous iteration is part of the timed work, as a real list
        // would have to replace them too.
        list->RemoveChildren();
        int32_t y = 0;
        for (const Record* record : found) {
            std::shared_ptr<WidgetNode> made = rowTemplate->Clone();
            // The label's function owns its text, so it does not depend on the found list, which
            // ends with the iteration.
            made->GetById<TextLabelControl>(MapChooserPanel::RowDetailsId)->TextSource =
                [text = record->Title + " - " + std::to_string(record->Players) +
                        " players"]() -> std::optional<std::string> { return text; };
            made->GetById<TextLabelControl>(MapChooserPanel::RowSizeId)->TextSource =
                []() -> std::optional<std::string> { return "small"; };
            made->Bounds.Y = y;
            // Stacks the rows: they start at 0, 120, 240 and so on. The height must be read before
            // the row is moved into the list below.
            y += made->Bounds.Height;
            list->AddChild(std::move(made));
        }
        benchmark::DoNotOptimize(list->Children().size());
    }
}
BENCHMARK(BM_PlainFilterAndSort)->Name("MapChooserSearch.Maps1000/Reference")->Unit(benchmark::kMicrosecond);

} // namespace MapChooserSearchBench
