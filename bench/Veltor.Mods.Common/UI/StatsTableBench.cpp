// The statistics panel's summary table for 16 participants in two teams,
// drawn 1000 times: every column label asks for its text, which is made
// again only when its value changed. Against making every text of the
// same table again at each draw.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatistics.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/InGame/ParticipantStatsPanel.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/LineGraphControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

// The tests' world of participants in teams.
#include "Veltor.Mods.Common/UI/InGame/DisplayWorld.h"

#include "SevenPixelFonts.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace StatsTableBench {

using namespace Veltor;
using namespace Veltor::Common;
using Panel = ParticipantStatsPanel;

// Both benchmarks build a StatsTable and then add up the lengths of the table's texts, Draws times
// per iteration; handing the sum to DoNotOptimize keeps the text work from being removed. The
// first asks the label text sources that the panel set up, the second reads statistics, accounts
// and balances of each participant and formats them anew. The values are set in the constructor
// and do not change during the loops, so the first measures labels whose values stay the same.
constexpr int32_t Draws = 1000;

using StatsFonts = Veltor::Bench::SevenPixelFonts;

// The local shared_ptr ends with the call, so the returned reference relies on the parent's tree
// keeping the child alive.
template <class T>
T& StatsPart(WidgetNode& parent, std::string_view id) {
    auto child = std::make_shared<T>();
    child->Id = std::string(id);
    child->Bounds = IntRect(0, 0, 400, 20);
    parent.AddChild(child);
    return *child;
}

// The constructor's order matters: the panel is built on a tree that already holds its parts, and
// the labels are gathered only after a view is selected. The panel is declared after the fonts,
// world, settings and widget it works with, so it is destroyed before them.
struct StatsTable {
    StatsTable() : w(std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2}) {
        LabelFonts::Install(&fonts);
        for (std::string_view id : Panel::HeaderIds) StatsPart<ContainerWidget>(*widget, id);
        auto& list = StatsPart<ScrollAreaControl>(*widget, Panel::ListId);
        for (std::size_t i = 0; i < Panel::TemplateIds.size(); ++i) {
            auto& row = StatsPart<ListRowControl>(list, Panel::TemplateIds[i]);
            StatsPart<TextLabelControl>(row, Panel::NameId);
            // Only the template at index 5 receives the summary columns. The label search at the
            // end of the constructor looks for exactly these ids, so rows made without them
            // contribute nothing to the measurement.
            if (i == 5)
                for (std::string_view column : Panel::SummaryColumnIds) StatsPart<TextLabelControl>(row, column);
        }
        StatsPart<TextLabelControl>(StatsPart<ListRowControl>(list, Panel::TeamTemplateId), Panel::TeamLabelId);
        for (std::string_view area : Panel::GraphAreaIds)
            StatsPart<LineGraphControl>(StatsPart<ContainerWidget>(*widget, area), Panel::GraphId);
        StatsPart<ChoiceButtonControl>(*widget, Panel::DropDownId);
        StatsPart<KeyHandlerListControl>(*widget, Panel::KeyListenerId);
        // The values grow with the index so that the rows differ: participant 0 has zeros,
        // participant 15 has 45 destroyed, a value of 18750 and 600 commands.
        for (std::size_t i = 0; i < w.players.size(); ++i) {
            ParticipantStatistics& stats = w.Statistics(i);
            stats.MobilesDestroyed = static_cast<int32_t>(i) * 3;
            stats.ValueDestroyed = static_cast<int32_t>(i) * 1250;
            stats.CommandsIssued = static_cast<int32_t>(i) * 40;
        }
        // The reference reads this number back from the world and passes it to RateText, so its
        // command rate rests on the same elapsed time.
        w.world->SetFrameNumber(4500);
        panel = std::make_unique<Panel>(*widget, *w.world, nullptr, &settings);
        panel->SelectView(6);
        labels.clear();
        // Goes through all rows of the list, and GetById yields null where a row has no such
        // column. The stored pointers do not own their labels and hold only as long as these rows
        // stay in the tree.
        for (const auto& row : list.Children())
            for (std::string_view column : Panel::SummaryColumnIds)
                if (auto* label = row->GetById<TextLabelControl>(column)) labels.push_back(label);
    }
    // Uninstalls the fonts while the member still exists, so that the shared pointer is not left
    // aimed at a destroyed object.
    ~StatsTable() { LabelFonts::Install(nullptr); }

    StatsFonts fonts;
    DisplayTesting::DisplayWorld w;
    WidgetLogicSettings settings;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::unique_ptr<Panel> panel;
    std::vector<TextLabelControl*> labels;
};

void BM_StatsTableOurs(benchmark::State& state) {
    StatsTable table;
    for (auto _ : state) {
        std::size_t length = 0;
        // TextSource is called for each label at each draw, and its result is dereferenced
        // unchecked, so every gathered label needs a source that returns a text.
        for (int32_t draw = 0; draw < Draws; ++draw)
            for (TextLabelControl* label : table.labels) length += label->TextSource()->size();
        benchmark::DoNotOptimize(length);
    }
    // One item is a draw of the whole table, not a single label; the reference uses the same unit.
    state.SetItemsProcessed(state.iterations() * Draws);
}
BENCHMARK(BM_StatsTableOurs)->Name("StatsTable/Ours")->Unit(benchmark::kMillisecond);

// Every text of the table, made from the values at each draw.
void BM_StatsTableReference(benchmark::State& state) {
    StatsTable table;
    // Read once before the loop, since the world does not advance while the benchmark runs.
    const int32_t frames = table.w.world->FrameNumber();
    for (auto _ : state) {
        std::size_t length = 0;
        for (int32_t draw = 0; draw < Draws; ++draw)
            for (ParticipantObject* participant : table.w.players) {
                // Statistics must exist for every participant, as the pointer is dereferenced at
                // once. The account and the balance may be null and then count as 0, giving "$0"
                // and "0 / 0".
                const ParticipantStatistics& s = *ParticipantStatistics::Of(participant);
                const ResourceAccount* account = ResourceAccount::Of(participant);
                const SupplyBalanceComponent* balance = SupplyBalanceComponent::Of(participant);
                // Only the length of each text is kept. For participant 2, the value destroyed of
                // 2500 becomes "$2500" further down and adds 5.
                length += fmt::format("${}", account != nullptr ? account->TotalHeld() : 0).size();
                length += fmt::format("{} / {}", balance != nullptr ? balance->Supply() : 0,
                                      balance != nullptr ? balance->Demand() : 0)
                              .size();
                length += fmt::format("{}", s.MobilesDestroyed + s.StructuresDestroyed).size();
                length += fmt::format("{}", s.MobilesLost + s.StructuresLost).size();
                length += fmt::format("${}", s.ValueDestroyed).size();
                length += fmt::format("${}", s.ValueLost).size();
                length += fmt::format("{}", s.ForceTypes().Count()).size();
                length += Panel::RateText(s.CommandsIssued, frames).size();
            }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * Draws);
}
BENCHMARK(BM_StatsTableReference)->Name("StatsTable/Reference")->Unit(benchmark::kMillisecond);

} // namespace StatsTableBench
