/*
 * Builds logics over buttons, labels and containers and checks what they do through the control's
 * own surface: pressing it, asking whether it is lit or shown, or reading its text source. The
 * sources are mostly asked again after the world, a switch or the settings change, so a logic that
 * kept an old answer would fail. The interface switches, the settings and the widget root are
 * shared by the whole process, which is why tests that touch them reset them around their work.
 * Small fakes stand in for the participant state and the panel that two of the logics act on.
 */
#include "Veltor.Mods.Yarv2/Effects/ParticipantToggleState.h"
#include "Veltor.Mods.Yarv2/UI/Logics/CommandToggleLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/GlobalToggleLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/InterfaceSwitches.h"
#include "Veltor.Mods.Yarv2/UI/Logics/LocalToggleLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/RandomPickLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/RandomTextSection.h"
#include "Veltor.Mods.Yarv2/UI/Logics/SettingToggleLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/TemplateOpenLogic.h"
#include "Veltor.Mods.Yarv2/UI/Logics/WidgetModeTarget.h"

#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/InputModes/SellInputMode.h"

#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/UI/ManifestLayoutContent.h"
#include "Veltor.Mods.Common/UI/TooltipArgumentKeeper.h"
#include "Veltor.Mods.Common/World/PointerWorld.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ButtonLogicsTests {

using Common::ClickableControl;

// A part for a participant's entity whose answer the test can flip through a plain field. Its type
// description names the ParticipantToggleState interface, so the type system can match the part by
// that interface as well as by its own class.
class FakeToggleState final : public Object, public ParticipantToggleState {
public:
    bool ToggleOn() const override { return on; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakeToggleState>("ButtonLogicsFakeToggleState").Interface<ParticipantToggleState>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool on = false;
};

// Calls the picture's source anew each time, so the result is the icon for the present state, not
// for the moment the logic was built. The picture must already be a child of the button under
// IconId.
std::string IconOf(ClickableControl& button) {
    return *button.GetByIdOrFail<Common::PictureControl>(CommandToggleLogic::IconId).ImageNameSource();
}

TEST(CommandToggleLogic, IssuesTheToggleForTheLocalParticipantAndShowsItsState) {
    Veltor::Testing::PointerWorld w;
    auto button = std::make_shared<ClickableControl>();
    auto icon = std::make_shared<Common::PictureControl>();
    icon->Id = std::string(CommandToggleLogic::IconId);
    button->AddChild(icon);

    // Red, the local participant, has an entity without the state: off.
    CommandToggleLogic logic(*button, w.World());
    EXPECT_FALSE(button->EmphasisCheck());
    EXPECT_EQ(IconOf(*button), CommandToggleLogic::IconOff);
    button->Activated();
    // ASSERT rather than EXPECT: with nothing issued the test has to stop here, before the lines
    // below index element 0.
    ASSERT_EQ(w.manager.Issued.size(), 1u);
    EXPECT_EQ(w.manager.Issued[0].Name(), CommandToggleLogic::CommandName);
    EXPECT_EQ(w.manager.Issued[0].Subject().get(), w.red->ParticipantEntity());
    EXPECT_EQ(w.manager.Issued[0].Target().Kind(), TargetKind::None);
    EXPECT_FALSE(w.manager.Issued[0].Queued());

    std::vector<std::unique_ptr<Object>> parts;
    auto state = std::make_unique<FakeToggleState>();
    // Ownership moves into the parts and on to the entity, so this raw pointer is the test's only
    // way to flip the flag afterwards.
    FakeToggleState* raw = state.get();
    parts.push_back(std::move(state));
    w.blue->BuildParticipantEntity(std::move(parts));
    // The logic was built while red was local. The checks below pass only if it looks the local
    // participant up on each query and does not keep the one from its construction.
    w.World().SetLocalParticipant(w.blue);
    raw->on = true;
    EXPECT_TRUE(button->EmphasisCheck());
    EXPECT_EQ(IconOf(*button), CommandToggleLogic::IconOn);

    // While the pointer picks what to sell the button issues nothing.
    w.SetMode(std::make_unique<Common::SellInputMode>(
        [](SimulationWorld&, const PointerInput&) { return std::vector<SimEntity*>(); }));
    button->Activated();
    // Still the single command from the first press.
    EXPECT_EQ(w.manager.Issued.size(), 1u);
}

TEST(CommandToggleLogic, WithoutALocalParticipantTheButtonIsDarkAndIssuesNothing) {
    Veltor::Testing::PointerWorld w;
    // The local participant of a world cannot be taken away once set: a
    // participant without an entity stands for none here.
    w.World().SetLocalParticipant(w.grey);
    auto button = std::make_shared<ClickableControl>();
    CommandToggleLogic logic(*button, w.World());
    EXPECT_FALSE(button->EmphasisCheck());
    button->Activated();
    EXPECT_TRUE(w.manager.Issued.empty());
    Common::TextLabelControl label;
    // A text label is not a clickable control, so construction itself throws and no half-bound
    // logic is left behind.
    EXPECT_THROW(CommandToggleLogic(label, w.World()), NullReferenceError);
}

// Restores the switches from a destructor so that they go back even when a test leaves early. They
// are static, so a value left on would show up in whichever test runs next in the process.
struct SwitchesReset {
    ~SwitchesReset() {
        InterfaceSwitches::SetAssistMode(false);
        InterfaceSwitches::SetSecondaryMode(false);
    }
};

TEST(GlobalToggleLogic, ShowsWithTheAssistedControlsAndSwitchesTheSecondaryMode) {
    SwitchesReset reset;
    ClickableControl a, b;
    GlobalToggleLogic first(a), second(b);
    // Counts on both switches being off at the start, which holds as long as tests that turn them
    // on put them back.
    EXPECT_FALSE(a.IsShown());
    InterfaceSwitches::SetAssistMode(true);
    EXPECT_TRUE(a.IsShown());
    EXPECT_FALSE(a.EmphasisCheck());
    a.Activated();
    EXPECT_TRUE(InterfaceSwitches::SecondaryMode());
    // Only the first button was pressed. The second lights up because both logics read the same
    // switch and hold no state of their own.
    EXPECT_TRUE(b.EmphasisCheck()) << "one switch for every such button";
    b.Activated();
    EXPECT_FALSE(InterfaceSwitches::SecondaryMode());
    EXPECT_FALSE(a.EmphasisCheck());
}

TEST(SettingToggleLogic, FlipsTheFlagAndSavesTheSettings) {
    Veltor::Testing::TempDirectory dir;
    const std::string path = (dir.Path() / "settings.yaml").string();
    // Clears whatever settings the process already holds before this test points them at its own
    // file.
    ResetSettingsForTesting();
    InitializeSettings(LaunchArguments({"SettingsFile=" + path}));
    ClickableControl button;
    SettingToggleLogic logic(button);
    EXPECT_FALSE(button.EmphasisCheck());
    button.Activated();
    EXPECT_TRUE(CurrentSettings().Game.ToggleFlag);
    EXPECT_TRUE(button.EmphasisCheck());
    // Nothing in the test asks for a save, so the text found here must have been written by the
    // press itself.
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("ToggleFlag: True"), std::string::npos) << text.str();

    // Read back by a fresh start, then switched off again.
    ResetSettingsForTesting();
    InitializeSettings(LaunchArguments({"SettingsFile=" + path}));
    // The button and its logic outlive the restart of the settings. A reference or value taken at
    // construction would be stale here, so the logic has to go through the current settings on
    // each check.
    EXPECT_TRUE(button.EmphasisCheck());
    button.Activated();
    EXPECT_FALSE(CurrentSettings().Game.ToggleFlag);
    // Leaves later tests without settings that still point at this test's temporary path.
    ResetSettingsForTesting();
}

TEST(TemplateOpenLogic, LoadsTheTemplateUnderItsWidgetWithTheWorldAndAClosedFlag) {
    Veltor::Testing::PointerWorld w;
    WidgetRoot::Instance().Reset();
    Common::UiTesting::TooltipArgumentKeeper loader;
    WidgetRoot::Instance().SetLoader(&loader);
    auto parent = std::make_shared<ContainerWidget>();
    TemplateOpenLogic logic(*parent, w.World());
    EXPECT_EQ(parent->Children().size(), 1u);
    // any_cast demands the exact stored type: the world has to be passed as a SimulationWorld
    // pointer, and another pointer type would throw instead of converting.
    EXPECT_EQ(std::any_cast<SimulationWorld*>(loader.kept.Get(std::string(TemplateOpenLogic::WorldArgument))),
              &w.World());
    // Binds to the function inside the kept arguments without copying it, so loader.kept must stay
    // unchanged while closable is in use. The stored type must again match exactly.
    const auto& closable =
        std::any_cast<const std::function<bool()>&>(loader.kept.Get(std::string(TemplateOpenLogic::ClosableArgument)));
    EXPECT_FALSE(closable());
    // The root was handed the address of a local loader, so it is reset while that object still
    // exists.
    WidgetRoot::Instance().Reset();
}

// Stands in for the panel and writes down each mode it is given, in order. It is a widget so that
// it can hang in the tree and be found by id, and a WidgetModeTarget so that the logic can set its
// mode.
class ModePanel final : public WidgetNode, public WidgetModeTarget {
public:
    void SetWidgetMode(int32_t mode) override { modes.push_back(mode); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ModePanel>("ButtonLogicsModePanel").Base<WidgetNode>().Interface<WidgetModeTarget>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<int32_t> modes;
};

TEST(LocalToggleLogic, OpensThenFoldsThePanelAndDoesNothingWithoutIt) {
    WidgetRoot::Instance().Reset();
    ClickableControl button;
    LocalToggleLogic logic(button);
    button.Activated();
    EXPECT_FALSE(button.EmphasisCheck()) << "no panel: no change";

    auto panel = std::make_shared<ModePanel>();
    // The panel joins the tree after the logic was built, so the logic must search for this id at
    // the time of a press.
    panel->Id = std::string(LocalToggleLogic::TargetId);
    WidgetRoot::Instance().Root().AddChild(panel);
    button.Activated();
    EXPECT_TRUE(button.EmphasisCheck());
    button.Activated();
    EXPECT_FALSE(button.EmphasisCheck());
    // Three presses but two entries: the first found no panel, the second sent 5 and lit the
    // button, the third sent 1 and unlit it.
    EXPECT_EQ(panel->modes, (std::vector<int32_t>{5, 1}));
    WidgetRoot::Instance().Reset();
}

TEST(RandomTextSection, SplitsAtCommasTrimsAndDropsEmptyParts) {
    // Parts are trimmed before the empty ones are dropped, so a part of blanks alone counts as
    // empty: ", ," gives nothing. Blanks inside a part stay: " one , two words ," gives "one" and
    // "two words", and the empty piece after the last comma goes.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {",x,,y", {"x", "y"}}, {"", {}}, {" one , two words ,", {"one", "two words"}}, {", ,", {}}, {"solo", {"solo"}},
    };
    for (const auto& [text, parts] : cases) EXPECT_EQ(RandomTextSection::SplitChoices(text), parts) << text;
}

void RegisterRandomText(TypeRegistry& registry) { registry.Add<RandomTextSection>(); }

TEST(RandomPickLogic, PicksOneChoiceWithTheProcessGeneratorOrKeepsTheText) {
    Common::Testing::ManifestLayoutContent content("RandomTextSection:\n    Choices: ,x,,y\n", &RegisterRandomText);
    std::set<std::string> seen;
    // Each round takes a new label and logic to get a new pick. If both choices are equally
    // likely, 40 rounds miss one of them with a chance of 2 / 2^40, about 1 in 550 billion, so the
    // exact comparison below is dependable although the picks are random.
    for (int i = 0; i < 40; ++i) {
        Common::TextLabelControl label;
        RandomPickLogic logic(label, content);
        seen.insert(*label.TextSource());
    }
    // Equality of the whole set also shows that the empty part between the two commas is never
    // picked.
    EXPECT_EQ(seen, (std::set<std::string>{"x", "y"}));

    // A button's label too.
    ClickableControl button;
    RandomPickLogic onButton(button, content);
    const std::string picked = *button.LabelTextSource();
    EXPECT_TRUE(picked == "x" || picked == "y") << picked;

    // With no choices there is nothing to pick from, so the source the label had before the logic
    // was built must stay in place.
    for (const char* manifest : {"RandomTextSection:\n    Choices: \n", ""}) {
        Common::Testing::ManifestLayoutContent empty(manifest, &RegisterRandomText);
        Common::TextLabelControl label;
        label.TextSource = [] { return std::optional<std::string>("kept"); };
        RandomPickLogic logic(label, empty);
        EXPECT_EQ(label.TextSource(), "kept") << manifest;
    }
    // Neither a label nor a button, so there is no text source to replace and construction throws.
    ContainerWidget notALabel;
    EXPECT_THROW(RandomPickLogic(notALabel, content), NullReferenceError);
}

} // namespace ButtonLogicsTests
} // namespace Veltor::Yarv2
