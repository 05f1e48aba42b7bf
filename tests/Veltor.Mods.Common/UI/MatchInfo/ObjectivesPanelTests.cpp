/*
 * Checks that an ObjectivesPanel lists the local participant's entries by type, marks decided ones
 * and shows the participant's outcome. The fixture gives two of three participants an entry list
 * and builds a scroll area with one row template. Marks and status are read at each query, while
 * the rows themselves are rebuilt when the list reports a change for the shown participant.
 * Construction takes the template out of the scroll area, so a test that builds a second panel on
 * the same widgets has to add a template again.
 */
#include "Veltor.Mods.Common/UI/MatchInfo/ObjectivesPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryListConfig.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ObjectivesPanelTests {

using Panel = ObjectivesPanel;

// Participants: 0 the local one, 1 another, 2 one without an entry list.
class ObjectivesPanelTest : public TextFieldTesting::TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        const std::vector<std::string> files = {"objectives.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (int32_t i = 0; i < 3; ++i) {
            ParticipantSetup setup;
            setup.ClientIndex = i;
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
            participants.push_back(all.back().get());
        }
        world.SetParticipants(std::move(all), participants[0]);
        for (int32_t i = 0; i < 2; ++i) {
            // This local hides the scroll area member of the same name inside the loop. Its raw
            // pointer is saved before ownership passes to the participant's entity.
            auto list = std::make_unique<IndexedEntryList>(&config, participants[i]);
            lists.push_back(list.get());
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::move(list));
            participants[i]->BuildParticipantEntity(std::move(parts));
        }
        // An entity without parts, which differs from having no entity at all.
        participants[2]->BuildParticipantEntity({});

        widget->Bounds = IntRect(0, 0, 300, 200);
        panel->AddChild(widget);
        list = MakeChild<ScrollAreaControl>(*widget, Panel::ListId);
        auto row = MakeChild<ToggleBoxControl>(*list, Panel::RowTemplateId);
        MakeChild<TextLabelControl>(*row, Panel::TypeLabelId);
        status = MakeChild<TextLabelControl>(*widget, Panel::StatusLabelId);
    }
    void TearDown() override {
        // The panel listens to an entry list, so it is released while the lists and widgets still
        // exist.
        objectives.reset();
        TextFieldTest::TearDown();
    }

    template <class T>
    std::shared_ptr<T> MakeChild(WidgetNode& parent, std::string_view id) {
        auto child = std::make_shared<T>();
        child->Id = std::string(id);
        child->Bounds = IntRect(0, 0, 100, 20);
        parent.AddChild(child);
        return child;
    }
    void Open() { objectives = std::make_unique<Panel>(*widget, world); }
    // The cast is unchecked and relies on the rows being copies of the toggle box template. A
    // reference from here should not be kept across a rebuild, which replaces the rows.
    ToggleBoxControl& Row(std::size_t i) { return static_cast<ToggleBoxControl&>(*list->Children().at(i)); }
    std::string TypeOf(std::size_t i) {
        return Row(i).GetById<TextLabelControl>(Panel::TypeLabelId)->TextSource().value_or("");
    }

    Veltor::Testing::MemoryFileSystem texts{{"objectives.ftl", "label-mission-in-progress = Playing\n"
                                                               "label-mission-accomplished = Won\n"
                                                               "label-mission-failed = Lost\n"}};
    SimulationWorld world{WorldKind::Match};
    IndexedEntryListConfig config;
    std::vector<ParticipantObject*> participants;
    std::vector<IndexedEntryList*> lists;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ScrollAreaControl> list;
    std::shared_ptr<TextLabelControl> status;
    std::unique_ptr<Panel> objectives;
};

TEST_F(ObjectivesPanelTest, RowsFollowTheTypesAndShowDecidedEntriesChecked) {
    ParticipantObject& me = *participants[0];
    // Entries are numbered in the order of insertion: 0 the bridge, 1 the base, 2 the losses. The
    // rows are grouped by type instead, so entry 1 becomes row 0 and entry 0 becomes row 1.
    lists[0]->Insert(me, "Hold the bridge", "Secondary", false, false);
    lists[0]->Insert(me, "Destroy the base", "Primary", true, false);
    lists[0]->Insert(me, "Lose nobody", "Secondary", false, false);
    Open();
    ASSERT_EQ(list->Children().size(), 3u) << "the template left the list";
    EXPECT_EQ((std::vector<std::string>{TypeOf(0), TypeOf(1), TypeOf(2)}),
              (std::vector<std::string>{"Primary", "Secondary", "Secondary"}));
    EXPECT_EQ(Row(0).LabelTextSource(), "Destroy the base");
    EXPECT_EQ(Row(1).LabelTextSource(), "Hold the bridge") << "equal types keep their order";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Row(i).CheckedSource());

    // States show at the next draw, before any rebuild.
    lists[0]->MarkCompleted(me, 1);
    // Entry 0 is the bridge, shown in row 1, so the failed mark is expected there and the
    // completed mark of entry 1 in row 0.
    lists[0]->MarkFailed(me, 0);
    EXPECT_TRUE(Row(0).CheckedSource());
    EXPECT_EQ(Row(0).MarkKindSource(), Panel::CompletedMark);
    EXPECT_TRUE(Row(1).CheckedSource());
    EXPECT_EQ(Row(1).MarkKindSource(), Panel::FailedMark);
    EXPECT_FALSE(Row(2).CheckedSource());
}

TEST_F(ObjectivesPanelTest, TheStatusShowsTheOutcomeInItsColour) {
    Open();
    // Only 0 and 1 have a meaning of their own. Other values, such as 7 or -1, count as lost.
    struct Case {
        int32_t outcome;
        std::string text;
        uint32_t colour;
    } cases[] = {{0, "Playing", 0xFFFFFFFFu},
                 {1, "Won", 0xFF32CD32u},
                 {2, "Lost", 0xFFFF0000u},
                 {7, "Lost", 0xFFFF0000u},
                 {-1, "Lost", 0xFFFF0000u}};
    for (const Case& c : cases) {
        participants[0]->SetOutcome(c.outcome);
        EXPECT_EQ(status->TextSource(), c.text) << c.outcome;
        EXPECT_EQ(status->TextColourSource(), ArgbColor(c.colour)) << c.outcome;
    }
}

TEST_F(ObjectivesPanelTest, WithoutAParticipantOrAnEntryListTheListIsEmptyAndTheStatusUnbound) {
    // A copy of the label's text source from before any panel, to compare with at the end.
    const auto unbound = status->TextSource;
    SimulationWorld spectating{WorldKind::Match};
    // This world has no participants. The panel still removes the template, which leaves the list
    // empty.
    objectives = std::make_unique<Panel>(*widget, spectating);
    EXPECT_TRUE(list->Children().empty());

    // A world whose local participant has an entity without an entry list.
    SimulationWorld other{WorldKind::Match};
    std::vector<std::unique_ptr<ParticipantObject>> all;
    all.push_back(std::make_unique<ParticipantObject>(other, ParticipantSetup()));
    ParticipantObject* plain = all.back().get();
    other.SetParticipants(std::move(all), plain);
    plain->BuildParticipantEntity({});
    // The first panel used up the template, so the second one needs a new one.
    auto row = MakeChild<ToggleBoxControl>(*list, Panel::RowTemplateId);
    MakeChild<TextLabelControl>(*row, Panel::TypeLabelId);
    objectives = std::make_unique<Panel>(*widget, other);
    EXPECT_TRUE(list->Children().empty()) << "the participant has no entry list";
    // A bound label would now read "Won"; the unchanged text shows that the panel left it alone.
    plain->SetOutcome(1);
    EXPECT_EQ(status->TextSource(), unbound()) << "never bound";
}

TEST_F(ObjectivesPanelTest, OnlyTheShownParticipantsChangesRebuildAndDisposeStopsListening) {
    ParticipantObject& me = *participants[0];
    lists[0]->Insert(me, "First", "A", true, false);
    Open();
    ASSERT_EQ(list->Children().size(), 1u);
    // Kept only to compare addresses. A rebuild creates new row widgets, so the same address means
    // that none took place.
    WidgetNode* first = list->Children()[0].get();
    // The entry goes into the shown list, but on behalf of another participant, and that is what
    // the panel filters by.
    lists[0]->Insert(*participants[1], "Theirs", "B", true, false);
    EXPECT_EQ(list->Children()[0].get(), first) << "another participant's change";
    EXPECT_EQ(list->Children().size(), 1u);
    lists[0]->Insert(me, "Second", "B", true, false);
    // Three rows, not two: the rebuild reads the whole list and so picks up "Theirs", which had
    // caused no rebuild itself.
    EXPECT_EQ(list->Children().size(), 3u) << "rebuilt with every entry";

    objectives->Dispose();
    // The list itself grows to four entries, but the rows stay at three because the panel no
    // longer hears of it.
    lists[0]->Insert(me, "Third", "C", true, false);
    EXPECT_EQ(list->Children().size(), 3u);
    objectives.reset();
    // Changing the list after the panel is gone must not reach the destroyed object.
    lists[0]->Insert(me, "Fourth", "D", true, false);
}

TEST_F(ObjectivesPanelTest, AMissingRequiredChildFailsClearly) {
    widget->RemoveChild(status.get());
    // Without a local participant the status label is never looked up, so its absence does no
    // harm. The temporary world lives until the end of the full expression and thus outlasts the
    // panel.
    EXPECT_NO_THROW(std::make_unique<Panel>(*widget, *std::make_unique<SimulationWorld>(WorldKind::Match)));
    // The panel above took the template. With a new one in place, the missing status label is what
    // makes Open throw.
    auto row = MakeChild<ToggleBoxControl>(*list, Panel::RowTemplateId);
    MakeChild<TextLabelControl>(*row, Panel::TypeLabelId);
    EXPECT_THROW(Open(), NullReferenceError) << "a participant with a list needs the status label";
}

} // namespace ObjectivesPanelTests
} // namespace Veltor::Common
