/*
 * Checks the panel that turns a map's lobby options into rows of boxes and choice buttons. SetUp
 * builds a page with one template row of each kind and a list of options; MakePanel then hands the
 * panel that page together with functions that report the current map and the disabled flag. The
 * tests read the rows back out of the container, click them and compare the commands sent. A
 * change of map takes two steps, a Tick that notices it and a run of the delayed actions that
 * rebuilds the rows, and the state between them is checked too.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Session/BooleanLobbyOption.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Session/LobbyOptionState.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyOptionsPanel.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "Veltor.Mods.Common/UI/DropDownListTypes.h"
#include "Veltor.Mods.Common/UI/LobbyCallbackFixture.h"
#include "LobbyPanelFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LobbyOptionsPanelTests {

class LobbyOptionsPanelTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        ReplaceSharedDelayedActionQueue();
        UiTesting::LoadTestChrome(content,
                                  (std::string(ButtonTesting::ButtonChrome) + UiTesting::DropDownArrowChrome).c_str());
        root.SetLoader(&registry);
        const std::vector<std::string> manifest = {"lobby.ftl"};
        translations.Initialize("en", manifest, texts);
        Localization::Shared().Initialize("en", manifest, texts);

        page = std::make_shared<ScrollAreaControl>();
        page->Bounds = IntRect(0, 0, 300, 200);
        panel->AddChild(page);
        auto container = std::make_shared<ContainerWidget>();
        container->Id = std::string(LobbyOptionsPanel::ContainerId);
        // The height of 50 is only a start value: the panel sets it to the sum of its rows and
        // keeps the 8 pixels above.
        container->Bounds = IntRect(0, 8, 300, 50);
        page->AddChild(container);
        auto boxes = std::make_shared<ContainerWidget>();
        boxes->Id = std::string(LobbyOptionsPanel::CheckboxRowTemplateId);
        boxes->Bounds = IntRect(0, 0, 300, 20);
        container->AddChild(boxes);
        // Two boxes in the template mean two options per row. The template caption lets a test
        // recognise a box that no option took over.
        for (int32_t x : {0, 150}) {
            auto box = Make<ToggleBoxControl>({x, 0, 140, 20}, boxes.get());
            box->LabelTextSource = []() -> std::optional<std::string> { return "template"; };
        }
        // A child that is no box: five options still fill rows of two, so the panel must not count
        // it as room for an option.
        boxes->AddChild(std::make_shared<TextLabelControl>());
        auto choices = std::make_shared<ContainerWidget>();
        choices->Id = std::string(LobbyOptionsPanel::DropdownRowTemplateId);
        choices->Bounds = IntRect(0, 0, 300, 25);
        container->AddChild(choices);
        auto choice = Make<ChoiceButtonControl>({100, 0, 100, 25}, choices.get());
        choice->Id = "VALUE";
        auto label = std::make_shared<TextLabelControl>();
        label->Id = "VALUE_DESC";
        label->FontName = "Regular";
        choices->AddChild(label);

        LobbyOption::ValueTable values;
        for (const char* v : {"slow", "normal", "fast", "faster"}) values.Add(v, std::string("Speed ") + v);
        speed = std::make_shared<LobbyOption>(&translations, "speed", "Speed", std::nullopt, true, 5, values, "normal",
                                              false);
        // Given out of display order: a has 1, b and c share 3, d has 4 and e has 9. speed has 5,
        // lower than e, yet its row comes after the boxes; hidden has the lowest order but is not
        // visible.
        lobby.content.options = std::vector<std::shared_ptr<const LobbyOption>>{
            Boolean("b", 3), Boolean("a", 1, "Crates\nBoxes fall from the sky."), speed,
            Boolean("c", 3), Boolean("hidden", 0, std::nullopt, false),           Boolean("d", 4),
            Boolean("e", 9)};
        SetOption("a", "False", false);
        SetOption("speed", "fast", false);
    }
    void TearDown() override {
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }
    std::shared_ptr<const LobbyOption>
    Boolean(std::string id, int32_t order, std::optional<std::string> description = std::nullopt, bool visible = true) {
        // Made before the call below, because id is moved from inside it.
        std::string name = "Option " + id;
        return std::make_shared<BooleanLobbyOption>(&translations, std::move(id), std::move(name),
                                                    std::move(description), visible, order, false, false);
    }
    void SetOption(const std::string& id, std::string value, bool locked) {
        LobbyOptionState& state = lobby.manager.Session().GlobalSettings.Options[id];
        state.Value = std::move(value);
        state.Locked = locked;
    }
    // The panel asks these functions again while it lives, so a test changes the map or the
    // disabled flag by assigning the field. They capture the fixture, which outlives the panel
    // because each test holds the panel in a local.
    std::unique_ptr<LobbyOptionsPanel> MakePanel() {
        return std::make_unique<LobbyOptionsPanel>(
            *page, lobby.manager.manager, [this] { return map; }, [this] { return disabled; }, lobby.content);
    }
    WidgetNode& Container() { return page->GetByIdOrFail(LobbyOptionsPanel::ContainerId); }
    // Rows of both kinds count from 0. The cast is unchecked, so the index must be that of a box,
    // 0 or 1; in the template row, 2 is the label. A rebuild replaces the rows, so fetch the box
    // again after one.
    ToggleBoxControl& Box(std::size_t row, std::size_t index) {
        WidgetNode& shown = *Container().Children().at(row);
        return static_cast<ToggleBoxControl&>(*shown.Children().at(index));
    }
    ChoiceButtonControl& Choice(std::size_t row) {
        return Container().Children().at(row)->GetByIdOrFail<ChoiceButtonControl>("VALUE");
    }

    struct Lobby {
        LobbyTesting::LobbyManager manager;
        LobbyTesting::FakeLobbyContent content;
    };

    Veltor::Testing::TestLayoutContent layouts{{{"ui/lobby.yaml", UiTesting::DropDownTemplates}},
                                               &UiTesting::RegisterDropDownTypes};
    LayoutRegistry registry{layouts};
    Veltor::Testing::MemoryFileSystem texts{{"lobby.ftl", "lobby-option-unknown-value = Unknown\n"}};
    Localization translations;
    Lobby lobby;
    std::shared_ptr<ScrollAreaControl> page;
    std::shared_ptr<LobbyOption> speed;
    LobbyTesting::LobbyMapEntry first{"first", 0};
    LobbyTesting::LobbyMapEntry second{"second", 0};
    const MapCacheEntry* map = &first;
    bool disabled = false;
};

TEST_F(LobbyOptionsPanelTest, BoxesFillTemplateRowsInDisplayOrderAndChoicesFollow) {
    const int32_t top = Container().Bounds.Y;
    // The local panel hides the fixture's widget of the same name for the rest of the test.
    auto panel = MakePanel();
    // Five visible on/off options on rows of two boxes, then one choice row.
    ASSERT_EQ(Container().Children().size(), 4u);
    // Three box rows of 20 and one choice row of 25 give these tops and a height of 85; with the
    // container's 8 above, the content height is 93.
    std::vector<int32_t> tops;
    for (const auto& row : Container().Children()) tops.push_back(row->Bounds.Y);
    EXPECT_EQ(tops, (std::vector<int32_t>{0, 20, 40, 60}));
    EXPECT_EQ(Container().Bounds.Height, 85);
    EXPECT_EQ(Container().Bounds.Y, top);
    EXPECT_EQ(page->ContentHeight, top + 85);

    std::vector<std::string> names;
    // Option i sits in row i / 2 at place i % 2: d has i = 3 and is the second box of row 1.
    for (std::size_t i = 0; i < 5; ++i) names.push_back(Box(i / 2, i % 2).LabelTextSource().value_or(""));
    EXPECT_EQ(names, (std::vector<std::string>{"Option a", "Option b", "Option c", "Option d", "Option e"}))
        << "by display order, equal orders as given, the hidden one left out";
    ToggleBoxControl& spare = Box(2, 1);
    EXPECT_TRUE(!spare.LabelTextSource || spare.LabelTextSource() == "template")
        << "the last box keeps its template state";

    ToggleBoxControl& crates = Box(0, 0);
    // The description splits at its first line break: the part before it becomes the hint and the
    // rest the detail.
    EXPECT_EQ(crates.HintTextSource(), "Crates");
    EXPECT_EQ(crates.HintDetailSource(), "Boxes fall from the sky.");
    EXPECT_EQ(Container().Children().at(3)->GetByIdOrFail<TextLabelControl>("VALUE_DESC").TextSource(), "Speed:");
    EXPECT_EQ(Choice(3).LabelTextSource(), "Speed fast");
}

TEST_F(LobbyOptionsPanelTest, AClickSendsTheOptionAndShowsTheNewStateAtOnce) {
    auto panel = MakePanel();
    ToggleBoxControl& box = Box(0, 0);
    EXPECT_FALSE(box.CheckedSource());
    box.Activated();
    EXPECT_EQ(lobby.manager.Sent(), std::vector<std::string>{"option a True"});
    // Sending leaves the session at False, so the box itself shows the clicked state until
    // SetOption plays the host's answer.
    EXPECT_TRUE(box.CheckedSource()) << "before the host answers";
    SetOption("a", "True", false);
    EXPECT_TRUE(box.CheckedSource());
    box.Activated();
    EXPECT_EQ(lobby.manager.Sent(), std::vector<std::string>{"option a False"});
    EXPECT_FALSE(box.CheckedSource());
    SetOption("a", "False", false);
    EXPECT_FALSE(box.CheckedSource());
}

TEST_F(LobbyOptionsPanelTest, ALockedOptionOrADisabledConfigurationCannotChange) {
    auto panel = MakePanel();
    struct Case {
        bool optionLocked;
        bool configurationDisabled;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{{false, false, false}, {true, false, true}, {false, true, true}}) {
        SetOption("a", "False", c.optionLocked);
        SetOption("speed", "fast", c.optionLocked);
        disabled = c.configurationDisabled;
        EXPECT_EQ(Box(0, 0).IsDisabled(), c.expected) << c.optionLocked << c.configurationDisabled;
        EXPECT_EQ(Choice(3).IsDisabled(), c.expected) << c.optionLocked << c.configurationDisabled;
        // The lock was set on a and speed alone; box b follows the disabled flag and ignores that
        // lock.
        EXPECT_EQ(Box(0, 1).IsDisabled(), c.configurationDisabled) << "another option's lock";
    }
}

TEST_F(LobbyOptionsPanelTest, AChoiceOfFourValuesOpensAListOfFourRows) {
    auto panel = MakePanel();
    ChoiceButtonControl& choice = Choice(3);
    // Here the list opens through the button's own press, which shows that the panel connected the
    // button; four values at 30 each make 120.
    choice.PressStarted(PointerInput{});
    const auto list = std::dynamic_pointer_cast<ScrollAreaControl>(choice.AttachedPanel());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Children().size(), 4u);
    EXPECT_EQ(list->Bounds.Height, 120);
}

TEST_F(LobbyOptionsPanelTest, AnotherMapRebuildsOnTheNextTickAndAMapWithoutRulesKeepsTheRows) {
    auto panel = MakePanel();
    lobby.content.options = std::vector<std::shared_ptr<const LobbyOption>>{Boolean("z", 0)};
    map = &second;
    // Tick only notices the difference and queues the rebuild, so the old rows and the old
    // CurrentMap stay until the queue runs.
    panel->Tick();
    EXPECT_EQ(panel->CurrentMap(), &first) << "not inside the frame check";
    EXPECT_EQ(Container().Children().size(), 4u);
    RunDueDelayedActions();
    EXPECT_EQ(panel->CurrentMap(), &second);
    ASSERT_EQ(Container().Children().size(), 1u);
    EXPECT_EQ(Box(0, 0).LabelTextSource(), "Option z");

    // An absent option list stops the building of rows but not the change of map: CurrentMap moves
    // to first while option z remains.
    lobby.content.options.reset();
    map = &first;
    panel->Tick();
    RunDueDelayedActions();
    EXPECT_EQ(panel->CurrentMap(), &first);
    ASSERT_EQ(Container().Children().size(), 1u) << "the rows of the previous map stay";
    EXPECT_EQ(Box(0, 0).LabelTextSource(), "Option z");

    // A panel gone before its rebuild runs leaves it undone.
    map = &second;
    panel->Tick();
    panel->Dispose();
    panel.reset();
    // The queued action still comes due after the panel is destroyed, and has to end without
    // touching it.
    RunDueDelayedActions();
}

TEST_F(LobbyOptionsPanelTest, ThePageMustBeAScrollArea) {
    auto plain = std::make_shared<ContainerWidget>();
    panel->AddChild(plain);
    // The failure comes out of the constructor, so a page of the wrong type is refused before any
    // row is built.
    EXPECT_THROW(LobbyOptionsPanel(
                     *plain, lobby.manager.manager, [this] { return map; }, [] { return false; }, lobby.content),
                 InvalidCastError);
}

} // namespace LobbyOptionsPanelTests
} // namespace Veltor::Common
