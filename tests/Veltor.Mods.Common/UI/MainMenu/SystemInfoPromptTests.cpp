/*
 * Runs the system information prompt on a small widget tree with its own settings file. SetUp
 * resets the shared settings and widget root, loads settings from a temporary path and builds the
 * widgets under the ids the prompt looks up. A test then constructs the prompt, which fills the
 * list and connects the toggle and the button, and presses these controls. Results are read from
 * the live settings, the widgets and the saved file. TearDown clears the shared state again.
 */
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/MainMenu/SystemInfoPrompt.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SystemInfoPromptTests {

using LayoutTesting::Child;

class SystemInfoPromptTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        ResetSettingsForTesting();
        const std::string file = "SettingsFile=" + (temp / "settings.yaml").string();
        // Settings are loaded from the temporary path, so the save made by the continue button
        // lands there, where the test reads it back.
        InitializeSettings(LaunchArguments(std::vector<std::string>{file}));
        MakeRenderer();
        WidgetRoot::Instance().Reset();
        toggle = Child<ToggleBoxControl>(*widget, SystemInfoPrompt::ToggleId);
        list = Child(*widget, SystemInfoPrompt::ListId);
        // The one row the list starts with. After the prompt is built the list holds ten rows for
        // ten facts, so the template itself is no longer among them.
        Child<TextLabelControl>(*list, SystemInfoPrompt::TemplateId);
        button = Child<ClickableControl>(*widget, SystemInfoPrompt::ContinueButtonId);
    }
    // The widget root and the settings are shared by the whole process, so what one test leaves
    // there would reach the next.
    void TearDown() override {
        WidgetRoot::Instance().Reset();
        ResetSettingsForTesting();
        RendererTest::TearDown();
    }

    Veltor::Testing::TempDirectory temp;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ToggleBoxControl> toggle;
    std::shared_ptr<ContainerWidget> list;
    std::shared_ptr<ClickableControl> button;
};

TEST_F(SystemInfoPromptTest, ListsTheTenFactsInOrder) {
    // Set before the facts are collected, as they hold finished text: 1.25 must appear as "1.25",
    // and a window scale of one as "1.00".
    CurrentSettings().Graphics.UIScale = 1.25f;
    const SystemInfoPrompt::Entries facts = SystemInfoPrompt::CollectSystemInformation();
    std::vector<std::string> keys;
    // Iterating gives the facts in their listing order. Each fact pairs a label with a value, and
    // the rows join them as "label: value".
    for (const auto& [key, fact] : facts) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "platform", "os", "arch", "build", "gl", "resolution",
                                              "windowscale", "uiscale", "lang"}));
    EXPECT_EQ(facts.Get("id").second, CurrentSettings().Debug.Uuid);
    EXPECT_EQ(facts.Get("platform").second, "Unix");
    EXPECT_EQ(facts.Get("gl").second, "recording");
    EXPECT_EQ(facts.Get("resolution").second, "1920x1080") << "the display's mode, not the window";
    EXPECT_EQ(facts.Get("windowscale").second, "1.00");
    EXPECT_EQ(facts.Get("uiscale").second, "1.25");

    SystemInfoPrompt prompt(*widget, [] {});
    ASSERT_EQ(list->Children().size(), 10u);
    auto* first = TypeCast<TextLabelControl>(list->Children()[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->TextSource(), "Anonymous ID: " + CurrentSettings().Debug.Uuid);
    // Index 7 is the eighth row, which is windowscale in the key order above.
    auto* last = TypeCast<TextLabelControl>(list->Children()[7].get());
    EXPECT_EQ(last->TextSource(), "Window Scale: 1.00");
}

TEST_F(SystemInfoPromptTest, ToggleAndButton) {
    int completed = 0;
    SystemInfoPrompt prompt(*widget, [&completed] { ++completed; });
    EXPECT_FALSE(toggle->CheckedSource());
    // The toggle writes the setting, and its checked state is read back through the source, so
    // both change with one press.
    toggle->Activated();
    EXPECT_TRUE(CurrentSettings().Debug.SendSystemInformation);
    EXPECT_TRUE(toggle->CheckedSource());

    // 9 lies above the 6 that the button stores, so the check after the press shows that the
    // number is replaced and not merely raised.
    CurrentSettings().Debug.SystemInfoPromptVersion = 9;
    EXPECT_FALSE(SystemInfoPrompt::ShouldShow()) << "whatever the stored version";
    EXPECT_EQ(SystemInfoPrompt::ParameterText(), "");
    button->Activated();
    EXPECT_EQ(CurrentSettings().Debug.SystemInfoPromptVersion, 6) << "6 even over a higher version";
    EXPECT_EQ(completed, 1);
    // Reading the file shows that the press also saved, including the choice made earlier with the
    // toggle.
    const std::string saved = Veltor::Testing::ReadFileText(temp / "settings.yaml");
    EXPECT_NE(saved.find("SystemInfoPromptVersion: 6"), std::string::npos) << saved;
    EXPECT_NE(saved.find("SendSystemInformation: True"), std::string::npos) << saved;
    EXPECT_FALSE(SystemInfoPrompt::ShouldShow());
}

TEST_F(SystemInfoPromptTest, MissingPartsAndCulture) {
    auto bare = std::make_shared<ContainerWidget>();
    EXPECT_THROW(SystemInfoPrompt(*bare, {}), NullReferenceError);

    const char* saved = std::getenv("LC_ALL");
    // The text is copied because setenv may invalidate the pointer from getenv. Later the pointer
    // is just compared with null.
    const std::string kept = saved != nullptr ? saved : "";
    // The encoding after the dot and the modifier after the @ are dropped, the underscore becomes
    // a hyphen and the region is put in capitals, so pt_br@latin gives pt-BR. "C" and text that is
    // no language tag give an empty culture.
    for (auto [value, culture] :
         {std::pair{"de_DE.UTF-8", "de-DE"}, {"C.UTF-8", ""}, {"pt_br@latin", "pt-BR"}, {"not a tag", ""}}) {
        setenv("LC_ALL", value, 1);
        EXPECT_EQ(SystemInfoPrompt::SystemUiCulture(), culture) << value;
    }
    // An unset variable differs from an empty one, so it is removed again rather than set to empty
    // text.
    if (saved != nullptr)
        setenv("LC_ALL", kept.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

} // namespace SystemInfoPromptTests
} // namespace Veltor::Common
