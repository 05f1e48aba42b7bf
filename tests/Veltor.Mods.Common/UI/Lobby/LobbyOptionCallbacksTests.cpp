/*
 * Checks the choice button of one lobby option against a session that the tests edit by hand.
 * SetUp installs the callbacks on the button once; from then on caption, lock and row selection
 * are read from the session at each call, so SetValue is enough to play the host's answer. Open
 * drives the value list directly, and row clicks are checked through the command text they send.
 */
#include "Veltor.Mods.Common/UI/Lobby/LobbyOptionCallbacks.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "Veltor.Mods.Common/UI/DropDownListTypes.h"
#include "Veltor.Mods.Common/UI/LobbyCallbackFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LobbyOptionCallbacksTests {

class LobbyOptionCallbacksTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        UiTesting::LoadTestChrome(content,
                                  (std::string(ButtonTesting::ButtonChrome) + UiTesting::DropDownArrowChrome).c_str());
        root.SetLoader(&registry);
        const std::vector<std::string> manifest = {"lobby.ftl"};
        // The option is given this object, while code that uses Localization::Shared() needs the
        // same texts there, so both are filled from one file.
        translations.Initialize("en", manifest, texts);
        Localization::Shared().Initialize("en", manifest, texts);
        LobbyOption::ValueTable values;
        values.Add("low", "Low");
        values.Add("mid", "Middle");
        values.Add("high", "High");
        option = std::make_shared<LobbyOption>(&translations, "level", "Level", std::nullopt, false, 0, values, "mid",
                                               false);
        // The access object holds functions, not values: a later change of locked or of the
        // session reaches the installed button without another install.
        panelState->Manager = [this] { return &lobby.manager; };
        panelState->OptionsLocked = [this] { return locked; };
        SetValue("mid", false);
        button = Make<ChoiceButtonControl>({10, 10, 100, 20});
        LobbyOptionCallbacks::InstallChoiceButton(button, option, panelState);
    }
    void TearDown() override {
        // The registry is a member of this class and is destroyed before the base fixture's root,
        // so root must let go of it first.
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }
    // The host's synchronised state of the option.
    void SetValue(std::string value, bool optionLocked) {
        LobbyOptionState& state = lobby.Session().GlobalSettings.Options["level"];
        state.Value = std::move(value);
        state.Locked = optionLocked;
    }
    // Opens the list without a press on the button, so the button's own disabled state plays no
    // part. Gives null when the attached panel is not a scroll area.
    std::shared_ptr<ScrollAreaControl> Open() {
        LobbyOptionCallbacks::OpenValueList(*button, option, panelState);
        return std::dynamic_pointer_cast<ScrollAreaControl>(button->AttachedPanel());
    }
    static ListRowControl& Row(const ScrollAreaControl& list, std::size_t i) {
        return *std::dynamic_pointer_cast<ListRowControl>(list.Children().at(i));
    }

    Veltor::Testing::TestLayoutContent layouts{{{"ui/lobby.yaml", UiTesting::DropDownTemplates}},
                                               &UiTesting::RegisterDropDownTypes};
    // Members are built in the order they are declared, and the registry takes layouts, so layouts
    // has to come first.
    LayoutRegistry registry{layouts};
    Veltor::Testing::MemoryFileSystem texts{{"lobby.ftl", "lobby-option-unknown-value = Unknown\n"}};
    Localization translations;
    LobbyTesting::LobbyManager lobby;
    std::shared_ptr<LobbyOption> option;
    std::shared_ptr<LobbyOptionsAccess> panelState = std::make_shared<LobbyOptionsAccess>();
    std::shared_ptr<ChoiceButtonControl> button;
    bool locked = false;
};

TEST_F(LobbyOptionCallbacksTest, CaptionsLabelAndStateFollowTheSession) {
    EXPECT_EQ(LobbyOptionCallbacks::LabelText(*option), "Level:");
    EXPECT_EQ(button->LabelTextSource(), "Middle");
    const std::string fallback = "Unknown";
    EXPECT_EQ(LobbyOptionCallbacks::CaptionOf(*option, std::nullopt), fallback);
    // A value the host sent that the option lacks shows the fallback and
    // never raises.
    SetValue("unknown", false);
    EXPECT_EQ(button->LabelTextSource(), fallback);
    // Without an entry for the option there is no lock to read either, so the button shows the
    // fallback and stays enabled.
    lobby.Session().GlobalSettings.Options.Clear();
    EXPECT_EQ(button->LabelTextSource(), fallback);
    EXPECT_EQ(LobbyOptionCallbacks::OptionStateOf(*option, lobby.Session().GlobalSettings), nullptr);
    EXPECT_FALSE(button->IsDisabled());
}

TEST_F(LobbyOptionCallbacksTest, TheButtonIsDisabledByThePanelOrTheOptionsLock) {
    struct Case {
        bool panelLocks;
        bool optionLocked;
        bool disabled;
    };
    // Either lock alone is enough. Each case sets both inputs, so nothing carries over from the
    // case before.
    for (const Case& c : std::vector<Case>{{false, false, false}, {true, false, true}, {false, true, true}}) {
        locked = c.panelLocks;
        SetValue("mid", c.optionLocked);
        EXPECT_EQ(button->IsDisabled(), c.disabled) << c.panelLocks << c.optionLocked;
    }
}

TEST_F(LobbyOptionCallbacksTest, TheListHasARowPerValueAndARowClickSendsEvenWhileLocked) {
    const auto list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Children().size(), 3u);
    EXPECT_EQ(list->Bounds.Height, 90) << "three values of 30";
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < 3; ++i)
        captions.push_back(Row(*list, i).GetByIdOrFail<TextLabelControl>("LABEL").TextSource().value_or(""));
    EXPECT_EQ(captions, (std::vector<std::string>{"Low", "Middle", "High"}));

    SetValue("mid", true);
    locked = true;
    // The lock is checked by the button, not by the rows: a list opened before the lock arrived
    // still sends its value.
    Row(*list, 2).Activated();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"option level high"});
    // Until the host answers, the previous value stays selected.
    EXPECT_TRUE(Row(*list, 1).SelectedCheck());
    EXPECT_FALSE(Row(*list, 2).SelectedCheck());
    // The host's value moves the selection from row 1 to row 2 in the list that is already open.
    SetValue("high", true);
    EXPECT_FALSE(Row(*list, 1).SelectedCheck());
    EXPECT_TRUE(Row(*list, 2).SelectedCheck());
}

} // namespace LobbyOptionCallbacksTests
} // namespace Veltor::Common
