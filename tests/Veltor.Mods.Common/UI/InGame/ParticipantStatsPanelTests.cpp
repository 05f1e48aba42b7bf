/*
 * Checks a statistics panel that switches between row tables and line graphs over one shared list,
 * using a hand-built widget tree and small fake worlds. StatsParts builds the tree, settings and
 * key bindings first, since the panel looks its children up and takes the row templates out of the
 * list when it is constructed. StatsPanel adds a world and the panel, and reads results back from
 * the list's rows. Views are numbered from 0, which shows nothing, while tables and templates are
 * numbered from 0 for view 1, so view 6 uses Header(5) and template 5. The last two tests build
 * their own panel on a PointerWorld because they need a real viewport.
 */
#include "Veltor.Mods.Common/UI/InGame/ParticipantStatsPanel.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/Displays/LineGraphControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Stats/ParticipantIconStrip.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "../FakeKeyBindings.h"
#include "../UiDrawingFakes.h"
#include "../../World/PointerWorld.h"
#include "DisplayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ParticipantStatsPanelTests {

using Panel = ParticipantStatsPanel;

// Makes a child of type T, hands it to the parent and returns a plain reference. The parent holds
// the shared pointer, so the reference is good only while the parent or another owner keeps the
// child.
template <class T>
T& AddStatsChild(WidgetNode& parent, std::string_view id, IntRect bounds = {0, 0, 100, 20}) {
    auto child = std::make_shared<T>();
    child->Id = std::string(id);
    child->Bounds = bounds;
    // The requires test lets one helper serve both text controls and plain containers: the font is
    // set only where T has a FontName member, and the name matches the one font StatsParts
    // registers.
    if constexpr (requires { child->FontName; }) child->FontName = "Regular";
    parent.AddChild(child);
    return *child;
}

// The panel's widget with every child it looks up; the table templates of
// the counter, account and summary views carry their columns.
struct StatsParts {
    // Builds the complete tree in one go, and must finish before a Panel is constructed on the
    // widget.
    StatsParts() {
        fonts.Add("Regular");
        for (std::size_t i = 0; i < Panel::HeaderIds.size(); ++i) {
            auto& header = AddStatsChild<ContainerWidget>(*widget, Panel::HeaderIds[i]);
            AddStatsChild<ContainerWidget>(header, Panel::HeaderFillId, {0, 0, 100, 20});
            // The edge starts at x 100, exactly where the 100 wide fill ends, so a test can tell a
            // moved edge from a widened fill.
            AddStatsChild<ContainerWidget>(header, Panel::HeaderEdgeId, {100, 0, 10, 20});
        }
        list = &AddStatsChild<ScrollAreaControl>(*widget, Panel::ListId, {0, 0, 500, 300});
        for (std::size_t i = 0; i < Panel::TemplateIds.size(); ++i) {
            // The width grows by 10 with the index, so the list's fitted width tells which
            // template was used: 400 for index 0, 450 for index 5.
            auto& row = AddStatsChild<ListRowControl>(*list, Panel::TemplateIds[i], {0, 0, 400 + 10 * int32_t(i), 20});
            AddStatsChild<TextLabelControl>(row, Panel::NameId);
            std::vector<std::string_view> columns;
            // Indices 0, 4 and 5 are the counter, account and summary templates. Indices 1 to 3
            // get only a name here; the test of the control rows adds their control itself.
            if (i == 0) {
                columns.assign(Panel::CounterColumnIds.begin(), Panel::CounterColumnIds.end());
                columns.push_back(Panel::ExploredId);
            } else if (i == 4) {
                columns.assign(Panel::AccountColumnIds.begin(), Panel::AccountColumnIds.end());
            } else if (i == 5) {
                columns.assign(Panel::SummaryColumnIds.begin(), Panel::SummaryColumnIds.end());
            }
            for (std::string_view column : columns) AddStatsChild<TextLabelControl>(row, column);
        }
        auto& team = AddStatsChild<ListRowControl>(*list, Panel::TeamTemplateId);
        AddStatsChild<TextLabelControl>(team, Panel::TeamLabelId);
        AddStatsChild<ContainerWidget>(team, Panel::TeamLineId);
        AddStatsChild<ContainerWidget>(team, Panel::TeamMarkerId);
        for (std::string_view area : Panel::GraphAreaIds)
            AddStatsChild<LineGraphControl>(AddStatsChild<ContainerWidget>(*widget, area), Panel::GraphId);
        AddStatsChild<ChoiceButtonControl>(*widget, Panel::DropDownId);
        keys = &AddStatsChild<KeyHandlerListControl>(*widget, Panel::KeyListenerId);
        for (std::size_t k = 0; k < Panel::HotkeyNames.size(); ++k) {
            const std::string name = "view" + std::to_string(k);
            // Binds view k to the digit k through two steps: for k = 7 the binding "view7" holds
            // the key Number0 + 7, and the setting for the seventh hotkey holds the text "view7".
            // Press relies on this digit order.
            bindings.Chords[name] = KeyChord(static_cast<Keycode>(static_cast<int32_t>(Keycode::Number0) + int32_t(k)));
            settings.Set(std::string(Panel::HotkeyNames[k]) + std::string(Panel::HotkeySuffix),
                         TextNode(SharedText(name)));
        }
        settings.Set(std::string(Panel::ClickSoundArgument), TextNode(SharedText("tick")));
    }

    // The panel is given the addresses of the settings and bindings, so both must live as long as
    // the panel does.
    UiTesting::FakeFonts fonts;
    UiTesting::FakeKeyBindings bindings;
    WidgetLogicSettings settings;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    ScrollAreaControl* list = nullptr;
    KeyHandlerListControl* keys = nullptr;
};

// The tree is a base class so that it is complete before the panel is made and still alive when
// the panel is destroyed.
struct StatsPanel : StatsParts {
    // The default gives four participants in two teams, so a table view has six rows: four
    // participants and two team headers.
    explicit StatsPanel(std::vector<int32_t> teams = {1, 1, 2, 2}) : w(std::move(teams)) {
        // The null argument is the viewport. Tests that click a participant's row build a panel
        // with a real one instead.
        panel = std::make_unique<Panel>(*widget, *w.world, nullptr, &settings, &bindings);
        // The sound callback captures this, so the fixture must stay where it was constructed.
        panel->PlaySound = [this](const std::string& name) { sounds.push_back(name); };
    }
    // Sends a digit key through the key listener, as a user's key would arrive, and returns
    // whether it was handled. With the bindings above, the view number is also the digit.
    bool Press(int32_t view, bool repeated = false) {
        KeyboardInput input;
        input.KeyCode = static_cast<Keycode>(static_cast<int32_t>(Keycode::Number0) + view);
        input.Repeated = repeated;
        return keys->HandleKeyPress(input);
    }
    // The rows: "team:<label>" or the name of the row's participant.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& row : list->Children()) {
            // Only team headers have the team label, so finding it marks a header. A row with
            // neither that label nor a name fails the lookup instead of passing as an empty row.
            if (auto* team = row->GetById<TextLabelControl>(Panel::TeamLabelId))
                rows.push_back("team:" + team->TextSource().value_or(""));
            else
                rows.push_back(row->GetByIdOrFail<TextLabelControl>(Panel::NameId).TextSource().value_or(""));
        }
        return rows;
    }
    std::string Column(std::size_t row, std::string_view id) const {
        return list->Children().at(row)->GetByIdOrFail<TextLabelControl>(id).TextSource().value_or("<none>");
    }

    DisplayTesting::DisplayWorld w;
    // Declared after the world so that it is destroyed before it.
    std::unique_ptr<Panel> panel;
    std::vector<std::string> sounds;
};

TEST(ParticipantStatsPanel, StartsWithNoView) {
    StatsPanel s;
    EXPECT_EQ(s.panel->SelectedView(), 0);
    EXPECT_FALSE(s.list->Visible);
    EXPECT_TRUE(s.list->Children().empty()) << "the templates are taken out";
    for (int32_t t = 0; t < Panel::TableCount; ++t) EXPECT_FALSE(s.panel->Header(t).Visible);
    for (int32_t g = 0; g < 2; ++g) {
        EXPECT_FALSE(s.panel->GraphArea(g).Visible);
        // An empty function means that a hidden graph has nothing to ask for its data.
        EXPECT_FALSE(s.panel->Graph(g).GetSeries);
    }
    EXPECT_EQ(s.panel->ClickSound(), "tick");
}

TEST(ParticipantStatsPanel, RowsComeUnderTeamHeadersUnlessAllAreInTeamZero) {
    struct Case {
        std::vector<int32_t> teams;
        std::vector<std::string> rows;
    };
    // Groups come in ascending team order and participants keep their own order inside a group:
    // teams 2, 1, 2, 1 list P2 and P4 of team 1 first, then P1 and P3 of team 2. Headers are left
    // out only when team 0 is the sole group; beside another team it gets the "no team" header.
    const Case cases[] = {
        {{2, 1, 2, 1}, {"team:label-team-name", "P2", "P4", "team:label-team-name", "P1", "P3"}},
        {{0, 0, 0}, {"P1", "P2", "P3"}},
        {{0, 3, 0}, {"team:label-no-team", "P1", "P3", "team:label-team-name", "P2"}},
        // One group with a key above 0 still shows its header.
        {{4, 4}, {"team:label-team-name", "P1", "P2"}},
    };
    for (const Case& c : cases) {
        StatsPanel s(c.teams);
        s.panel->SelectView(1);
        EXPECT_TRUE(s.list->Visible);
        EXPECT_TRUE(s.panel->Header(0).Visible);
        EXPECT_EQ(s.Rows(), c.rows);
        // The list starts 500 wide, so 400 plus the scroll bar shows that selecting the view
        // resized it to template 0.
        EXPECT_EQ(s.list->Bounds.Width, 400 + s.list->ScrollbarWidth) << "fitted to the view's template";
    }
}

TEST(ParticipantStatsPanel, TeamHeadersSpanTheListWidth) {
    StatsPanel s;
    s.panel->SelectView(6);
    WidgetNode& header = *s.list->Children().at(0);
    // Taking the scroll bar off leaves the row width, 450 for the template of view 6, so the line
    // is 250 wide and the marker starts at x 250.
    const int32_t width = s.list->Bounds.Width - s.list->ScrollbarWidth;
    EXPECT_EQ(header.GetByIdOrFail(Panel::TeamLineId).Bounds.Width, width - 200);
    EXPECT_EQ(header.GetByIdOrFail(Panel::TeamMarkerId).Bounds.X, width - 200);
    // The label is as wide as its measured text, here one unit for each of the 15 characters, and
    // not the 100 it was created with.
    EXPECT_EQ(header.GetByIdOrFail(Panel::TeamLabelId).Bounds.Width,
              static_cast<int32_t>(std::string_view("label-team-name").size()));
}

TEST(ParticipantStatsPanel, LongListsShiftTheColumnHeadersByTheScrollBar) {
    struct Case {
        std::vector<int32_t> teams;
        bool shifted;
    };
    // The limit is on rows with team headers counted in. Ten participants without headers make 10
    // rows and eleven make 11; eight in two teams make 8 + 2 = 10, and nine make 9 + 2 = 11. Both
    // pairs change over between 10 and 11.
    const Case cases[] = {{std::vector<int32_t>(10, 0), false},
                          {std::vector<int32_t>(11, 0), true},
                          {{1, 1, 1, 2, 2, 2, 2, 2}, false},
                          {{1, 1, 1, 1, 2, 2, 2, 2, 2}, true}};
    for (const Case& c : cases) {
        // No view is selected here, so the headers are already shifted by the panel's constructor.
        StatsPanel s(c.teams);
        const int32_t bar = c.shifted ? s.list->ScrollbarWidth : 0;
        WidgetNode& header = s.panel->Header(2);
        // The fill moves right by the bar and also grows by it, so the edge after it moves by
        // twice the bar: once for the shift and once for the wider fill.
        EXPECT_EQ(header.GetByIdOrFail(Panel::HeaderFillId).Bounds.Width, 100 + bar) << c.teams.size();
        EXPECT_EQ(header.GetByIdOrFail(Panel::HeaderFillId).Bounds.X, bar);
        EXPECT_EQ(header.GetByIdOrFail(Panel::HeaderEdgeId).Bounds.X, 100 + 2 * bar);
        EXPECT_EQ(s.list->ScrollbarPlacement,
                  c.shifted ? ScrollAreaControl::ScrollbarLeft : ScrollAreaControl::ScrollbarRight);
    }
}

TEST(ParticipantStatsPanel, HotkeysSelectTheirViewWithTheClickSound) {
    StatsPanel s;
    EXPECT_TRUE(s.Press(7));
    EXPECT_EQ(s.panel->SelectedView(), 7);
    EXPECT_EQ(s.sounds, std::vector<std::string>{"tick"});
    EXPECT_TRUE(s.panel->GraphArea(0).Visible);
    EXPECT_FALSE(s.list->Visible);
    ASSERT_TRUE(s.panel->Graph(0).GetSeries);
    s.w.Statistics(1).ForceValue = 5; // the force series is the other graph's
    // The series are built when the function is called, one for each participant in the world's
    // order.
    const std::vector<LineGraphSeries> series = s.panel->Graph(0).GetSeries();
    ASSERT_EQ(series.size(), 4u);
    EXPECT_EQ(series[0].Name, "P1");
    EXPECT_EQ(series[3].Colour, s.w.players[3]->Colour());

    // A held key is reported as not handled and changes nothing, so it cannot select views or play
    // the click over and over.
    EXPECT_FALSE(s.Press(6, true)) << "a repeated key";
    EXPECT_EQ(s.panel->SelectedView(), 7);
    EXPECT_TRUE(s.Press(6));
    EXPECT_FALSE(s.panel->GraphArea(0).Visible);
    // Leaving a graph view must clear its data function as well as hide its area.
    EXPECT_FALSE(s.panel->Graph(0).GetSeries);
    // Four participants and two team headers.
    EXPECT_EQ(s.list->Children().size(), 6u);

    // View 0 is a real choice with its own key: it empties the list and hides the header of the
    // view that was open.
    EXPECT_TRUE(s.Press(0));
    EXPECT_FALSE(s.list->Visible);
    EXPECT_TRUE(s.list->Children().empty());
    EXPECT_FALSE(s.panel->Header(5).Visible);
    // Views 7, 6 and 0 clicked once each; the repeated key made no sound.
    EXPECT_EQ(s.sounds.size(), 3u);
}

TEST(ParticipantStatsPanel, SummaryColumnsFollowTheStatistics) {
    // With all in team 0 there are no headers, so row 1 is the participant whose figures
    // Statistics(1) holds.
    StatsPanel s({0, 0});
    ParticipantStatistics& stats = s.w.Statistics(1);
    stats.MobilesDestroyed = 2;
    stats.StructuresDestroyed = 3;
    stats.MobilesLost = 4;
    stats.StructuresLost = 1;
    stats.ValueDestroyed = 700;
    stats.CommandsIssued = 10;
    // The command rate divides by this frame number: 10 commands in 3000 frames give 5.
    s.w.world->SetFrameNumber(3000);
    s.panel->SelectView(6);
    using P = Panel;
    // The figures for mobiles and structures are added up: 2 + 3 destroyed here, and 4 + 1 lost in
    // the next column.
    EXPECT_EQ(s.Column(1, P::SummaryColumnIds[2]), "5");
    EXPECT_EQ(s.Column(1, P::SummaryColumnIds[3]), "5");
    EXPECT_EQ(s.Column(1, P::SummaryColumnIds[4]), "$700");
    EXPECT_EQ(s.Column(1, P::SummaryColumnIds[1]), "0 / 0") << "no supply balance";
    EXPECT_EQ(s.Column(1, P::SummaryColumnIds[7]), "5");
    // The row is not rebuilt after this change. The column reads the statistics again when asked,
    // so it now gives 12 + 3 = 15, while the other participant's row stays at 0.
    stats.MobilesDestroyed = 12;
    EXPECT_EQ(s.Column(1, P::SummaryColumnIds[2]), "15");
    EXPECT_EQ(s.Column(0, P::SummaryColumnIds[2]), "0");
}

TEST(ParticipantStatsPanel, CounterRowsShowTheExploredShare) {
    StatsPanel s({0});
    s.w.Statistics(0).ValueLost = 42;
    s.panel->SelectView(1);
    // The counter view shows the bare number, where the summary view puts a dollar sign before a
    // value.
    EXPECT_EQ(s.Column(0, Panel::CounterColumnIds[1]), "42");
    // No visibility layer: nothing explored.
    EXPECT_EQ(s.Column(0, Panel::ExploredId), "0%");
}

TEST(ParticipantStatsPanel, NumberTexts) {
    // The rate is the value per 1500 frames: 10 in 3000 gives 5 and 7 in 750 gives 14. Zero frames
    // give "0" instead of a division by zero.
    struct RateCase {
        int32_t value, frames;
        std::string text;
    };
    for (const RateCase& c :
         {RateCase{10, 0, "0"}, RateCase{10, 3000, "5"}, RateCase{10, 1500, "10"}, RateCase{7, 750, "14"}})
        EXPECT_EQ(Panel::RateText(c.value, c.frames), c.text) << c.value << " in " << c.frames;
    // Shares are rounded up, so 1 of 3 is 34% and even 1 of 1000 shows as 1%; only a count of 0
    // gives 0% when there are cells. With no cells the result is 0% whatever the count.
    struct PercentCase {
        int32_t count;
        int64_t cells;
        std::string text;
    };
    for (const PercentCase& c : {PercentCase{1, 3, "34%"}, PercentCase{1, 100, "1%"}, PercentCase{1, 1000, "1%"},
                                 PercentCase{0, 100, "0%"}, PercentCase{100, 100, "100%"}, PercentCase{5, 0, "0%"}})
        EXPECT_EQ(Panel::PercentText(c.count, c.cells), c.text) << c.count << " of " << c.cells;
}

TEST(ParticipantStatsPanel, Colours) {
    // Both functions replace the alpha byte and keep red, green and blue: the old alpha 0x12
    // becomes 0xC0 and is not scaled.
    EXPECT_EQ(Panel::StrongColour(ArgbColor(0x12345678u)), ArgbColor(0xC0345678u));
    EXPECT_EQ(Panel::WeakColour(ArgbColor(0xFF345678u)), ArgbColor(0x80345678u));
    EXPECT_EQ(Panel::StatusColour(4), ArgbColor(0xFFFF0000u));
    EXPECT_EQ(Panel::StatusColour(2), ArgbColor(0xFFFFA500u));
    // Status 1 and status 0 share one colour; 2 and 4 have their own.
    EXPECT_EQ(Panel::StatusColour(1), ArgbColor(0xFF32CD32u));
    EXPECT_EQ(Panel::StatusColour(0), ArgbColor(0xFF32CD32u));
}

TEST(ParticipantStatsPanel, AnOptionRowShowsItsViewAndSelectsIt) {
    StatsPanel s({0, 0});
    const auto rowTemplate = std::make_shared<ListRowControl>();
    AddStatsChild<TextLabelControl>(*rowTemplate, Panel::OptionLabelId);
    // The position in the options is the view number, so entry 6 must select view 6.
    const StatsOption& option = s.panel->Options()[6];
    auto row = Panel::NameRow(option, *rowTemplate);
    EXPECT_EQ(row->GetByIdOrFail<TextLabelControl>(Panel::OptionLabelId).TextSource(), option.Label);
    // The check is asked before and after the click on the same row, so it has to compare with the
    // panel's current view and not with a value stored when the row was made.
    EXPECT_FALSE(row->SelectedCheck());
    row->Activated();
    EXPECT_EQ(s.panel->SelectedView(), 6);
    EXPECT_TRUE(row->SelectedCheck());
    EXPECT_TRUE(Panel::NameRow(s.panel->Options()[0], *std::make_shared<ListRowControl>())->Children().empty())
        << "a template without a label";
}

// The participant control of the three control views.
class StatsControlStrip final : public ParticipantIconStrip {
public:
    StatsControlStrip(SimulationWorld& world, WorldRenderer& renderer) : ParticipantIconStrip(world, renderer, "") {}
    // Copies as this class and not as the base, so a clone of a template holding the strip keeps
    // the type.
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    // The description is built once, on the first call, and names ParticipantIconStrip as base,
    // the type under which the test looks the control up.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<StatsControlStrip>("StatsControlStrip").Base<ParticipantIconStrip>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(ParticipantStatsPanel, ControlRowsGiveTheirControlTheRowsParticipantAndTakeThePointer) {
    DisplayTesting::UseKeysAsTexts();
    ::Veltor::Testing::PointerWorld w;
    StatsParts parts;
    // The controls go into the templates before the panel exists, because the panel's constructor
    // takes the templates out of the list and they could not be found there afterwards.
    for (std::size_t table : {1u, 2u, 3u}) {
        auto control = std::make_shared<StatsControlStrip>(w.World(), *w.renderer);
        control->Id = std::string(Panel::ControlId);
        parts.list->GetByIdOrFail(Panel::TemplateIds[table]).AddChild(control);
    }
    Panel panel(*parts.widget, w.World(), &w.renderer->Viewport(), &parts.settings, &parts.bindings);
    using Builder = std::shared_ptr<WidgetNode> (Panel::*)(ParticipantObject&);
    // The three builders share one signature, so a table of member pointers can run them in table
    // order; table 1 is at index 0.
    const Builder builders[] = {&Panel::BuildControlRowA, &Panel::BuildControlRowB, &Panel::BuildControlRowC};
    for (int32_t table = 1; table <= 3; ++table) {
        const std::shared_ptr<WidgetNode> row = (panel.*builders[table - 1])(*w.blue);
        EXPECT_TRUE(panel.Header(table).Visible) << table;
        // The row itself must accept the pointer, or the pointer would pass it by.
        EXPECT_FALSE(row->IgnoreMouseOver) << table;
        const auto& control = row->GetByIdOrFail<ParticipantIconStrip>(Panel::ControlId);
        ASSERT_TRUE(control.Participant) << table;
        // The control gets a function and not a participant, so the test calls it to see which one
        // it yields.
        EXPECT_EQ(control.Participant(), w.blue) << table;
    }
}

TEST(ParticipantStatsPanel, ARowClickCentresTheViewOnTheParticipantsFirstLivingEntity) {
    DisplayTesting::UseKeysAsTexts();
    ::Veltor::Testing::PointerWorld w;
    StatsParts parts;
    Panel panel(*parts.widget, w.World(), &w.renderer->Viewport(), &parts.settings, &parts.bindings);
    // A bare template is enough: the click action comes from RowFromTemplate and not from the
    // template's children.
    const auto rowTemplate = std::make_shared<ListRowControl>();
    auto row = panel.RowFromTemplate(*rowTemplate, *w.blue);
    const Int2Pair before = w.renderer->Viewport().Centre();
    row->Activated();
    // With no entity to go to, the click leaves the view where it was.
    EXPECT_EQ(w.renderer->Viewport().Centre(), before) << "blue has nothing yet";
    EXPECT_FALSE(row->SelectedCheck()) << "a participant's row is never selected";

    // Made first, so it would be picked if the search did not pass over entities that are out of
    // the world. Red's unit is in the world but has another owner, which leaves blue's second unit
    // as the target.
    SimEntity* gone = w.Unit(w.blue, {2000, 1000});
    gone->SetInWorld(false);
    w.Unit(w.red, {2500, 1200});
    SimEntity* own = w.Unit(w.blue, {3000, 1500});
    row->Activated();
    EXPECT_EQ(w.renderer->Viewport().Centre(), w.renderer->ScreenPixelPosition(own->CenterPosition()));
}

} // namespace ParticipantStatsPanelTests
} // namespace Veltor::Common
