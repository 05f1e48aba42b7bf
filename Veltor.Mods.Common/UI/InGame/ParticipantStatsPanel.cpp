/*
 * Shows the participants' statistics in one view at a time: an empty one, six tables or two
 * graphs. The constructor gathers the teams, takes the row templates out of the list and makes one
 * option per view. A drop-down row, a hotkey or SelectView then runs the option's Select, which
 * clears the old view before it builds the new one. Table rows come from builder functions chosen
 * by view number. Their labels hold callbacks that read the simulation when asked, so the figures
 * change without the rows being built again.
 */
#include "Veltor.Mods.Common/UI/InGame/ParticipantStatsPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Combat/Targeting/Targetable.h"
#include "Veltor.Mods.Common/Economy/StorageCapacityComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatistics.h"
#include "Veltor.Mods.Common/Movement/ExitPoint.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"
#include "Veltor.Mods.Common/UI/Stats/ChargeTimerStrip.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Stats/EntityCountStrip.h"
#include "Veltor.Mods.Common/UI/Displays/GradientRectControl.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/InGame/ParticipantSelectorPanel.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/LineGraphControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Stats/ParticipantIconStrip.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Stats/ProductionStrip.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/StackedListLayout.h"
#include "Veltor.Mods.Common/UI/InGame/SupplyStateColours.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <set>

namespace Veltor::Common {

namespace ParticipantStatsPanelDetail {

constexpr std::string_view StatsOwner = "The statistics panel";

std::string StatsNumberText(int32_t value) { return fmt::format("{}", value); }

// The label shows format(value()), made again only when the value changes.
template <class Value>
void BindStatsColumn(WidgetNode& row, std::string_view id, std::function<Value()> value,
                     std::string (*format)(const Value&)) {
    auto& label = RequiredWidget<TextLabelControl>(row, id, StatsOwner);
    // Only the formatting is cached. The value itself is fetched at each read of the label, so a
    // costly getter runs each time even when the text stays the same.
    auto cache = std::make_shared<LastResultCache<std::optional<Value>, std::string>>(
        [format](const std::optional<Value>& key) { return key ? format(*key) : std::string(); });
    label.TextSource = [cache, value = std::move(value)]() -> std::optional<std::string> {
        return cache->Get(std::optional<Value>(value()));
    };
}

std::string StatsPlainText(const int32_t& value) { return StatsNumberText(value); }
std::string StatsCashText(const int32_t& value) {
    return std::string(ParticipantStatsPanel::CashPrefix) + StatsNumberText(value);
}
std::string StatsPairText(const std::pair<int32_t, int32_t>& value) {
    return StatsNumberText(value.first) + std::string(ParticipantStatsPanel::PairSeparator) +
           StatsNumberText(value.second);
}

// An entity counts only while it is in the world and neither destroyed nor dead, so cargo or a
// wreck that is still owned is left out.
bool StatsEntityCounts(const SimEntity& entity, const ParticipantObject& participant) {
    return entity.Owner() == &participant && entity.InWorld() && !entity.Destroyed() && !entity.IsDead();
}

// The participant's living entities with a T that passes the test.
template <class T, class Test>
int32_t StatsCountEntities(SimulationWorld& world, const ParticipantObject& participant, Test test) {
    // Collects ids and not hits, so an entity with two matching components counts once.
    std::set<uint32_t> counted;
    world.Components().ForEach<T>([&](SimEntity& entity, T& component) {
        if (StatsEntityCounts(entity, participant) && test(component)) counted.insert(entity.ID());
    });
    return static_cast<int32_t>(counted.size());
}

// Both corners belong to the area, hence the added 1: corners (1, 1) and (10, 5) give 10 * 5 = 50
// cells. The factors are widened first, so the product cannot overflow 32 bits. No map or an
// inverted area gives 0, which PercentText handles.
int64_t StatsCellCount(const SimulationWorld& world) {
    const GridMap* map = world.Map();
    if (map == nullptr) return 0;
    const MapCoord first = map->AllCells().MapTopLeft();
    const MapCoord last = map->AllCells().MapBottomRight();
    if (last.U < first.U || last.V < first.V) return 0;
    return (static_cast<int64_t>(last.U) - first.U + 1) * (static_cast<int64_t>(last.V) - first.V + 1);
}

} // namespace ParticipantStatsPanelDetail

ParticipantStatsPanel::ParticipantStatsPanel(WidgetNode& widget, SimulationWorld& world, Viewport* viewport,
                                             const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings)
    : world_(&world), viewport_(viewport) {
    using ParticipantStatsPanelDetail::StatsOwner;
    // Held as a replaceable callback, which HandleKey tests before use; left empty, the hotkeys
    // work in silence.
    PlaySound = [&world](const std::string& name) { IconGridControl::PlayUiSound(world, name); };

    // The click sound is taken from the logic setting first, then from the interface value of the
    // same name, then from the built-in default.
    const TextNode* sound = arguments != nullptr ? arguments->Find(std::string(ClickSoundArgument)) : nullptr;
    if (sound != nullptr)
        clickSound_ = std::string(sound->Value().View());
    else if (!UiValueTable::TryGet(ClickSoundArgument, clickSound_))
        clickSound_ = std::string(DefaultClickSound);

    std::shared_ptr<const KeyBindingLookup> current;
    if (bindings == nullptr) {
        current = KeyBindingLookup::Current();
        bindings = current.get();
    }
    // The setting's key is the hotkey's name with the common suffix. A view whose setting is
    // missing keeps a default chord, and bindings are needed only once a setting names one.
    for (std::size_t k = 0; k < HotkeyNames.size(); ++k) {
        const std::string key = std::string(HotkeyNames[k]) + std::string(HotkeySuffix);
        const TextNode* named = arguments != nullptr ? arguments->Find(key) : nullptr;
        if (named == nullptr) continue;
        if (bindings == nullptr)
            throw NullReferenceError(
                fmt::format("The statistics panel's '{}' names a key binding, and there are none.", key));
        hotkeys_[k] = bindings->Get(named->Value().View());
    }

    // Gathered before the widgets are set up, as NeedsHeaderShift counts these lists further down.
    // The flat list keeps the team order, so the graph series come in the same order as the table
    // rows.
    teams_ = ParticipantSelectorPanel::TeamsOf(world);
    for (const auto& group : teams_)
        participants_.insert(participants_.end(), group.second.begin(), group.second.end());
    // Team headers are left out only when the single group has key 0. The size test comes first
    // and also keeps an empty list from being indexed.
    teamHeadersShown_ = teams_.size() != 1 || teams_[0].first != 0;

    for (std::size_t i = 0; i < HeaderIds.size(); ++i)
        headers_[i] = &RequiredWidget<WidgetNode>(widget, HeaderIds[i], StatsOwner);
    list_ = &RequiredWidget<ScrollAreaControl>(widget, ListId, StatsOwner);
    list_->Layout = std::make_shared<StackedListLayout>(*list_);
    list_->CollapseHidden = true;
    // Has to follow the lookups of the headers and the list, since ShiftHeader moves the one by
    // the scrollbar width of the other.
    if (NeedsHeaderShift()) {
        list_->ScrollbarPlacement = ScrollAreaControl::ScrollbarLeft;
        for (WidgetNode* header : headers_) ShiftHeader(*header);
    }
    // The templates are children of the list, which is emptied below and again at each change of
    // view. The panel therefore keeps clones, and these must be made before RemoveChildren.
    for (std::size_t i = 0; i < TemplateIds.size(); ++i)
        templates_[i] = RequiredWidget<WidgetNode>(*list_, TemplateIds[i], StatsOwner).Clone();
    for (std::size_t i = 0; i < GraphAreaIds.size(); ++i) {
        graphAreas_[i] = &RequiredWidget<WidgetNode>(widget, GraphAreaIds[i], StatsOwner);
        // Both areas name their graph with the same id, so each lookup starts from its own area
        // and not from the panel's widget.
        graphs_[i] = &RequiredWidget<LineGraphControl>(*graphAreas_[i], GraphId, StatsOwner);
    }
    teamTemplate_ = RequiredWidget<WidgetNode>(*list_, TeamTemplateId, StatsOwner).Clone();
    list_->RemoveChildren();

    dropDown_ = &RequiredWidget<ChoiceButtonControl>(widget, DropDownId, StatsOwner);
    // The position in this array must match the table number that the builder passes to TableRow,
    // as the same number picks the template and the header. View 5, for example, uses position 4,
    // which is BuildAccountRow, and that asks for table 4.
    static constexpr std::array<RowBuilder, TableCount> builders = {
        &ParticipantStatsPanel::BuildCounterRow,  &ParticipantStatsPanel::BuildControlRowA,
        &ParticipantStatsPanel::BuildControlRowB, &ParticipantStatsPanel::BuildControlRowC,
        &ParticipantStatsPanel::BuildAccountRow,  &ParticipantStatsPanel::BuildSummaryRow};
    for (int32_t k = 0; k < ViewCount; ++k) {
        StatsOption& option = options_.emplace_back();
        option.Label = LocalizeText(OptionKeys[static_cast<std::size_t>(k)]);
        option.IsSelected = [this, k] { return selectedView_ == k; };
        if (k >= 1 && k <= TableCount) option.Template = templates_[static_cast<std::size_t>(k - 1)].get();
        // Stays empty for view 0, whose Select returns before the call. A further view would need
        // a branch here, because calling an empty std::function throws std::bad_function_call.
        std::function<void()> view;
        if (k >= 1 && k <= TableCount)
            view = [this, builder = builders[static_cast<std::size_t>(k - 1)]] { ShowRows(builder); };
        else if (k == 7)
            view = [this] { ShowFirstGraph(); };
        else if (k == 8)
            view = [this] { ShowSecondGraph(); };
        // Captures the view's number and looks the option up when run, because a reference taken
        // here could be left dangling while the loop still adds options.
        option.Select = [this, k, view = std::move(view)] {
            const StatsOption& chosen = options_[static_cast<std::size_t>(k)];
            // The empty view hides the list as well and builds nothing, so only the drop-down's
            // label shows which view is chosen.
            if (k == 0) {
                dropDown_->LabelTextSource = [text = chosen.Label]() -> std::optional<std::string> { return text; };
                list_->Visible = false;
                ClearView();
                selectedView_ = 0;
                return;
            }
            // The order matters. The old rows go first, then the list is shown, so that a graph
            // view can hide it again in ShowGraph. The width is fitted before the view is built,
            // because ShowRows lays out the team headers from the list's width.
            ClearView();
            list_->Visible = true;
            dropDown_->LabelTextSource = [text = chosen.Label]() -> std::optional<std::string> { return text; };
            selectedView_ = k;
            if (chosen.Template != nullptr) FitListWidth(*chosen.Template);
            view();
        };
    }

    const TextNode* optionsTemplate =
        arguments != nullptr ? arguments->Find(std::string(OptionsTemplateArgument)) : nullptr;
    dropDown_->PressStarted = [this, templateId = optionsTemplate != nullptr
                                                      ? std::string(optionsTemplate->Value().View())
                                                      : std::string(DefaultOptionsTemplate)](const PointerInput&) {
        // The rows are made from view numbers and not from the options themselves; NameRow gets
        // the option by its number.
        std::vector<int32_t> indexes;
        for (int32_t k = 0; k < ViewCount; ++k) indexes.push_back(k);
        dropDown_->ShowOptions<int32_t>(
            templateId, OptionsHeight, indexes, [this](const int32_t& k, const WidgetNode& rowTemplate) {
                return std::shared_ptr<WidgetNode>(NameRow(options_[static_cast<std::size_t>(k)], rowTemplate));
            });
    };

    // Starts in the empty view. This runs ClearView, so the list, the headers, the graphs and the
    // drop-down must have been found by now.
    options_[0].Select();

    RequiredWidget<KeyHandlerListControl>(widget, KeyListenerId, StatsOwner)
        .AddHandler([this](const KeyboardInput& input) { return HandleKey(input); });
}

ParticipantStatsPanel::~ParticipantStatsPanel() = default;

std::unique_ptr<ParticipantStatsPanel>
ParticipantStatsPanel::Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                              const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    return std::make_unique<ParticipantStatsPanel>(widget, world, &renderer.Viewport(), arguments.get());
}

// Hotkey k runs option k, and the first chord that matches wins. A repeat sent while the key is
// held down is ignored, but pressing the key of the current view again builds that view anew.
bool ParticipantStatsPanel::HandleKey(const KeyboardInput& input) {
    if (input.Kind != KeyInputKind::Down || input.Repeated) return false;
    for (std::size_t k = 0; k < hotkeys_.size(); ++k) {
        if (!hotkeys_[k].IsActivatedBy(input)) continue;
        if (PlaySound) PlaySound(clickSound_);
        options_[k].Select();
        return true;
    }
    return false;
}

// Changes the view without the click sound, which belongs to the hotkeys alone.
void ParticipantStatsPanel::SelectView(int32_t view) {
    if (view < 0 || view >= ViewCount) throw ArgumentOutOfRangeError("view");
    options_[static_cast<std::size_t>(view)].Select();
}

// Leaves only the list's own visibility to the caller. Resetting GetSeries also drops the callback
// of a graph that was shown, so a hidden graph has no source to gather samples from.
void ParticipantStatsPanel::ClearView() {
    list_->RemoveChildren();
    for (WidgetNode* header : headers_) header->Visible = false;
    for (WidgetNode* area : graphAreas_) area->Visible = false;
    for (LineGraphControl* graph : graphs_) graph->GetSeries = {};
}

// Undoes the visible list that Select has just set. The series are gathered anew at each call of
// GetSeries, so the graph follows the match; graph 0 shows income and graph 1 force.
void ParticipantStatsPanel::ShowGraph(int32_t graph) {
    list_->Visible = false;
    graphAreas_[static_cast<std::size_t>(graph)]->Visible = true;
    graphs_[static_cast<std::size_t>(graph)]->GetSeries = [this, first = graph == 0] { return SeriesOf(first); };
}

void ParticipantStatsPanel::ShowFirstGraph() { ShowGraph(0); }
void ParticipantStatsPanel::ShowSecondGraph() { ShowGraph(1); }

// A participant without statistics still gets a series, with name and colour but no points, so the
// number and order of series always match the participants. The samples become floats, which hold
// whole numbers exactly up to 16777216.
std::vector<LineGraphSeries> ParticipantStatsPanel::SeriesOf(bool first) const {
    static const ParticipantStatistics empty;
    std::vector<LineGraphSeries> series;
    for (const ParticipantObject* participant : participants_) {
        const ParticipantStatistics* statistics = ParticipantStatistics::Of(participant);
        if (statistics == nullptr) statistics = &empty;
        const std::vector<int32_t>& samples = first ? statistics->IncomeSamples() : statistics->ForceSamples();
        std::vector<float> values(samples.begin(), samples.end());
        series.emplace_back(participant->PlayerName(), std::move(values), participant->Colour());
    }
    return series;
}

// Adds the rows team by team, each team's header just before its members. The builder is a pointer
// to a member function, so one loop serves all the tables.
void ParticipantStatsPanel::ShowRows(RowBuilder builder) {
    for (const auto& [team, members] : teams_) {
        if (teamHeadersShown_) {
            // A team header uses the same control as a participant row, but is never selected and
            // does nothing when clicked.
            std::shared_ptr<ListRowControl> header = ListRowControl::FromTemplate(
                teamTemplate_.get(), [] { return false; }, [] {});
            auto& label = RequiredWidget<TextLabelControl>(*header, TeamLabelId, "The statistics panel's team header");
            const std::string text = team < 1 ? LocalizeText(NoTeamKey) : LocalizeText(TeamKey, {"team", team});
            label.TextSource = [text]() -> std::optional<std::string> { return text; };
            label.Bounds.Width = LabelFonts::Get(label.FontName).Measure(text).X;
            const int32_t bar =
                list_->ScrollbarPlacement == ScrollAreaControl::ScrollbarNone ? 0 : list_->ScrollbarWidth;
            // Takes off the scrollbar width that FitListWidth added. With a template 600 wide and
            // a bar of 24, the list is 624 wide and this gives 600 again. The line's width and the
            // marker's left edge are then both 600 less the inset.
            const int32_t width = list_->Bounds.Width - bar;
            if (WidgetNode* line = header->GetById(TeamLineId)) line->Bounds.Width = width - TeamLineInset;
            if (WidgetNode* marker = header->GetById(TeamMarkerId)) marker->Bounds.X = width - TeamLineInset;
            list_->AddChild(header);
        }
        for (ParticipantObject* member : members) list_->AddChild((this->*builder)(*member));
    }
}

// The header is shown here and not in ShowRows, so a table without participants shows no header
// either. Each further row only sets the flag again.
std::shared_ptr<ListRowControl> ParticipantStatsPanel::TableRow(int32_t table, ParticipantObject& participant) {
    headers_[static_cast<std::size_t>(table)]->Visible = true;
    std::shared_ptr<ListRowControl> row = RowFromTemplate(*templates_[static_cast<std::size_t>(table)], participant);
    BindRowName(*row, participant);
    // Must follow BindRowName, which gives the same label the participant's own colour; in the
    // tables the names share one fixed colour instead.
    if (auto* name = row->GetById<TextLabelControl>(NameId)) name->TextColourSource = [] { return NameColour; };
    BindRowColours(participant, *row, row->GetById(BlockAId), row->GetById(BlockBId));
    return row;
}

std::shared_ptr<WidgetNode> ParticipantStatsPanel::BuildCounterRow(ParticipantObject& participant) {
    using namespace ParticipantStatsPanelDetail;
    std::shared_ptr<ListRowControl> row = TableRow(0, participant);
    ParticipantStatistics* statistics = ParticipantStatistics::Of(&participant);
    // Without statistics the row keeps its name and colours, and its columns stay as the template
    // has them.
    if (statistics == nullptr) return row;
    // Paired by position with CounterColumnIds, so a change of order here has to be made there
    // too.
    const std::array<int32_t ParticipantStatistics::*, 7> counters = {
        &ParticipantStatistics::ValueDestroyed,      &ParticipantStatistics::ValueLost,
        &ParticipantStatistics::MobilesDestroyed,    &ParticipantStatistics::MobilesLost,
        &ParticipantStatistics::StructuresDestroyed, &ParticipantStatistics::StructuresLost,
        &ParticipantStatistics::ForceValue};
    for (std::size_t i = 0; i < counters.size(); ++i)
        BindStatsColumn<int32_t>(
            *row, CounterColumnIds[i], [statistics, counter = counters[i]] { return statistics->*counter; },
            &StatsPlainText);
    auto& explored = RequiredWidget<TextLabelControl>(*row, ExploredId, StatsOwner);
    // An empty key stands for a disabled visibility layer and gives the "all explored" text; a
    // number gives a percentage. The map's cells are counted only when the key changes. A
    // participant without an entity or a layer has the count 0.
    auto cache = std::make_shared<LastResultCache<std::optional<int32_t>, std::string>>(
        [this](const std::optional<int32_t>& count) {
            return count ? PercentText(*count) : LocalizeText(AllExploredKey);
        });
    explored.TextSource = [cache, &participant]() -> std::optional<std::string> {
        const SimEntity* own = participant.ParticipantEntity();
        const VisibilityLayer* layer = own != nullptr ? own->GetOrDefault<VisibilityLayer>() : nullptr;
        if (layer != nullptr && layer->Disabled()) return cache->Get(std::nullopt);
        return cache->Get(std::optional<int32_t>(layer != nullptr ? layer->VisibleCellCount() : 0));
    };
    return row;
}

// The three control tables differ only in their template. Whatever strip a template holds under
// ControlId must be a ParticipantIconStrip, as its participant is set through that type.
std::shared_ptr<WidgetNode> ParticipantStatsPanel::ControlRow(int32_t table, ParticipantObject& participant) {
    std::shared_ptr<ListRowControl> row = TableRow(table, participant);
    auto& control = RequiredWidget<ParticipantIconStrip>(*row, ControlId, ParticipantStatsPanelDetail::StatsOwner);
    control.Participant = [&participant] { return &participant; };
    row->IgnoreMouseOver = false;
    return row;
}

std::shared_ptr<WidgetNode> ParticipantStatsPanel::BuildControlRowA(ParticipantObject& participant) {
    return ControlRow(1, participant);
}
std::shared_ptr<WidgetNode> ParticipantStatsPanel::BuildControlRowB(ParticipantObject& participant) {
    return ControlRow(2, participant);
}
std::shared_ptr<WidgetNode> ParticipantStatsPanel::BuildControlRowC(ParticipantObject& participant) {
    return ControlRow(3, participant);
}

std::shared_ptr<WidgetNode> ParticipantStatsPanel::BuildAccountRow(ParticipantObject& participant) {
    using namespace ParticipantStatsPanelDetail;
    std::shared_ptr<ListRowControl> row = TableRow(4, participant);
    ParticipantObject* who = &participant;
    SimulationWorld* world = world_;
    // An empty set of statistics shared by the row's getters. They look for the participant's own
    // at each read and use this one when there is none, so the columns show zeros and not a stale
    // or missing text.
    auto statistics = std::make_shared<ParticipantStatistics>();
    auto stats = [who, statistics]() -> const ParticipantStatistics& {
        const ParticipantStatistics* own = ParticipantStatistics::Of(who);
        return own != nullptr ? *own : *statistics;
    };
    // Makes a column getter from one of the account's accessors, so that the lookup and the 0 for
    // a missing account are written once for the three account columns.
    auto account = [who](int32_t (ResourceAccount::*value)() const noexcept) {
        return [who, value]() -> int32_t {
            const ResourceAccount* own = ResourceAccount::Of(who);
            return own != nullptr ? (own->*value)() : 0;
        };
    };
    BindStatsColumn<int32_t>(*row, AccountColumnIds[0], account(&ResourceAccount::TotalHeld), &StatsCashText);
    BindStatsColumn<int32_t>(
        *row, AccountColumnIds[1], [stats] { return stats().IncomeShown; }, &StatsCashText);
    BindStatsColumn<int32_t>(*row, AccountColumnIds[2], account(&ResourceAccount::Earned), &StatsCashText);
    BindStatsColumn<int32_t>(*row, AccountColumnIds[3], account(&ResourceAccount::Spent), &StatsCashText);
    BindStatsColumn<int32_t>(
        *row, AccountColumnIds[4], [stats] { return stats().HoldingsValue; }, &StatsCashText);
    BindStatsColumn<int32_t>(
        *row, AccountColumnIds[5],
        [world, who] {
            // Every living hauler, unloading or not: what a berth holds is no
            // part of the shared world, and every peer's panel must agree.
            return StatsCountEntities<ResourceGatherer>(*world, *who, [](const ResourceGatherer&) { return true; });
        },
        &StatsPlainText);
    // This count and the next walk the components of the whole world at each read, since
    // BindStatsColumn caches only the text.
    BindStatsColumn<int32_t>(
        *row, AccountColumnIds[6],
        [world, who] {
            return StatsCountEntities<StorageCapacityComponent>(*world, *who,
                                                                [](const StorageCapacityComponent&) { return true; });
        },
        &StatsPlainText);
    BindStatsColumn<int32_t>(
        *row, AccountColumnIds[7],
        [world, who] { return StatsCountEntities<ExitPoint>(*world, *who, [](const ExitPoint&) { return true; }); },
        &StatsPlainText);
    return row;
}

std::shared_ptr<WidgetNode> ParticipantStatsPanel::BuildSummaryRow(ParticipantObject& participant) {
    using namespace ParticipantStatsPanelDetail;
    std::shared_ptr<ListRowControl> row = TableRow(5, participant);
    ParticipantObject* who = &participant;
    auto statistics = std::make_shared<ParticipantStatistics>();
    auto stats = [who, statistics]() -> const ParticipantStatistics& {
        const ParticipantStatistics* own = ParticipantStatistics::Of(who);
        return own != nullptr ? *own : *statistics;
    };
    BindStatsColumn<int32_t>(
        *row, SummaryColumnIds[0],
        [who] {
            const ResourceAccount* own = ResourceAccount::Of(who);
            return own != nullptr ? own->TotalHeld() : 0;
        },
        &StatsCashText);
    // Both numbers form one cache key, so a change in either makes the text anew. Without a
    // balance the column shows two zeros.
    BindStatsColumn<std::pair<int32_t, int32_t>>(
        *row, SummaryColumnIds[1],
        [who] {
            const SupplyBalanceComponent* balance = SupplyBalanceComponent::Of(who);
            return balance != nullptr ? std::pair(balance->Supply(), balance->Demand()) : std::pair(0, 0);
        },
        &StatsPairText);
    // Binds the colour of the label whose text was bound just above, so the supply figures also
    // show the state of the balance.
    RequiredWidget<TextLabelControl>(*row, SummaryColumnIds[1], StatsOwner).TextColourSource = [who] {
        const SupplyBalanceComponent* balance = SupplyBalanceComponent::Of(who);
        return balance != nullptr ? SupplyStateColours::Of(balance->State()) : SupplyStateColours::Normal;
    };
    // Kills and losses are each the sum of mobiles and structures, added up at each read; the
    // counter table shows the same figures apart.
    BindStatsColumn<int32_t>(
        *row, SummaryColumnIds[2], [stats] { return stats().MobilesDestroyed + stats().StructuresDestroyed; },
        &StatsPlainText);
    BindStatsColumn<int32_t>(
        *row, SummaryColumnIds[3], [stats] { return stats().MobilesLost + stats().StructuresLost; }, &StatsPlainText);
    BindStatsColumn<int32_t>(
        *row, SummaryColumnIds[4], [stats] { return stats().ValueDestroyed; }, &StatsCashText);
    BindStatsColumn<int32_t>(
        *row, SummaryColumnIds[5], [stats] { return stats().ValueLost; }, &StatsCashText);
    BindStatsColumn<int32_t>(
        *row, SummaryColumnIds[6], [stats] { return static_cast<int32_t>(stats().ForceTypes().Count()); },
        &StatsPlainText);
    auto& rate = RequiredWidget<TextLabelControl>(*row, SummaryColumnIds[7], StatsOwner);
    // The frame number is part of the key because the rate falls as time passes, even while no new
    // command is issued. The text is therefore made anew whenever the frame has moved on.
    auto cache = std::make_shared<LastResultCache<std::optional<std::pair<int32_t, int32_t>>, std::string>>(
        [](const std::optional<std::pair<int32_t, int32_t>>& key) {
            return key ? RateText(key->first, key->second) : std::string();
        });
    rate.TextSource = [cache, stats, world = world_]() -> std::optional<std::string> {
        return cache->Get(std::pair(stats().CommandsIssued, world->FrameNumber()));
    };
    return row;
}

// The text and both callbacks are copied out of the option, so the row keeps no reference to it.
std::shared_ptr<ListRowControl> ParticipantStatsPanel::NameRow(const StatsOption& item, const WidgetNode& rowTemplate) {
    auto row = ListRowControl::FromTemplate(&rowTemplate, item.IsSelected, item.Select);
    if (auto* label = row->GetById<TextLabelControl>(OptionLabelId))
        label->TextSource = [text = item.Label]() -> std::optional<std::string> { return text; };
    return row;
}

// A click centres the view on the first living targetable entity of the participant, and does
// nothing without a viewport or such an entity. The walk goes on after a match, so the null test
// is what keeps the first one.
std::shared_ptr<ListRowControl> ParticipantStatsPanel::RowFromTemplate(const WidgetNode& rowTemplate,
                                                                       ParticipantObject& participant) {
    SimulationWorld* world = world_;
    Viewport* viewport = viewport_;
    ParticipantObject* who = &participant;
    return ListRowControl::FromTemplate(
        &rowTemplate, [] { return false; },
        [world, viewport, who] {
            if (viewport == nullptr) return;
            SimEntity* found = nullptr;
            world->Components().ForEach<Targetable>([&found, who](SimEntity& entity, Targetable&) {
                if (found == nullptr && ParticipantStatsPanelDetail::StatsEntityCounts(entity, *who)) found = &entity;
            });
            if (found != nullptr) viewport->CentreOn(found->CenterPosition());
        });
}

// The flag's image is set once, while name and colour are read at each call. Either widget may be
// absent from the template.
void ParticipantStatsPanel::BindRowName(WidgetNode& row, const ParticipantObject& participant) {
    if (auto* flag = row.GetById<PictureControl>(FlagId)) {
        flag->ImageCollection = std::string(FlagCollection);
        flag->ImageName = participant.FactionName();
    }
    if (auto* name = row.GetById<TextLabelControl>(NameId)) {
        const ParticipantObject* who = &participant;
        name->TextSource = [who]() -> std::optional<std::string> { return who->PlayerName(); };
        name->TextColourSource = [who] { return who->Colour(); };
    }
}

// Replaces the alpha and keeps the other three channels: 0xFF336699 becomes 0xC0336699 here and
// 0x80336699 in WeakColour.
ArgbColor ParticipantStatsPanel::StrongColour(ArgbColor colour) noexcept {
    return ArgbColor((colour.Argb & 0xFFFFFFu) | 0xC0000000u);
}

ArgbColor ParticipantStatsPanel::WeakColour(ArgbColor colour) noexcept {
    return ArgbColor((colour.Argb & 0xFFFFFFu) | 0x80000000u);
}

// The two shades are worked out once, when the row is built, so a later change of the
// participant's colour would show only in rows built after it.
void ParticipantStatsPanel::BindRowColours(const ParticipantObject& participant, WidgetNode& row, WidgetNode* blockA,
                                           WidgetNode* blockB) {
    const ArgbColor strong = StrongColour(participant.Colour());
    const ArgbColor weak = WeakColour(participant.Colour());
    // Keyed by the control under the pointer; the row holds the test, so
    // it refers to the row plainly.
    const WidgetNode* self = &row;
    auto hovered = std::make_shared<LastResultCache<const WidgetNode*, bool>>([self](const WidgetNode* const& under) {
        // The row counts as hovered when the pointer is on it or on a direct child. A widget
        // nested deeper does not match.
        return under != nullptr && (under == self || under->Parent().get() == self);
    });
    auto colour = [hovered, strong, weak] { return hovered->Get(WidgetRoot::Instance().Hovered()) ? strong : weak; };
    if (auto* a = TypeCast<ColourBlockControl>(blockA)) a->ColourSource = colour;
    if (auto* b = TypeCast<GradientRectControl>(blockB)) {
        // All four corners take the same source, so the block is drawn in one even shade.
        b->TopLeftSource = colour;
        b->TopRightSource = colour;
        b->BottomRightSource = colour;
        b->BottomLeftSource = colour;
    }
}

void ParticipantStatsPanel::FitListWidth(const WidgetNode& rowTemplate) {
    const int32_t before = list_->Bounds.Height;
    const int32_t bar = list_->ScrollbarPlacement == ScrollAreaControl::ScrollbarNone ? 0 : list_->ScrollbarWidth;
    // The list grows by the scrollbar's width, so that the bar does not take space from the row.
    list_->Bounds.Width = rowTemplate.Bounds.Width + bar;
    if (list_->Bounds.Height < before) list_->ScrollToTop(false);
}

// Adds to the present bounds, so it may run only once per header. With a bar of 24, a fill that is
// a direct child at 0 with width 600 goes to 24 with width 624 and ends at 648. An edge at 600 is
// moved twice, by its own line and by the loop, and also lands on 648.
void ParticipantStatsPanel::ShiftHeader(WidgetNode& header) const {
    const int32_t bar = list_->ScrollbarWidth;
    if (WidgetNode* fill = header.GetById(HeaderFillId)) fill->Bounds.Width += bar;
    if (WidgetNode* edge = header.GetById(HeaderEdgeId)) edge->Bounds.X += bar;
    for (const auto& child : header.Children()) child->Bounds.X += bar;
}

// Team headers count as rows when they are shown. Eight participants in two teams make 10 rows and
// need no shift; nine make 11 and do.
bool ParticipantStatsPanel::NeedsHeaderShift() const noexcept {
    std::size_t rows = participants_.size();
    if (teamHeadersShown_) rows += teams_.size();
    return rows > 10;
}

std::string ParticipantStatsPanel::PercentText(int32_t count) const {
    return PercentText(count, ParticipantStatsPanelDetail::StatsCellCount(*world_));
}

std::string ParticipantStatsPanel::PercentText(int32_t count, int64_t cellCount) {
    // Without cells there is nothing to explore (and nothing to divide by).
    if (cellCount <= 0) return "0%";
    // Rounds up to a whole percent, so any explored cell shows at least 1%: 1 of 1000 cells gives
    // 0.1, then 1, and 333 of 1000 gives 33.3, then 34. The format's own rounding only removes the
    // tiny error left by dividing by 100 and multiplying again.
    const double share = std::ceil(static_cast<double>(count) * 100.0 / static_cast<double>(cellCount)) / 100.0;
    return fmt::format("{:.0f}%", share * 100.0);
}

std::string ParticipantStatsPanel::RateText(int32_t value) const { return RateText(value, world_->FrameNumber()); }

// Gives the value per 1500 frames: 90 commands after 4500 frames are 90 / 3, shown as "30". Early
// on the figure is scaled up, so 5 commands after 300 frames show "25". Frame 0 is answered first,
// as it would divide by zero.
std::string ParticipantStatsPanel::RateText(int32_t value, int32_t frames) {
    if (frames == 0) return "0";
    return fmt::format("{:.0f}", static_cast<double>(value) / (static_cast<double>(frames) / 1500.0));
}

ArgbColor ParticipantStatsPanel::StatusColour(int32_t kind) noexcept { return SupplyStateColours::OfKind(kind); }

const TypeInfo& ParticipantStatsPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ParticipantStatsPanel>("ParticipantStatsPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument, RendererArgument, WidgetArgKeys::LogicSettings},
                         &ParticipantStatsPanel::Create);
    return info;
}

} // namespace Veltor::Common
