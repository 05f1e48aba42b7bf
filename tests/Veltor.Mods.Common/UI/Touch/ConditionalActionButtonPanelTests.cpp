/*
 * Checks that the panel's button is visible only while the responsive layout is on, and that
 * activating it hands the panel's fixed text to the callback; a child of the wrong class must be
 * refused.
 */
#include "Veltor.Mods.Common/UI/Touch/ConditionalActionButtonPanel.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/UI/KickDialogFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ConditionalActionButtonPanelTests {

using KickDialogTesting::AddChildWidget;
using Panel = ConditionalActionButtonPanel;

class ConditionalActionButtonTest : public ::testing::Test {
protected:
    // The layout flag is shared by the process, so it is switched off after each test, even a
    // failed one.
    void TearDown() override { ResponsiveLayoutSwitch::Use(false); }

    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::vector<std::string> received;
};

TEST_F(ConditionalActionButtonTest, TheButtonShowsOnlyWithTheResponsiveLayoutAndPassesItsText) {
    auto button = AddChildWidget<ClickableControl>(*widget, Panel::ButtonId);
    Panel panel(*widget, [this](const std::string& text) { received.push_back(text); });
    ResponsiveLayoutSwitch::Use(false);
    EXPECT_FALSE(button->IsVisible());
    ResponsiveLayoutSwitch::Use(true);
    EXPECT_TRUE(button->IsVisible()) << "the same binding answers the new flag";
    // The callback appends, so the comparison below also shows that it ran exactly once.
    button->Activated();
    EXPECT_EQ(received, std::vector<std::string>{std::string(Panel::ActionText)});
}

TEST_F(ConditionalActionButtonTest, AChildOfAnotherClassIsAnInvalidCast) {
    AddChildWidget<TextLabelControl>(*widget, Panel::ButtonId);
    // No callback is given either, yet the error reported is the one about the child's class.
    EXPECT_THROW(Panel(*widget, nullptr), InvalidCastError);
}

} // namespace ConditionalActionButtonPanelTests
} // namespace Veltor::Common
