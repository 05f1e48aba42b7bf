/*
 * Drives the first-run prompt over a hand-built widget tree and checks the shared settings, the
 * button texts, the preview hints and the saved file. The fixture loads texts, settings and a
 * renderer, then adds the controls, and Make constructs the panel on top of them. Settings are
 * changed directly while a panel exists, and the widgets are asked again to see whether they
 * follow. The settings and the widget root are process-wide, so the teardown resets them for the
 * next test.
 */
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/ColourChooserService.h"
#include "Veltor.Mods.Common/UI/Settings/FirstRunPromptPanel.h"
#include "Veltor.Mods.Common/UI/Settings/MinimumWindowSize.h"
#include "Veltor.Mods.Common/UI/Settings/PlayerNameService.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "../../../Veltor.Game/Graphics/RendererFixture.h"
#include "../Layout/LayoutTestWidgets.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/TempDirectory.h"

#include "../ManifestLayoutContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace FirstRunPromptPanelTests {

using LayoutTesting::Child;
using P = FirstRunPromptPanel;

// Content whose manifest is the given section. MinimumWindowSize has to be registered, since the
// manifest names it and the panel reads the smallest window from there.
struct PromptContent : Testing::ManifestLayoutContent {
    explicit PromptContent(const std::string& section)
        : ManifestLayoutContent(section, [](TypeRegistry& registry) { registry.Add<MinimumWindowSize>(); }) {}
};

class RecordingChooser final : public ColourChooserService {
public:
    void Show(ClickableControl&, int32_t argb, const ChosenCallback& onChosen) override {
        shown.push_back(argb);
        last = onChosen;
    }
    std::vector<int32_t> shown;
    ChosenCallback last;
};

// Holds the request open until the test answers it, so an answer can also arrive after the panel
// has been destroyed.
class OfferingNames final : public PlayerNameService {
public:
    void RequestName(NameCallback callback) override { pending = std::move(callback); }
    NameCallback pending;
};

class FirstRunPromptTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        const ::Veltor::Testing::MemoryFileSystem texts{
            {"prompt.ftl", "settings-command-style-on = Classic\nsettings-command-style-off = Modern\n"}};
        const std::vector<std::string> files = {"prompt.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        // Drops the settings of an earlier test before new ones are opened on this test's own
        // file.
        ResetSettingsForTesting();
        const std::string file = "SettingsFile=" + (temp / "settings.yaml").string();
        InitializeSettings(LaunchArguments(std::vector<std::string>{file}));
        CurrentSettings().Player.Name = "Ann";
        MakeRenderer();
        // Exactly 1.25 times the 1024 by 720 of the manifest: 1024 * 1.25 = 1280 and 720 * 1.25 =
        // 900. This is the smallest window that leaves the scale button enabled.
        Window().pointSize = {1280, 900};
        WidgetRoot::Instance().Reset();
        name = Child<TextInputControl>(*widget, P::NameFieldId);
        colour = Child<ChoiceButtonControl>(*widget, P::ColourButtonId);
        mode = Child<ChoiceButtonControl>(*widget, P::ModeButtonId);
        first = Child(*widget, P::FirstPreviewId);
        second = Child(*widget, P::SecondPreviewId);
        // Both previews carry the same hint ids, so a hint has to be looked up from its preview
        // and not from the whole widget.
        for (auto* preview : {first.get(), second.get()}) {
            Child(*preview, P::FirstHintId);
            Child(*preview, P::SecondHintId);
            Child(*preview, P::ScrollOffHintId);
            Child(*preview, P::EdgeHintId);
            auto label = Child<TextLabelControl>(*preview, P::ScrollValueId);
            // A template for the panel to fill in: with a scroll speed of 3 the label reads "speed
            // 3". It has to be in place before the panel is made.
            label->TextSource = []() -> std::optional<std::string> { return "speed {value}"; };
        }
        Child<ToggleBoxControl>(*widget, P::OptionsToggleId);
        windowMode = Child<ChoiceButtonControl>(*widget, P::WindowModeButtonId);
        scale = Child<ChoiceButtonControl>(*widget, P::ScaleButtonId);
        Child<ToggleBoxControl>(*widget, P::DisplayToggleId);
        button = Child<ClickableControl>(*widget, P::ContinueButtonId);
        Child<ScrollAreaControl>(*widget, P::ScrollAreaId);
    }
    void TearDown() override {
        WidgetRoot::Instance().Reset();
        ResetSettingsForTesting();
        RendererTest::TearDown();
    }
    // Without names the panel has no name service and keeps the stored name. The completion
    // callback only counts, so a test can see that it ran once.
    std::unique_ptr<P> Make(SimulationWorld* world, PlayerNameService* names = nullptr) {
        return std::make_unique<P>(
            *widget, content, world, [this] { ++completed; }, &chooser, names);
    }
    // Gives the id back for a visible hint and nothing for a hidden one, so the result reads as a
    // yes or no. It asks the hint itself: hints inside the second preview count as visible even
    // while that preview is hidden. The id must be one the fixture has added to the preview.
    std::optional<std::string> Hint(WidgetNode& preview, std::string_view id) {
        WidgetNode* hint = preview.GetById(id);
        return hint->IsVisible() ? std::optional<std::string>(std::string(id)) : std::nullopt;
    }

    // Declared before the other members, so the settings file's directory exists until they are
    // gone.
    Veltor::Testing::TempDirectory temp;
    PromptContent content{"MinimumWindowSize:\n\tWidth: 1024\n\tHeight: 720\n"};
    SimulationWorld menuWorld{WorldKind::MenuBackground};
    SimulationWorld matchWorld{WorldKind::Match};
    RecordingChooser chooser;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<TextInputControl> name;
    std::shared_ptr<ChoiceButtonControl> colour, mode, windowMode, scale;
    std::shared_ptr<ContainerWidget> first, second;
    std::shared_ptr<ClickableControl> button;
    int completed = 0;
};

TEST_F(FirstRunPromptTest, TheNameFieldStoresOnLeavingAndEscapeRestores) {
    auto panel = Make(&menuWorld);
    UserSettings& settings = CurrentSettings();
    EXPECT_EQ(name->Text(), "Ann");
    name->SetText("Bob");
    EXPECT_TRUE(name->OnEscapeKey(KeyboardInput{}));
    EXPECT_EQ(name->Text(), "Ann");
    EXPECT_EQ(settings.Player.Name, "Ann") << "the loss of focus after Escape stores nothing";

    // Spaces alone are trimmed to nothing and count as an empty name.
    name->SetText("   ");
    name->YieldKeyboardFocus();
    EXPECT_EQ(name->Text(), "Ann") << "an empty name gives the stored one back";
    EXPECT_EQ(settings.Player.Name, "Ann");

    // The outer spaces and the colon go, the letters on both sides of the colon stay, and the
    // field shows the stored form.
    name->SetText("  Cy:d ");
    EXPECT_TRUE(name->OnEnterKey(KeyboardInput{}));
    EXPECT_EQ(settings.Player.Name, "Cyd");
    EXPECT_EQ(name->Text(), "Cyd");
    EXPECT_FALSE(std::filesystem::exists(temp / "settings.yaml")) << "the name is saved with the settings later";
}

TEST_F(FirstRunPromptTest, AnOfferedNameIsSanitisedAndNotStored) {
    auto withoutService = Make(&menuWorld);
    EXPECT_EQ(name->Text(), "Ann") << "no service: the stored name stays";

    OfferingNames names;
    auto panel = Make(&menuWorld, &names);
    ASSERT_TRUE(names.pending);
    // The three symbols are removed from the offer. Only the field changes; the settings keep
    // "Ann" because nothing has committed the field yet.
    names.pending("Zed<>|");
    EXPECT_EQ(name->Text(), "Zed");
    EXPECT_EQ(CurrentSettings().Player.Name, "Ann");
    // The service still holds the callback after this, so the next call runs it without a panel
    // behind it.
    panel.reset();
    names.pending("Late") /* the panel is gone: nothing happens */;
}

TEST_F(FirstRunPromptTest, OutsideTheMenuWorldNameColourAndScaleAreDisabled) {
    for (auto [world, disabled] :
         {std::pair<SimulationWorld*, bool>{&menuWorld, false}, {&matchWorld, true}, {nullptr, true}}) {
        // The panel ends with each pass while the widgets stay, so every world is tried on the
        // same controls.
        auto panel = Make(world);
        EXPECT_EQ(name->IsDisabled(), disabled);
        EXPECT_EQ(colour->IsDisabled(), disabled);
        EXPECT_EQ(scale->IsDisabled(), disabled);
    }
}

TEST_F(FirstRunPromptTest, TheScaleIsLockedBelowAQuarterMoreThanTheSmallestWindow) {
    const MinimumWindowSize& minimum = MinimumWindowSize::Of(content.Manifest());
    EXPECT_FALSE(P::ScaleLocked(1.0f, {1280, 900}, minimum));
    // One point too few in either direction is enough to lock the scale.
    EXPECT_TRUE(P::ScaleLocked(1.0f, {1279, 900}, minimum));
    EXPECT_TRUE(P::ScaleLocked(1.0f, {1280, 899}, minimum));
    // The window size is multiplied by the current scale before the comparison: 640 * 2 = 1280 and
    // 450 * 2 = 900, again exactly the limit.
    EXPECT_FALSE(P::ScaleLocked(2.0f, {640, 450}, minimum));

    auto enabled = Make(&menuWorld);
    EXPECT_FALSE(scale->IsDisabled()) << "exactly 1.25 times the smallest window";
    Window().pointSize = {1279, 900};
    // A new panel is made for the smaller window, so the check does not depend on an existing
    // panel noticing the change.
    auto locked = Make(&menuWorld);
    EXPECT_TRUE(scale->IsDisabled());
}

TEST_F(FirstRunPromptTest, ButtonTextsFollowTheSettings) {
    UserSettings& settings = CurrentSettings();
    auto panel = Make(&menuWorld);
    // The percentage is cut off, not rounded: 0.999 gives 99.9 and shows as 99%.
    for (auto [value, text] : {std::pair{1.75f, "175%"}, {0.999f, "99%"}, {1.0f, "100%"}}) {
        settings.Graphics.UIScale = value;
        EXPECT_EQ(scale->LabelTextSource(), text);
    }
    settings.Game.LeftButtonCommands = true;
    EXPECT_EQ(mode->LabelTextSource(), "Classic");
    settings.Game.LeftButtonCommands = false;
    EXPECT_EQ(mode->LabelTextSource(), "Modern");
    settings.Graphics.TextureFilter = 7;
    EXPECT_EQ(windowMode->LabelTextSource(), "") << "no caption past code 3";
}

TEST_F(FirstRunPromptTest, ThePreviewsFollowTheCommandStyle) {
    UserSettings& settings = CurrentSettings();
    auto panel = Make(&menuWorld);
    // Changed after the panel was made and without telling it, so the checks below pass only if
    // visibility is worked out when asked.
    settings.Game.LeftButtonCommands = true;
    settings.Game.SwapMouseButtons = false;
    settings.Game.MouseScroll = 0;
    settings.Game.EdgeScroll = false;
    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    // With the buttons not swapped the first hint shows. A scroll value of 0 shows the "off" hint
    // in place of the speed label.
    EXPECT_TRUE(Hint(*first, P::FirstHintId));
    EXPECT_FALSE(Hint(*first, P::SecondHintId));
    EXPECT_TRUE(Hint(*first, P::ScrollOffHintId));
    EXPECT_FALSE(Hint(*first, P::ScrollValueId));
    EXPECT_FALSE(Hint(*second, P::EdgeHintId));

    // The three values are turned round and the second preview is read, although the first is
    // still the one on screen.
    settings.Game.SwapMouseButtons = true;
    settings.Game.MouseScroll = 3;
    settings.Game.EdgeScroll = true;
    EXPECT_FALSE(Hint(*second, P::FirstHintId));
    EXPECT_TRUE(Hint(*second, P::SecondHintId));
    EXPECT_FALSE(Hint(*second, P::ScrollOffHintId));
    EXPECT_TRUE(Hint(*second, P::EdgeHintId));
    auto* label = second->GetById<TextLabelControl>(P::ScrollValueId);
    EXPECT_TRUE(label->IsVisible());
    EXPECT_EQ(label->TextSource(), "speed 3");

    // The command style picks the preview; the hints inside depend on the other settings.
    settings.Game.LeftButtonCommands = false;
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
}

TEST_F(FirstRunPromptTest, TheColourIsStoredAndSavedAndContinueCompletesThePrompt) {
    UserSettings& settings = CurrentSettings();
    // Fresh settings have not recorded the prompt as completed, so it is due.
    EXPECT_TRUE(P::ShouldShow());
    auto panel = Make(&menuWorld);
    colour->Activated();
    ASSERT_EQ(chooser.shown.size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(chooser.shown[0]), settings.Player.Colour.Argb);
    chooser.last(static_cast<int32_t>(0xFF102030u));
    EXPECT_EQ(settings.Player.Colour.Argb, 0xFF102030u);
    // Checked before Continue is pressed, since that saves as well and would hide a missing save
    // here.
    EXPECT_TRUE(std::filesystem::exists(temp / "settings.yaml")) << "a colour is saved at once";

    button->Activated();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(settings.Game.PromptVersion, 1);
    EXPECT_FALSE(P::ShouldShow());
    // Reads the file itself, so a version that was only set in memory would fail.
    const std::string saved = Veltor::Testing::ReadFileText(temp / "settings.yaml");
    EXPECT_NE(saved.find("PromptVersion: 1"), std::string::npos) << saved;
}

TEST_F(FirstRunPromptTest, AMissingControlIsANullReference) {
    // An empty container has none of the controls, so the lookup in the constructor throws and no
    // panel comes into being.
    auto bare = std::make_shared<ContainerWidget>();
    EXPECT_THROW(P(*bare, content, &menuWorld, {}, nullptr, nullptr), NullReferenceError);
}

} // namespace FirstRunPromptPanelTests
} // namespace Veltor::Common
