#pragma once

// The statistics of the match's playing participants in one scrolling list
// (ListId), one of nine views at a time, chosen from a drop-down
// (DropDownId) or with each view's hotkey (which plays the click sound):
// none (the list hidden), six tables with one row per participant (each
// with its column header and row template), and two graphs (income and
// force over time). Rows come under team header rows unless every
// participant is in team 0. A click on a row centres the viewport on one of
// the participant's entities.
//
// Column texts are remade only when their values change: each column label
// keeps the last value and its text.

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class KeyBindingLookup;
class ParticipantObject;
class SimulationWorld;
class Viewport;
class WidgetNode;
class WorldRenderer;
struct KeyboardInput;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class LineGraphControl;
class ListRowControl;
class ScrollAreaControl;
struct LineGraphSeries;

// One view of the drop-down.
struct StatsOption {
    std::string Label;
    std::function<bool()> IsSelected;
    std::function<void()> Select;
    // The table view's row template; null for the none view and the graphs.
    const WidgetNode* Template = nullptr;
};

class ParticipantStatsPanel final : public WidgetLogic {
public:
    static constexpr int32_t ViewCount = 9;
    static constexpr int32_t TableCount = 6;

    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view RendererArgument = "worldRenderer";
    // Logic settings: the click sound, the option list's template, and one
    // key binding name per view (HotkeyNames[k] followed by HotkeySuffix).
    static constexpr std::string_view ClickSoundArgument = "ClickSound";
    static constexpr std::string_view OptionsTemplateArgument = "OptionsTemplate";
    static constexpr std::string_view DefaultOptionsTemplate = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view DefaultClickSound = "ClickSound";
    static constexpr std::array<std::string_view, ViewCount> HotkeyNames = {
        "StatisticsNone",    "StatisticsBasic",  "StatisticsEconomy", "StatisticsProduction", "StatisticsSupport",
        "StatisticsAccount", "StatisticsCombat", "StatisticsIncome",  "StatisticsForce"};
    static constexpr std::string_view HotkeySuffix = "Key";
    static constexpr int32_t OptionsHeight = 230;
    // The label of an option row.
    static constexpr std::string_view OptionLabelId = "LABEL";

    static constexpr std::string_view ListId = "PLAYER_STATS_LIST";
    static constexpr std::string_view DropDownId = "STATS_DROPDOWN";
    static constexpr std::string_view KeyListenerId = "STATS_KEYS";
    static constexpr std::array<std::string_view, TableCount> HeaderIds = {"BASIC_HEADERS",      "ECONOMY_HEADERS",
                                                                           "PRODUCTION_HEADERS", "SUPPORT_HEADERS",
                                                                           "ACCOUNT_HEADERS",    "COMBAT_HEADERS"};
    static constexpr std::array<std::string_view, TableCount> TemplateIds = {"BASIC_TEMPLATE",      "ECONOMY_TEMPLATE",
                                                                             "PRODUCTION_TEMPLATE", "SUPPORT_TEMPLATE",
                                                                             "ACCOUNT_TEMPLATE",    "COMBAT_TEMPLATE"};
    static constexpr std::array<std::string_view, 2> GraphAreaIds = {"INCOME_GRAPH_CONTAINER", "FORCE_GRAPH_CONTAINER"};
    static constexpr std::string_view GraphId = "GRAPH";
    static constexpr std::string_view TeamTemplateId = "TEAM_TEMPLATE";
    // The team header's children.
    static constexpr std::string_view TeamLabelId = "TEAM";
    static constexpr std::string_view TeamLineId = "TEAM_LINE";
    static constexpr std::string_view TeamMarkerId = "TEAM_MARKER";
    static constexpr int32_t TeamLineInset = 200;
    // The column header's two children that follow a moved scroll bar.
    static constexpr std::string_view HeaderFillId = "HEADER_FILL";
    static constexpr std::string_view HeaderEdgeId = "HEADER_EDGE";
    // The row's children.
    static constexpr std::string_view FlagId = "FLAG";
    static constexpr std::string_view NameId = "PLAYER";
    static constexpr std::string_view BlockAId = "PLAYER_COLOR";
    static constexpr std::string_view BlockBId = "PLAYER_GRADIENT";
    static constexpr std::string_view ControlId = "PLAYER_CONTROL";
    static constexpr std::string_view ExploredId = "EXPLORED";
    static constexpr std::string_view FlagCollection = "flags";
    // The table columns, in the order of the Column* tables below.
    static constexpr std::array<std::string_view, 7> CounterColumnIds = {"COUNTER1", "COUNTER2", "COUNTER3", "COUNTER4",
                                                                         "COUNTER5", "COUNTER6", "COUNTER7"};
    static constexpr std::array<std::string_view, 8> AccountColumnIds = {
        "CASH", "INCOME", "EARNED", "SPENT", "HOLDINGS", "GATHERERS", "STORAGES", "FACTORIES"};
    static constexpr std::array<std::string_view, 8> SummaryColumnIds = {
        "CASH", "SUPPLY", "KILLS", "DEATHS", "DESTROYED", "LOST", "FORCE_TYPES", "ACTIONS"};

    static constexpr std::array<std::string_view, ViewCount> OptionKeys = {
        "options-statistics-none",       "options-statistics-basic",   "options-statistics-economy",
        "options-statistics-production", "options-statistics-support", "options-statistics-account",
        "options-statistics-combat",     "options-statistics-income",  "options-statistics-force"};
    static constexpr std::string_view NoTeamKey = "label-no-team";
    // Argument "team".
    static constexpr std::string_view TeamKey = "label-team-name";
    static constexpr std::string_view AllExploredKey = "label-all-explored";
    // The fixed texts of the formatters.
    static constexpr std::string_view CashPrefix = "$";
    static constexpr std::string_view PairSeparator = " / ";
    static constexpr ArgbColor NameColour{0xFFFFFFFFu};

    using RowBuilder = std::shared_ptr<WidgetNode> (ParticipantStatsPanel::*)(ParticipantObject& participant);

    // The key bindings default to the content's current ones; the viewport
    // may be null (a row click then centres nothing). NullReferenceError
    // for a missing header, list, template, graph area, graph, drop-down or
    // key listener.
    ParticipantStatsPanel(WidgetNode& widget, SimulationWorld& world, Viewport* viewport,
                          const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings = nullptr);
    ~ParticipantStatsPanel() override;

    // A row click centres the renderer's viewport.
    static std::unique_ptr<ParticipantStatsPanel> Create(WidgetNode& widget, SimulationWorld& world,
                                                         WorldRenderer& renderer,
                                                         const std::shared_ptr<const WidgetLogicSettings>& arguments);

    void ClearView();
    void ShowRows(RowBuilder builder);
    void ShowFirstGraph();
    void ShowSecondGraph();

    std::shared_ptr<WidgetNode> BuildCounterRow(ParticipantObject& participant);
    std::shared_ptr<WidgetNode> BuildControlRowA(ParticipantObject& participant);
    std::shared_ptr<WidgetNode> BuildControlRowB(ParticipantObject& participant);
    std::shared_ptr<WidgetNode> BuildControlRowC(ParticipantObject& participant);
    std::shared_ptr<WidgetNode> BuildAccountRow(ParticipantObject& participant);
    std::shared_ptr<WidgetNode> BuildSummaryRow(ParticipantObject& participant);

    std::shared_ptr<ListRowControl> RowFromTemplate(const WidgetNode& rowTemplate, ParticipantObject& participant);
    static void BindRowName(WidgetNode& row, const ParticipantObject& participant);
    static void BindRowColours(const ParticipantObject& participant, WidgetNode& row, WidgetNode* blockA,
                               WidgetNode* blockB);
    void FitListWidth(const WidgetNode& rowTemplate);
    void ShiftHeader(WidgetNode& header) const;
    bool NeedsHeaderShift() const noexcept;
    // The explored share of the count in the world's map, rounded up to the
    // next whole percent; "0%" without a map or cells.
    std::string PercentText(int32_t count) const;
    static std::string PercentText(int32_t count, int64_t cellCount);
    // The value per 1500 frames (a minute of 40 ms frames); 0 before the
    // first frame.
    std::string RateText(int32_t value) const;
    static std::string RateText(int32_t value, int32_t frames);
    static ArgbColor StatusColour(int32_t kind) noexcept;
    // A row of the drop-down's list: selected and pressed as the option
    // says, its label (OptionLabelId, when the template has one) showing the
    // option's text. The template's lookup error for a clone that is no row.
    static std::shared_ptr<ListRowControl> NameRow(const StatsOption& item, const WidgetNode& rowTemplate);
    // Hover colours of a participant colour.
    static ArgbColor StrongColour(ArgbColor colour) noexcept;
    static ArgbColor WeakColour(ArgbColor colour) noexcept;

    // Selects the view (0..8) as the drop-down does.
    void SelectView(int32_t view);
    // Whether the key was used.
    bool HandleKey(const KeyboardInput& input);

    int32_t SelectedView() const noexcept { return selectedView_; }
    bool TeamHeadersShown() const noexcept { return teamHeadersShown_; }
    const std::vector<StatsOption>& Options() const noexcept { return options_; }
    const std::vector<ParticipantObject*>& Participants() const noexcept { return participants_; }
    const std::vector<std::pair<int32_t, std::vector<ParticipantObject*>>>& Teams() const noexcept { return teams_; }
    ScrollAreaControl& List() const noexcept { return *list_; }
    WidgetNode& Header(int32_t table) const { return *headers_.at(static_cast<std::size_t>(table)); }
    WidgetNode& GraphArea(int32_t graph) const { return *graphAreas_.at(static_cast<std::size_t>(graph)); }
    LineGraphControl& Graph(int32_t graph) const { return *graphs_.at(static_cast<std::size_t>(graph)); }
    const std::string& ClickSound() const noexcept { return clickSound_; }
    // Plays a sound of the interface; the default plays it with the map's
    // rules.
    std::function<void(const std::string& name)> PlaySound;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<ListRowControl> TableRow(int32_t table, ParticipantObject& participant);
    std::shared_ptr<WidgetNode> ControlRow(int32_t table, ParticipantObject& participant);
    std::vector<LineGraphSeries> SeriesOf(bool first) const;
    void ShowGraph(int32_t graph);

    SimulationWorld* world_;
    Viewport* viewport_;
    std::array<WidgetNode*, TableCount> headers_{};
    ScrollAreaControl* list_ = nullptr;
    std::array<std::shared_ptr<WidgetNode>, TableCount> templates_;
    std::array<WidgetNode*, 2> graphAreas_{};
    std::array<LineGraphControl*, 2> graphs_{};
    std::shared_ptr<WidgetNode> teamTemplate_;
    ChoiceButtonControl* dropDown_ = nullptr;
    std::vector<ParticipantObject*> participants_;
    std::vector<std::pair<int32_t, std::vector<ParticipantObject*>>> teams_;
    std::string clickSound_;
    std::array<KeyChordRef, ViewCount> hotkeys_;
    std::vector<StatsOption> options_;
    int32_t selectedView_ = 0;
    bool teamHeadersShown_ = false;
};

} // namespace Veltor::Common
