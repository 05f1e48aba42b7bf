/*
 * Drives a panel with two drop-down buttons, one choosing an overlay source and one a view mode,
 * through simulated pointer input and direct row activation. The fixture builds the buttons by
 * hand, fills a shared state with them and the service, and installs the panel's behaviour on the
 * chooser widget. Choosing a row writes to the service, and the rows and the panel's visibility
 * read the service back. The tests therefore change or inspect the service directly and compare it
 * with what the widgets show.
 */
#include "Veltor.Mods.Common/UI/InGame/ViewChoicePanel.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Mods.Common/Interfaces/Tools/ViewOverlaySource.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/World/WorldViewService.h"

#include "../ButtonTestFixture.h"
#include "../DropDownListTypes.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ViewChoicePanelTests {

// A source with nothing but a name, which is all the list needs for its captions and order.
class NamedSource final : public ViewOverlaySource {
public:
    explicit NamedSource(std::string name) : name(std::move(name)) {}
    std::string OverlaySourceName() const override { return name; }
    std::string name;
};

// The base fixture supplies the widget root, the panel and Send; this class adds the chooser and
// the state behind it.
class ViewChoicePanelTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        UiTesting::LoadTestChrome(content,
                                  (std::string(ButtonTesting::ButtonChrome) + UiTesting::DropDownArrowChrome).c_str());
        // The lists are built from layout templates when a button opens, so the root needs a
        // loader before any test sends input.
        root.SetLoader(&registry);
        chooser->Bounds = IntRect(0, 0, 300, 100);
        panel->AddChild(chooser);
        // The state keeps the address of the fixture's own service, so a test that sets a field on
        // service changes what the panel sees.
        state->Service = &service;
        // The state gets only a raw pointer, so the button has to stay alive as a child of the
        // chooser.
        state->SourceButton = Make<ChoiceButtonControl>({10, 10, 100, 20}, chooser.get()).get();
        state->SourceButton->Id = std::string(ViewChoicePanel::SourceButtonId);
        state->ModeButton = Make<ChoiceButtonControl>({150, 10, 100, 20}, chooser.get()).get();
        state->ModeButton->Id = std::string(ViewChoicePanel::ModeButtonId);
        // The sources go in as Paths, Flow, Terrain, which is not alphabetical, so the sorted
        // captions checked later cannot come from the input order.
        state->Sources = ViewChoicePanel::SourceOptions({&mira, &anton, &zed});
        ViewChoicePanel::Install(*chooser, state);
    }
    void TearDown() override {
        // The registry is a member of this class and is destroyed before the base fixture's part,
        // so the root must let go of it first.
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }
    // Rows without a "LABEL" child are skipped, so the result can be shorter than the list of
    // children.
    static std::vector<std::string> Captions(const ScrollAreaControl& list) {
        std::vector<std::string> captions;
        for (const auto& child : list.Children())
            if (auto* label = child->GetById<TextLabelControl>("LABEL")) captions.push_back(*label->TextSource());
        return captions;
    }
    // Expects every child to be a ListRowControl, as the cast is dereferenced unchecked.
    static std::vector<bool> Selected(const ScrollAreaControl& list) {
        std::vector<bool> selected;
        for (const auto& child : list.Children())
            selected.push_back(std::dynamic_pointer_cast<ListRowControl>(child)->SelectedCheck());
        return selected;
    }
    static ListRowControl& Row(const ScrollAreaControl& list, std::size_t i) {
        return *std::dynamic_pointer_cast<ListRowControl>(list.Children().at(i));
    }
    // Gives null both when no panel is open and when the open panel is not a scroll area.
    std::shared_ptr<ScrollAreaControl> Attached(ChoiceButtonControl* button) {
        return std::dynamic_pointer_cast<ScrollAreaControl>(button->AttachedPanel());
    }

    Veltor::Testing::TestLayoutContent layouts{{{"ui/view.yaml", UiTesting::DropDownTemplates}},
                                               &UiTesting::RegisterDropDownTypes};
    // Refers to layouts and is therefore declared after it, since members are built in declaration
    // order.
    LayoutRegistry registry{layouts};
    SimulationWorld world;
    NamedSource mira{"Paths"}, anton{"Flow"}, zed{"Terrain"};
    WorldViewService service;
    std::shared_ptr<ContainerWidget> chooser = std::make_shared<ContainerWidget>();
    std::shared_ptr<ViewChoicePanel::State> state = std::make_shared<ViewChoicePanel::State>();
};

TEST_F(ViewChoicePanelTest, TheSourceListStartsWithNoneThenTheNamesAndChoosingSetsTheService) {
    ASSERT_EQ(state->Sources.size(), 4u);
    EXPECT_EQ(state->Sources[0], nullptr);
    // This point falls on the source button; the disabled-service test presses the same spot and
    // expects no list.
    EXPECT_TRUE(Send(PointerEventKind::Down, 120, 70));
    std::shared_ptr<ScrollAreaControl> list = Attached(state->SourceButton);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Bounds.Height, 120) << "four options of 30";
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"None", "Flow", "Paths", "Terrain"}));
    EXPECT_EQ(Selected(*list), (std::vector<bool>{true, false, false, false}));
    // Row 0 is the null entry, so row 2 is the second name in order, "Paths", which belongs to
    // mira.
    Row(*list, 2).Activated();
    EXPECT_EQ(service.FollowedComponent, &mira);
    // The open list is not rebuilt: each row asks the service whether it is the chosen one.
    EXPECT_EQ(Selected(*list), (std::vector<bool>{false, false, true, false}));
    Row(*list, 0).Activated();
    EXPECT_EQ(service.FollowedComponent, nullptr);
    EXPECT_EQ(ViewChoicePanel::SourceOptions(std::vector<const ViewOverlaySource*>{}),
              std::vector<const ViewOverlaySource*>{nullptr})
        << "none stays first without any source";
}

TEST_F(ViewChoicePanelTest, AChosenModeIsTheOnlySelectedRowWhenTheListOpensAgain) {
    ViewChoicePanel::OpenModeList(state);
    std::shared_ptr<ScrollAreaControl> list = Attached(state->ModeButton);
    ASSERT_NE(list, nullptr);
    // Two modes at 30 each.
    EXPECT_EQ(list->Bounds.Height, 60);
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"Normal", "Alternate"}));
    Row(*list, 1).Activated();
    EXPECT_EQ(service.ViewMode, 1);
    // Closes the first list so that the selection below is read from a newly built one.
    state->ModeButton->RemovePanel();
    ViewChoicePanel::OpenModeList(state);
    EXPECT_EQ(Selected(*Attached(state->ModeButton)), (std::vector<bool>{false, true}));
    // A mode number without a name of its own falls back to its digits.
    EXPECT_EQ(ViewChoicePanel::ModeName(7), "7");
}

TEST_F(ViewChoicePanelTest, ADisabledServiceHidesThePanelAndItsButtonsOpenNothing) {
    service.Enabled = false;
    EXPECT_FALSE(chooser->IsVisible());
    Send(PointerEventKind::Down, 120, 70);
    EXPECT_EQ(state->SourceButton->AttachedPanel(), nullptr);
    // Visibility is asked anew on each check, so enabling the service brings the panel back
    // without another Install.
    service.Enabled = true;
    EXPECT_TRUE(chooser->IsVisible());
}

TEST_F(ViewChoicePanelTest, AWorldWithoutTheServiceIsRefused) {
    // This world was given no WorldViewService; the one in the fixture is not part of it.
    EXPECT_THROW((void)ViewChoicePanel(*chooser, world), NullReferenceError);
}

} // namespace ViewChoicePanelTests
} // namespace Veltor::Common
