/*
 * Builds a MatchInfoPanel on a hand-made widget tree and checks which tabs it offers, which
 * container it shows and what it loads into each. The fixture supplies the widgets the panel looks
 * up by id, a loader that logs its calls, a lobby and a rules world. A test first arranges the
 * match (clients, rule configs, world parts, session options) and then calls Open, which starts
 * the world and constructs the panel from it. From there the tests press tab buttons through
 * Activated and read the outcome from the panel and the widgets.
 */
#include "Veltor.Mods.Common/UI/MatchInfo/MatchInfoPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ObjectivesPanelSource.h"
#include "Veltor.Mods.Common/Match/MissionData.h"
#include "Veltor.Mods.Common/Scripting/ScriptComponent.h"
#include "Veltor.Mods.Common/Scripting/ScriptComponentConfig.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Chat/InMatchChatPanel.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/UI/KickDialogFixture.h"
#include "Veltor.Mods.Common/UI/LobbyCallbackFixture.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MatchInfoPanelTests {

using Panel = MatchInfoPanel;
using KickDialogTesting::AddChildWidget;

// A world part that names its own objectives panel. Once it is in the world, the loader is asked
// for MAP_OBJECTIVES with OBJECTIVES_PANEL as the parent.
class ObjectivesSource final : public Object, public ObjectivesPanelSource {
public:
    std::optional<std::string> ObjectivesPanelId() const override { return std::string("MAP_OBJECTIVES"); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ObjectivesSource>("InfoPanelObjectivesSource").Interface<ObjectivesPanelSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Records what it loads where; the chat template holds the chat input.
class TabLoader final : public WidgetLoader {
public:
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        auto widget = std::make_shared<ContainerWidget>();
        widget->Id = std::string(id);
        if (id == Panel::ChatTemplate) {
            AddChildWidget<TextInputControl>(*widget, InMatchChatPanel::InputId);
            // any_cast throws unless the argument holds exactly a bool, so a value of another type
            // fails the test here instead of leaving menuMode false.
            menuMode = std::any_cast<bool>(args.Get(std::string(InMatchChatPanel::MenuModeArgument)));
        }
        // An entry reads "template>container", with "?" for a parent that has no id. The order of
        // the calls is kept, and the tests compare it too.
        loads.push_back(std::string(id) + ">" + parent->Id.value_or("?"));
        parent->AddChild(widget);
        return widget;
    }
    std::vector<std::string> loads;
    bool menuMode = false;
};

// Strips for one to five tabs, each with its buttons, the five containers
// and the title.
class InfoPanelTest : public TextFieldTesting::TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        const std::vector<std::string> files = {"info.ftl"};
        Localization::Shared().Initialize("en", files, infoTexts);
        root.SetLoader(&loader);
        // With this client alone the chat tab is not offered; the second test adds another one to
        // get it.
        lobby.AddClient(1, "Me").Slot = "Multi0";
        panel->AddChild(widget);
        // Strip n gets the buttons 1 to n, so button ids repeat from strip to strip. Button
        // therefore searches inside one strip, not the whole widget.
        for (int32_t n = 1; n <= 5; ++n) {
            auto strip = AddChildWidget<ContainerWidget>(*widget, std::string(Panel::StripPrefix) + std::to_string(n));
            strip->Visible = false;
            for (int32_t b = 1; b <= n; ++b)
                AddChildWidget<ClickableControl>(*strip, std::string(Panel::ButtonPrefix) + std::to_string(b));
        }
        for (std::string_view id :
             {"OBJECTIVES_PANEL", "MISSION_PANEL", "MATCH_OPTIONS_PANEL", "DEVELOPER_PANEL", "CHAT_PANEL"})
            AddChildWidget<ContainerWidget>(*widget, id)->Visible = false; // as the layout has them
        AddChildWidget<TextLabelControl>(*widget, Panel::TitleId);
    }
    // The panel goes first, while the widgets and the world it was built on still exist. The
    // loader pointer is cleared because the members of this class, the loader among them, are
    // destroyed before the base fixture.
    void TearDown() override {
        info.reset();
        root.Reset();
        root.SetLoader(nullptr);
        TextFieldTest::TearDown();
    }
    // Call this after the clients, configs, parts and options are in place, since nothing added
    // later is part of the world's start. With failScripts the world lists a script that cannot be
    // loaded, which leads to the panel's error state.
    void Open(MatchInfoTab initial = MatchInfoTab::Automatic, bool failScripts = false) {
        rules.commands = &lobby.manager;
        if (failScripts) {
            auto scripts = std::make_shared<ScriptComponentConfig>();
            scripts->Scripts = {"missing.lua"};
            rules.worldRuleConfigs.push_back(scripts);
        }
        rules.Start();
        // Script loading is triggered by hand and has to come before the panel is built, because a
        // failure changes the tabs and the strip the panel sets up.
        if (failScripts) rules.World().WorldEntity()->GetOrDefault<ScriptComponent>()->WorldLoaded(rules.World());
        // The title is composed when the panel is constructed, so the map needs its name before
        // the next line.
        rules.World().Map()->Title = "Bridges";
        info = std::make_unique<Panel>(*widget, nullptr, rules.World(), initial, std::any(), nullptr);
    }
    // The lookup is dereferenced unchecked: n must be between 1 and 5, the strips SetUp made.
    WidgetNode& Strip(int32_t n) { return *widget->GetById(std::string(Panel::StripPrefix) + std::to_string(n)); }
    // b is a tab's place in OfferedTabs, counted from 1. With Objectives, Mission, MatchOptions
    // and Chat on offer, Button(4, 2) is Mission and Button(4, 4) is Chat.
    ClickableControl& Button(int32_t n, int32_t b) {
        return Strip(n).GetByIdOrFail<ClickableControl>(std::string(Panel::ButtonPrefix) + std::to_string(b));
    }
    bool Shown(std::string_view id) { return widget->GetById(id)->IsShown(); }

    Veltor::Testing::MemoryFileSystem infoTexts{{"info.ftl", "menu-match-info-options = Options\n"
                                                             "menu-match-info-chat = Chat\n"
                                                             "menu-match-info-mission = Mission\n"
                                                             "menu-match-info-objectives = Objectives\n"}};
    TabLoader loader;
    LobbyTesting::LobbyManager lobby;
    Testing::RulesWorld rules;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::unique_ptr<Panel> info;
};

TEST_F(InfoPanelTest, ASingleClientMatchOffersOnlyTheMatchOptions) {
    Open();
    EXPECT_EQ(info->OfferedTabs(), std::vector<MatchInfoTab>{MatchInfoTab::MatchOptions});
    EXPECT_TRUE(Strip(1).IsShown());
    EXPECT_FALSE(Strip(2).IsShown());
    EXPECT_EQ(Button(1, 1).LabelTextSource(), "Options");
    EXPECT_EQ(info->ActiveTab(), MatchInfoTab::MatchOptions) << "the automatic choice";
    EXPECT_TRUE(Shown("MATCH_OPTIONS_PANEL"));
    EXPECT_FALSE(Shown("CHAT_PANEL"));
    // A single load: tabs that are not offered load nothing. Template and container share one id
    // here.
    EXPECT_EQ(loader.loads, std::vector<std::string>{"MATCH_OPTIONS_PANEL>MATCH_OPTIONS_PANEL"});
    EXPECT_EQ(widget->GetByIdOrFail<TextLabelControl>(Panel::TitleId).TextSource(), "Conquest: Bridges")
        << "the map's first category, then its title";
}

// Three additions bring three more tabs than the single-client match has: the second client Chat,
// the briefing Mission and the objectives source Objectives. Four tabs in all select strip 4.
TEST_F(InfoPanelTest, TabsFollowTheMatchAndTheChatTabTakesAndGivesTheFocus) {
    lobby.AddClient(2, "Other").Slot = "Multi1";
    auto briefing = std::make_shared<MissionDataConfig>();
    briefing->Briefing = "Hold the bridge";
    rules.worldRuleConfigs.push_back(briefing);
    rules.worldParts.push_back([] { return std::make_unique<ObjectivesSource>(); });
    Open();
    rules.World().Map()->Tags = {"Campaign"};
    EXPECT_EQ(widget->GetByIdOrFail<TextLabelControl>(Panel::TitleId).TextSource(), "Conquest: Bridges") << "made once";
    EXPECT_EQ(info->OfferedTabs(), (std::vector<MatchInfoTab>{MatchInfoTab::Objectives, MatchInfoTab::Mission,
                                                              MatchInfoTab::MatchOptions, MatchInfoTab::Chat}));
    EXPECT_EQ(loader.loads, (std::vector<std::string>{"MAP_OBJECTIVES>OBJECTIVES_PANEL", "MISSION_PANEL>MISSION_PANEL",
                                                      "MATCH_OPTIONS_PANEL>MATCH_OPTIONS_PANEL",
                                                      std::string(Panel::ChatTemplate) + ">CHAT_PANEL"}));
    EXPECT_TRUE(loader.menuMode);
    EXPECT_EQ(info->ActiveTab(), MatchInfoTab::Objectives);
    EXPECT_TRUE(Strip(4).IsShown());
    EXPECT_TRUE(Button(4, 1).EmphasisCheck());

    auto& input = widget->GetByIdOrFail<TextInputControl>(InMatchChatPanel::InputId);
    Button(4, 4).Activated();
    EXPECT_EQ(info->ActiveTab(), MatchInfoTab::Chat);
    EXPECT_TRUE(Shown("CHAT_PANEL"));
    EXPECT_TRUE(input.HasKeyboardFocus()) << "after the button's own click";
    Button(4, 2).Activated();
    EXPECT_EQ(info->ActiveTab(), MatchInfoTab::Mission);
    EXPECT_FALSE(input.HasKeyboardFocus()) << "leaving the chat tab";
    EXPECT_FALSE(Shown("CHAT_PANEL"));
}

// Without the session option there is no developer tab, yet the panel keeps the requested tab as
// the active one and does not fall back to the first. Pressing the button of an offered tab gets
// out of this state.
TEST_F(InfoPanelTest, AnInitialTabThatIsNotOfferedKeepsEveryContainerHidden) {
    Open(MatchInfoTab::Developer);
    EXPECT_EQ(info->ActiveTab(), MatchInfoTab::Developer);
    for (std::string_view id :
         {"OBJECTIVES_PANEL", "MISSION_PANEL", "MATCH_OPTIONS_PANEL", "DEVELOPER_PANEL", "CHAT_PANEL"})
        EXPECT_FALSE(Shown(id)) << id;
    Button(1, 1).Activated();
    EXPECT_TRUE(Shown("MATCH_OPTIONS_PANEL"));
}

TEST_F(InfoPanelTest, TheDeveloperTabComesWithTheSessionOptionAndItsButtonWithTheGame) {
    LobbyOptionState on;
    on.Value = "True";
    // This must be set before Open. The same initial tab without the option is the case of the
    // test above.
    lobby.Session().GlobalSettings.Options.Set(std::string(Panel::DeveloperOptionKey), on);
    Open(MatchInfoTab::Developer);
    ASSERT_EQ(info->OfferedTabs(), (std::vector<MatchInfoTab>{MatchInfoTab::MatchOptions, MatchInfoTab::Developer}));
    EXPECT_TRUE(Shown("DEVELOPER_PANEL"));
    EXPECT_FALSE(Button(2, 2).IsDisabledNow());
    // The button asks for the state of the game at each query, so it turns disabled without a new
    // panel.
    rules.World().EndGame();
    EXPECT_TRUE(Button(2, 2).IsDisabledNow()) << "the match has ended";
    EXPECT_EQ(info->ActiveTab(), MatchInfoTab::Developer) << "an active developer tab stays";
}

TEST_F(InfoPanelTest, AFatalScriptErrorOffersTheErrorPanelWithoutAStrip) {
    Open(MatchInfoTab::Automatic, true);
    ASSERT_TRUE(info->ScriptFailed());
    // Objectives is offered although no objectives source was added, as its container carries the
    // error panel. Two tabs would otherwise show strip 2, as in the developer test.
    EXPECT_EQ(info->OfferedTabs(), (std::vector<MatchInfoTab>{MatchInfoTab::Objectives, MatchInfoTab::MatchOptions}));
    for (int32_t n = 1; n <= 5; ++n) EXPECT_FALSE(Strip(n).IsShown()) << n;
    EXPECT_EQ(loader.loads.front(), std::string(Panel::ErrorPanelTemplate) + ">OBJECTIVES_PANEL");
    EXPECT_EQ(info->ActiveTab(), MatchInfoTab::Objectives);
}

TEST_F(InfoPanelTest, AMissingContainerOrTitleFailsClearly) {
    // Only one client is present, so Chat would not be offered, and still its container is
    // required. The exception leaves info empty, which TearDown copes with.
    widget->RemoveChild(widget->GetById("CHAT_PANEL"));
    EXPECT_THROW(Open(), NullReferenceError);
}

} // namespace MatchInfoPanelTests
} // namespace Veltor::Common
