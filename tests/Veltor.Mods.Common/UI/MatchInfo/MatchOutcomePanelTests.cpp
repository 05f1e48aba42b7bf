/*
 * Checks that a MatchOutcomePanel turns the outcomes of a world's participants into rows, a winner
 * line and the visibility of its parts. The fixture builds the world and the widget tree with a
 * row template, and each test constructs the panel on both. Afterwards the tests change only
 * outcomes or widgets and query again, since the panel's labels and visibility are computed at
 * each query. Panel construction consumes the row template, so the results list afterwards holds
 * just the generated rows.
 */
#include "Veltor.Mods.Common/UI/MatchInfo/MatchOutcomePanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MatchOutcomePanelTests {

using Panel = MatchOutcomePanel;

// Three sides (Anna the local one, Bert, Cara) and the map's own
// non-combatant party, under a view with the outcome box, its results and
// an empty list of objectives, and the statistics.
class MatchOutcomePanelTest : public TextFieldTesting::TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        const std::vector<std::string> files = {"outcome.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        std::vector<std::unique_ptr<ParticipantObject>> all;
        const char* names[] = {"Anna", "Bert", "Cara", "Neutral"};
        for (int32_t i = 0; i < 4; ++i) {
            ParticipantSetup setup;
            setup.ClientIndex = i;
            setup.DisplayName = names[i];
            // The colours count up by one from 0xFF000010, so a colour identifies its side: Cara,
            // at index 2, has 0xFF000012.
            setup.Colour = ArgbColor(0xFF000010u + static_cast<uint32_t>(i));
            setup.NonCombatant = i == 3;
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
            // The raw pointers stay valid after the vector moves into the world, because moving a
            // unique_ptr leaves the object where it is. From then on the world owns the
            // participants.
            participants.push_back(all.back().get());
        }
        world.SetParticipants(std::move(all), participants[0]);

        box = MakeChild<ContainerWidget>(*widget, Panel::OutcomeBoxId);
        winner = MakeChild<TextLabelControl>(*box, Panel::WinnerLabelId);
        results = MakeChild<ContainerWidget>(*box, Panel::ResultsId);
        auto row = MakeChild<ContainerWidget>(*results, Panel::RowTemplateId);
        // The template is hidden, so the panel has to make the rows it derives from it visible.
        row->Visible = false;
        MakeChild<ColourBlockControl>(*row, Panel::ColourBlockId);
        MakeChild<TextLabelControl>(*row, Panel::NameLabelId);
        MakeChild<TextLabelControl>(*row, Panel::ResultLabelId);
        objectives = MakeChild<ContainerWidget>(*box, Panel::ObjectivesId);
        // The statistics are a sibling of the box, not a child. Hiding the box does not cover
        // them, which is why the tests check both.
        statistics = MakeChild<ContainerWidget>(*widget, Panel::StatisticsId);
    }

    template <class T>
    std::shared_ptr<T> MakeChild(WidgetNode& parent, std::string_view id) {
        auto child = std::make_shared<T>();
        child->Id = std::string(id);
        // The height of 20 also gives the distance between rows: the second one is expected at Y
        // 20.
        child->Bounds = IntRect(0, 0, 100, 20);
        parent.AddChild(child);
        return child;
    }

    // Each row's name and result, as drawn.
    std::map<std::string, std::string> Rows() const {
        // Keyed by name, so a comparison ignores the order of the rows, and two sides of the same
        // name would merge into one entry.
        std::map<std::string, std::string> rows;
        for (const std::shared_ptr<WidgetNode>& row : results->Children())
            rows[row->GetById<TextLabelControl>(Panel::NameLabelId)->TextSource().value_or("")] =
                row->GetById<TextLabelControl>(Panel::ResultLabelId)->TextSource().value_or("");
        return rows;
    }

    // The values are 0 for still playing, 1 for won and 2 for lost. The non-combatant is left at
    // its initial outcome.
    void Decide(int32_t anna, int32_t bert, int32_t cara) {
        participants[0]->SetOutcome(anna);
        participants[1]->SetOutcome(bert);
        participants[2]->SetOutcome(cara);
    }

    Veltor::Testing::MemoryFileSystem texts{{"outcome.ftl", "outcome-winner = { $players } won.\n"
                                                            "outcome-winners = { $players } won together.\n"
                                                            "outcome-no-winner = Nobody won.\n"
                                                            "outcome-undecided = Undecided.\n"
                                                            "outcome-result-won = Won\n"
                                                            "outcome-result-lost = Lost\n"
                                                            "outcome-result-playing = Playing\n"}};
    SimulationWorld world{WorldKind::Match};
    std::vector<ParticipantObject*> participants;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ContainerWidget> box, results, objectives, statistics;
    std::shared_ptr<TextLabelControl> winner;
};

TEST_F(MatchOutcomePanelTest, ARowPerSideAndTheWinnersShowOnceThereIsAnOutcome) {
    Panel panel(*widget, world);
    // An assertion that stops the test, because the lines below index the rows up to 2.
    ASSERT_EQ(results->Children().size(), 3u) << "the template went; the non-combatant has no row";
    for (const std::shared_ptr<WidgetNode>& row : results->Children()) EXPECT_TRUE(row->Visible);
    EXPECT_EQ(results->Children()[1]->Bounds.Y, 20) << "the rows stand one below the other";
    EXPECT_EQ(results->Children()[2]->GetById<ColourBlockControl>(Panel::ColourBlockId)->CurrentColour(),
              ArgbColor(0xFF000012u));

    // One decided side is enough for an outcome: {0, 2, 0} shows the box while Anna and Cara play
    // on, with the winner line still empty. Several winners are joined by commas in participant
    // order, so {1, 2, 1} gives "Anna, Cara". With all three lost the line says that nobody won.
    struct Case {
        int32_t Anna, Bert, Cara;
        bool Shown;
        std::string Winner;
        std::map<std::string, std::string> Rows;
    } cases[] = {
        {0, 0, 0, false, "", {{"Anna", "Playing"}, {"Bert", "Playing"}, {"Cara", "Playing"}}},
        {0, 2, 0, true, "", {{"Anna", "Playing"}, {"Bert", "Lost"}, {"Cara", "Playing"}}},
        {1, 2, 2, true, "Anna won.", {{"Anna", "Won"}, {"Bert", "Lost"}, {"Cara", "Lost"}}},
        {1, 2, 1, true, "Anna, Cara won together.", {{"Anna", "Won"}, {"Bert", "Lost"}, {"Cara", "Won"}}},
        {2, 2, 2, true, "Nobody won.", {{"Anna", "Lost"}, {"Bert", "Lost"}, {"Cara", "Lost"}}},
    };
    // One panel serves all the cases, so text or visibility fixed at construction would fail from
    // the second case on.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Anna << c.Bert << c.Cara);
        Decide(c.Anna, c.Bert, c.Cara);
        EXPECT_EQ(Panel::HasOutcome(world), c.Shown);
        EXPECT_EQ(box->IsVisible(), c.Shown);
        EXPECT_EQ(statistics->IsVisible(), c.Shown);
        EXPECT_EQ(winner->TextSource().value_or(""), c.Winner);
        EXPECT_EQ(Rows(), c.Rows);
    }
    // The result's colour says it too.
    const auto& result = *results->Children()[0]->GetById<TextLabelControl>(Panel::ResultLabelId);
    // The last case left everyone lost, so Anna's label starts in the lost colour. The same label
    // then answers with the won colour once her outcome changes.
    EXPECT_EQ(result.TextColourSource(), ArgbColor(Panel::LostColour));
    participants[0]->SetOutcome(1);
    EXPECT_EQ(result.TextColourSource(), ArgbColor(Panel::WonColour));
}

TEST_F(MatchOutcomePanelTest, AnEmptyListOfObjectivesIsNotShownAndAMissingPartFailsClearly) {
    {
        // The inner scope destroys this panel before the box is taken out of the tree below.
        Panel panel(*widget, world);
        Decide(1, 2, 2);
        EXPECT_FALSE(objectives->IsVisible()) << "nothing to list";
        // The list shows only if it has a child and its own Visible flag is set. Adding a child
        // meets the first condition; clearing the flag afterwards hides the list although the
        // child is still there.
        objectives->AddChild(std::make_shared<ContainerWidget>());
        EXPECT_TRUE(objectives->IsVisible());
        objectives->Visible = false;
        EXPECT_FALSE(objectives->IsVisible()) << "the layout may still hide it";
    }
    // The fixture's pointer keeps the box itself alive. What fails is the panel's search for it
    // below the widget.
    widget->RemoveChild(box.get());
    EXPECT_THROW(Panel(*widget, world), NullReferenceError);
}

} // namespace MatchOutcomePanelTests
} // namespace Veltor::Common
