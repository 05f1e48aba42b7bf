// The hotkeys page through its widget tree: the grouped, filtered list of
// bindings and the controls that capture, clear, reset and take over keys,
// over a small registry of bindings.

#include "Veltor.Mods.Common/UI/Settings/HotkeySettingsPanel.h"

#include "Veltor.Game/Application/KeyBindings/KeyBindingDefinition.h"
#include "Veltor.Game/Application/KeyBindings/KeyBindingRegistry.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/KeyBindingEntryControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "../ButtonTestFixture.h"
#include "../DropDownListTypes.h"
#include "../Layout/LayoutTestWidgets.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace HotkeySettingsPanelTests {

using LayoutTesting::Child;
using P = HotkeySettingsPanel;

// Guard shares both contexts with Attack; Select shares only World with
// it. Pinch is a desktop-only type; Screenshot is read-only; Place and
// Beacon have no key.
const std::map<std::string, std::string> BindingFiles = {{"keys.yaml", "Attack: A\n"
                                                                       "\tDescription: Attack move\n"
                                                                       "\tCategories: Orders\n"
                                                                       "\tContexts: Chat, World\n"
                                                                       "Guard: G\n"
                                                                       "\tDescription: Guard\n"
                                                                       "\tCategories: Orders, Selection\n"
                                                                       "\tContexts: Chat, World\n"
                                                                       "Select: S Ctrl\n"
                                                                       "\tDescription: Select all\n"
                                                                       "\tCategories: Selection\n"
                                                                       "\tContexts: World\n"
                                                                       "Chat: T\n"
                                                                       "\tDescription: Open chat\n"
                                                                       "\tCategories: Interface\n"
                                                                       "\tContexts: Menu\n"
                                                                       "Screenshot: F12\n"
                                                                       "\tDescription: Take a screenshot\n"
                                                                       "\tCategories: Interface\n"
                                                                       "\tContexts: World\n"
                                                                       "\tReadonly: true\n"
                                                                       "Pinch: Z\n"
                                                                       "\tDescription: Zoom by wheel\n"
                                                                       "\tCategories: DesktopCamera\n"
                                                                       "\tContexts: Camera\n"
                                                                       "Place:\n"
                                                                       "\tDescription: Place a beacon\n"
                                                                       "\tCategories: Orders\n"
                                                                       "\tContexts: World\n"}};

// Selection stands in two groups, so Guard and Select are listed under both. The order of the
// names in Types is not the order of the rows: the tests expect Pinch, a DesktopCamera binding,
// above Chat, an Interface one.
constexpr const char* GroupsText = "HotkeyGroups:\n"
                                   "\tgroup-orders:\n"
                                   "\t\tTypes: Orders, Selection\n"
                                   "\tgroup-interface:\n"
                                   "\t\tTypes: Interface, DesktopCamera\n"
                                   "\tgroup-untyped:\n"
                                   "\tgroup-selection:\n"
                                   "\t\tTypes: Selection\n";

// Fills in the key and its modifiers and leaves the other fields at their defaults.
KeyboardInput Key(Keycode key, ModifierKeys modifiers = ModifierKeys::None) {
    KeyboardInput input;
    input.KeyCode = key;
    input.Modifiers = modifiers;
    return input;
}

// Turns indented text into the argument table the panel receives from a layout: each entry with a
// key is stored under it together with its node, and entries without one are skipped. The group
// list below HotkeyGroups thus arrives as one argument.
std::shared_ptr<const WidgetLogicSettings> Arguments(const char* text) {
    auto arguments = std::make_shared<WidgetLogicSettings>();
    for (const TextEntry& entry : ParseTextString(text, SharedText("logic.yaml"), true))
        if (entry.Key()) arguments->Set(std::string(entry.Key().View()), entry.Node());
    return arguments;
}

// Builds the page by hand: a list with its two templates, the search field, the context button,
// the labels and the editing controls. SetUp does not create the panel logic; each test calls Open
// itself, so that it can first switch the layout, add a font or remove a control. The helpers then
// act on the rows and read the key registry directly, which lets a test compare what the page
// shows with what is stored.
class HotkeyPageTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        UiTesting::LoadTestChrome(content,
                                  (std::string(ButtonTesting::ButtonChrome) + UiTesting::DropDownArrowChrome).c_str());
        // The context list is built from a layout when it opens, so the root needs a loader.
        root.SetLoader(&registry);
        const std::vector<std::string> files = {"hotkeys.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        // The settings are reopened on a file in the temporary directory, so whether that file
        // exists tells a test whether the page has saved.
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments(std::vector<std::string>{"SettingsFile=" + settingsFile.string()}));
        // Mounted before the registry is made, because the registry reads keys.yaml from this file
        // system.
        fileSystem.Mount(::Veltor::Testing::Package("keys", BindingFiles));
        const std::vector<std::string> keyFiles = {"keys.yaml"};
        // The defaults come from the file, while changed keys go into the overrides table, which
        // the fixture owns and can look into.
        bindings = std::make_unique<KeyBindingRegistry>(fileSystem, &overrides, keyFiles);

        page->Bounds = {0, 0, 600, 400};
        panel->AddChild(page);
        list = Child<ScrollAreaControl>(*page, P::ListId, {0, 0, 300, 300});
        // The header and the row are hidden children that serve as patterns. Once the page is open
        // the list holds the generated entries: a header keeps the template's id, and a row takes
        // the name of its binding. Shown and KeyButton rely on both.
        auto header = Child(*list, P::HeaderTemplateId, {0, 0, 280, 20});
        header->Visible = false;
        Child<TextLabelControl>(*header, P::HeaderLabelId, {0, 0, 280, 20});
        auto row = Child(*list, P::RowTemplateId, {0, 0, 280, 20});
        row->Visible = false;
        Child<TextLabelControl>(*row, P::RowLabelId, {0, 0, 100, 20});
        Make<ClickableControl>({100, 0, 180, 20}, row.get())->Id = std::string(P::RowKeyButtonId);
        noMatch = Child(*page, P::NoMatchId);
        someMatch = Child(*page, P::SomeMatchId);
        search = Child<TextInputControl>(*page, P::SearchId, {310, 0, 200, 20});
        search->FontName = "Regular";
        contextButton = Make<ChoiceButtonControl>({310, 30, 200, 20}, page.get());
        contextButton->Id = std::string(P::ContextButtonId);
        // The four labels differ only in their ids. Comparing the address of the member tells
        // which one this pass is filling.
        for (auto* label : {&selection, &conflict, &defaultLabel, &readOnly}) {
            const std::string_view id = label == &selection      ? P::SelectionLabelId
                                        : label == &conflict     ? P::ConflictLabelId
                                        : label == &defaultLabel ? P::DefaultLabelId
                                                                 : P::ReadOnlyLabelId;
            *label = Child<TextLabelControl>(*page, id, {310, 60, 200, 20});
        }
        // The width of 120 is what the field returns to whenever the take-over button is hidden.
        capture = Child<KeyBindingEntryControl>(*page, P::CaptureId, {310, 90, 120, 20});
        capture->FontName = "Regular";
        resetButton = Make<ClickableControl>({440, 90, 40, 20}, page.get());
        resetButton->Id = std::string(P::ResetButtonId);
        clearButton = Make<ClickableControl>({490, 90, 40, 20}, page.get());
        clearButton->Id = std::string(P::ClearButtonId);
        // Placed 40 to the left of the clear button. That distance, 490 - 450 = 40, is taken off
        // the key field while this button shows, which leaves 120 - 40 = 80. Moving either button
        // changes the widths the tests expect.
        takeOverButton = Make<ClickableControl>({450, 90, 40, 20}, page.get());
        takeOverButton->Id = std::string(P::TakeOverButtonId);
    }
    void TearDown() override {
        // The switch is global, so a test that turns the compact layout on must not pass it on to
        // the next.
        ResponsiveLayoutSwitch::Use(false);
        ResetSettingsForTesting();
        // The registry is a member of this fixture and is destroyed before the base class, so the
        // root has to let go of it first.
        root.SetLoader(nullptr);
        PlatformPaths::ResetForTesting();
        ButtonTest::TearDown();
    }

    // The page under a settings window that keeps what the page registers.
    void Open(const char* groups = GroupsText) {
        // The constructor hands the callback a key, a label and two factories. This happens while
        // the panel is still being constructed, before logic is assigned, so the callback must not
        // use logic.
        logic = std::make_unique<P>(
            [this](const std::string& key, const std::string& label, auto init, auto reset) {
                registered.push_back(key + "/" + label);
                // Running init wires the page up and gives back the function to call when the page
                // is left.
                leave = init(*page);
                // This only fetches the reset function; no binding is reset until a test calls it.
                resetAction = reset(*page);
            },
            "HOTKEYS_PANEL", "settings-hotkeys", *bindings, Arguments(groups));
    }

    // The list as "header" and "row=key text" lines.
    std::vector<std::string> Shown() const {
        std::vector<std::string> lines;
        for (const auto& child : list->Children()) {
            // A header is known by the template's id and contributes its text; any other child is
            // a row and contributes its id.
            if (child->Id == std::string(P::HeaderTemplateId))
                lines.push_back("# " + *child->GetById<TextLabelControl>(P::HeaderLabelId)->TextSource());
            else
                lines.push_back(*child->Id);
        }
        return lines;
    }
    // Searches the current rows on each call, because a search or a rebuild changes them. A
    // binding listed under two groups gives the first of its rows. A name that is filtered out or
    // unknown throws, so a test cannot go on with the wrong button.
    ClickableControl& KeyButton(std::string_view name) {
        for (const auto& child : list->Children())
            if (child->Id == std::string(name)) return *child->GetById<ClickableControl>(P::RowKeyButtonId);
        throw KeyNotFoundError(std::string(name));
    }
    // A binding without a key shows an empty text; the question mark stands for a button that
    // gives no text at all.
    std::string ButtonText(std::string_view name) { return KeyButton(name).LabelTextSource().value_or("?"); }
    // Returns the registry's own object and not a copy, so its address can be compared with what
    // Selected and Conflicting return.
    const KeyBindingDefinition& Definition(std::string_view name) const {
        for (const KeyBindingDefinition* definition : bindings->Definitions())
            if (definition->Name() == name) return *definition;
        throw KeyNotFoundError(std::string(name));
    }
    // Asks the registry and not the page, so a key that is only typed into the field does not
    // appear here.
    KeyChord Stored(std::string_view name) const { return bindings->Get(name).GetValue(); }
    // Clicks the row's key button and presses the key into the field.
    void Capture(std::string_view name, KeyboardInput key) {
        // The click selects the binding and moves the focus to the key field.
        KeyButton(name).Activated();
        // A failure here ends this helper before the key is sent, but the calling test goes on.
        ASSERT_TRUE(capture->HasKeyboardFocus());
        capture->HandleKey(key);
    }
    void Search(std::string text) {
        // Setting the text and reporting the edit are two steps; the second is the event that
        // typing would raise and that the filter answers to.
        search->SetText(text);
        search->OnTextEdited();
    }

    // Members are built from top to bottom and destroyed in reverse, and several depend on earlier
    // ones: settingsFile on temp, registry on layouts, bindings on fileSystem and overrides, and
    // logic on bindings. Keep this order when adding a member.
    Veltor::Testing::TempDirectory temp;
    std::filesystem::path settingsFile = temp / "settings.yaml";
    // Contexts are looked up by their lower-case names. The menu and camera contexts have no text
    // here; the tests check those two by id alone.
    Veltor::Testing::MemoryFileSystem texts{{"hotkeys.ftl", "hotkey-conflict = Also { $name } in { $context }\n"
                                                            "hotkey-default = Default: { $key }\n"
                                                            "hotkey-context-any = Any\n"
                                                            "hotkey-context-world = World\n"
                                                            "hotkey-context-chat = Chat\n"
                                                            "group-orders = Orders\n"
                                                            "group-interface = Interface\n"
                                                            "group-selection = Selection\n"}};
    Veltor::Testing::TestLayoutContent layouts{{{"ui/lists.yaml", UiTesting::DropDownTemplates}},
                                               &UiTesting::RegisterDropDownTypes};
    LayoutRegistry registry{layouts};
    ContentFileSystem fileSystem{"test", nullptr, {}};
    KeyBindingRegistry::ChordTable overrides;
    std::unique_ptr<KeyBindingRegistry> bindings;
    std::shared_ptr<ContainerWidget> page = std::make_shared<ContainerWidget>();
    std::shared_ptr<ScrollAreaControl> list;
    std::shared_ptr<ContainerWidget> noMatch, someMatch;
    std::shared_ptr<TextInputControl> search;
    std::shared_ptr<ChoiceButtonControl> contextButton;
    std::shared_ptr<TextLabelControl> selection, conflict, defaultLabel, readOnly;
    std::shared_ptr<KeyBindingEntryControl> capture;
    std::shared_ptr<ClickableControl> resetButton, clearButton, takeOverButton;
    std::unique_ptr<P> logic;
    std::vector<std::string> registered;
    std::function<bool()> leave;
    std::function<void()> resetAction;
};

TEST_F(HotkeyPageTest, GroupsListEachBindingOncePerGroupInTypeOrderAndSelectTheFirst) {
    Open();
    EXPECT_EQ(registered, (std::vector<std::string>{"HOTKEYS_PANEL/settings-hotkeys"}));
    // A group without types is left out; Guard has both types of the first
    // group and shows once there, and again under the last group.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"# Orders", "Attack", "Guard", "Place", "Select", "# Interface",
                                                 "Pinch", "Chat", "Screenshot", "# Selection", "Guard", "Select"}));
    // No row has been clicked: opening the page selects the first binding by itself.
    EXPECT_EQ(logic->Selected(), &Definition("Attack"));
    EXPECT_TRUE(KeyButton("Attack").EmphasisCheck());
    EXPECT_FALSE(KeyButton("Guard").EmphasisCheck());
    EXPECT_EQ(ButtonText("Select"), P::KeyText(Stored("Select")));
    EXPECT_EQ(ButtonText("Place"), "");
    EXPECT_EQ(*selection->TextSource(), "Attack move:");
    EXPECT_TRUE(someMatch->IsVisible());
    EXPECT_FALSE(noMatch->IsVisible());
    // "any" leads, and the contexts follow in the order in which the key file first mentions them:
    // Chat and World with Attack, Menu with Chat, Camera with Pinch. Each is named once.
    EXPECT_EQ(logic->Contexts(), (std::vector<std::string>{"any", "chat", "world", "menu", "camera"}));
    EXPECT_FALSE(leave());
}

TEST_F(HotkeyPageTest, SearchAndContextFilterTheListAndEscapeClearsThenGivesUpTheFocus) {
    Open();
    // Upper case finds "Guard" as well. The Interface group has no match left, so its header goes
    // too.
    Search("GUA");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"# Orders", "Guard", "# Selection", "Guard"}));

    Search("nothing like it");
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    // With no row left there is nothing to select, and the label naming the selection hides.
    EXPECT_EQ(logic->Selected(), nullptr);
    EXPECT_TRUE(noMatch->IsVisible());
    EXPECT_FALSE(someMatch->IsVisible());
    EXPECT_FALSE(selection->IsVisible());

    // Escape works in two steps, and the second is about the focus, so the field has to hold it
    // first.
    ASSERT_TRUE(search->TakeKeyboardFocus());
    EXPECT_TRUE(search->OnEscapeKey(Key(Keycode::Escape)));
    EXPECT_EQ(search->Text(), "");
    // Nine rows and three headers: four rows under Orders, three under Interface and two under
    // Selection.
    EXPECT_EQ(Shown().size(), 12u);
    EXPECT_TRUE(search->HasKeyboardFocus());
    // The text is already empty, so this time the key gives up the focus.
    EXPECT_TRUE(search->OnEscapeKey(Key(Keycode::Escape)));
    EXPECT_FALSE(search->HasKeyboardFocus());

    // The context list: 280 high at most, the current context selected.
    EXPECT_EQ(*contextButton->LabelTextSource(), "Any");
    contextButton->Activated();
    const std::shared_ptr<WidgetNode> options = contextButton->AttachedPanel();
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(options->Children().size(), 5u);
    // The options stand in the order of Contexts(), so index 0 is "any" and index 1 is "chat".
    auto row = [&](std::size_t i) { return std::dynamic_pointer_cast<ListRowControl>(options->Children().at(i)); };
    EXPECT_TRUE(row(0)->SelectedCheck());
    EXPECT_EQ(*row(1)->GetById<TextLabelControl>("LABEL")->TextSource(), "Chat");
    row(1)->Activated();
    EXPECT_EQ(logic->CurrentContext(), "chat");
    EXPECT_EQ(*contextButton->LabelTextSource(), "Chat");
    // Select and Place belong to World alone and drop out. So does the binding named Chat, whose
    // context is Menu, and with it the whole Interface group.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"# Orders", "Attack", "Guard", "# Selection", "Guard"}));
}

TEST_F(HotkeyPageTest, TheResponsiveLayoutLeavesOutDesktopTypesAndTheirGroupsAndContexts) {
    // Switched before Open, because the page reads the layout while it is being set up.
    ResponsiveLayoutSwitch::Use(true);
    // The compact layout sets the templates' labels in its own font.
    fonts.Add("Bold");
    Open();
    // One desktop type removes its whole group: Chat and Screenshot are of type Interface, yet
    // they vanish together with Pinch.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"# Orders", "Attack", "Guard", "Place", "Select", "# Selection",
                                                 "Guard", "Select"}));
    // Only camera is missing, as Pinch was its one binding. Chat has no row any more, but its Menu
    // context is still offered.
    EXPECT_EQ(logic->Contexts(), (std::vector<std::string>{"any", "chat", "world", "menu"}));
    // Of the four groups in the text, the one without types and the one with a desktop type are
    // left out.
    EXPECT_EQ(logic->Groups().Count(), 2u);
}

TEST_F(HotkeyPageTest, AConflictingKeyStaysInTheFieldUntilTakenOver) {
    Open();
    // A is the key of Attack, while Select starts with Ctrl+S.
    Capture("Select", Key(Keycode::A));
    // Attack has Chat and World; only World is Select's too.
    EXPECT_EQ(logic->Conflicting(), &Definition("Attack"));
    EXPECT_FALSE(logic->KeyIsValid());
    EXPECT_TRUE(capture->HasKeyboardFocus());
    EXPECT_TRUE(conflict->IsVisible());
    EXPECT_EQ(*conflict->TextSource(), "Also Attack move in World");
    EXPECT_TRUE(takeOverButton->IsVisible());
    EXPECT_FALSE(takeOverButton->IsDisabledNow());
    EXPECT_FALSE(defaultLabel->IsVisible());
    // Narrowed by the distance from the clear button to the take-over one.
    EXPECT_EQ(capture->Bounds.Width, 80);
    // The rejected key stays in the field alone: neither the registry nor the settings file has
    // changed.
    EXPECT_TRUE(Stored("Select").SameAs(KeyChord(Keycode::S, ModifierKeys::Ctrl)));
    EXPECT_FALSE(std::filesystem::exists(settingsFile));

    // Taking over changes two bindings: Attack loses its key, and Select receives the one waiting
    // in the field.
    takeOverButton->Activated();
    EXPECT_FALSE(Stored("Attack").IsValid());
    EXPECT_TRUE(Stored("Select").SameAs(KeyChord(Keycode::A)));
    EXPECT_EQ(ButtonText("Attack"), "");
    EXPECT_EQ(ButtonText("Select"), P::KeyText(KeyChord(Keycode::A)));
    EXPECT_TRUE(logic->KeyIsValid());
    EXPECT_FALSE(capture->HasKeyboardFocus());
    // The take-over button is no longer needed, so the field regains its full width.
    EXPECT_EQ(capture->Bounds.Width, 120);
    // The notice about the default takes the place of the conflict notice, as Select is now valid
    // but no longer on Ctrl+S.
    EXPECT_TRUE(defaultLabel->IsVisible());
    EXPECT_EQ(*defaultLabel->TextSource(), "Default: " + P::KeyText(KeyChord(Keycode::S, ModifierKeys::Ctrl)));
    // Saved at once, with the overrides in the settings' table.
    EXPECT_TRUE(std::filesystem::exists(settingsFile));
    // Attack is listed although it has no key now: being cleared also differs from its default.
    EXPECT_TRUE(overrides.Contains("Attack"));
    EXPECT_TRUE(overrides.Contains("Select"));

    // Escape puts the stored key back; a free key is applied at once.
    KeyButton("Guard").Activated();
    capture->HandleKey(Key(Keycode::Escape));
    EXPECT_TRUE(Stored("Guard").SameAs(KeyChord(Keycode::G)));
    // No binding uses H, so there is no conflict to settle and the key is stored without another
    // click.
    Capture("Guard", Key(Keycode::H));
    EXPECT_TRUE(Stored("Guard").SameAs(KeyChord(Keycode::H)));
    EXPECT_EQ(ButtonText("Guard"), P::KeyText(KeyChord(Keycode::H)));
}

TEST_F(HotkeyPageTest, TheConflictNoticeFollowsTheSelectionAndAReadOnlyOwnerCannotBeTakenOver) {
    Open();
    struct Case {
        const char* row;
        Keycode key;
        const char* other;
        const char* notice;
        bool takeOver;
        int32_t width;
    };
    // One other binding in two pages' notices: the context named is the
    // one it shares with each selected binding (Guard shares Chat first).
    for (const Case& c : {Case{"Select", Keycode::A, "Attack", "Also Attack move in World", true, 80},
                          Case{"Guard", Keycode::A, "Attack", "Also Attack move in Chat", true, 80},
                          Case{"Select", Keycode::F12, "Screenshot", "Also Take a screenshot in World", false, 120}}) {
        SCOPED_TRACE(std::string(c.row) + " " + c.other);
        // Read before the key is pressed, to show afterwards that a conflict leaves the stored key
        // alone.
        const KeyChord before = Stored(c.row);
        Capture(c.row, Key(c.key));
        EXPECT_EQ(logic->Conflicting(), &Definition(c.other));
        EXPECT_EQ(*conflict->TextSource(), c.notice);
        // Screenshot is read-only and cannot give up F12, so the button is not offered. The field
        // then keeps 120, which also shows that the 80 of the case before was undone.
        EXPECT_EQ(takeOverButton->IsVisible(), c.takeOver);
        EXPECT_EQ(capture->Bounds.Width, c.width);
        EXPECT_TRUE(capture->HasKeyboardFocus());
        EXPECT_TRUE(Stored(c.row).SameAs(before));
        // Leaving drops the unsettled key and the focus, so the next case starts without anything
        // pending.
        EXPECT_FALSE(leave());
        EXPECT_FALSE(capture->HasKeyboardFocus());
    }
    // Covers all three cases: neither a conflict nor leaving with one writes the settings.
    EXPECT_FALSE(std::filesystem::exists(settingsFile));
}

TEST_F(HotkeyPageTest, ClearResetAndReadOnlyBindings) {
    Open();
    // Place has no default key: cleared, it is at its default.
    KeyButton("Place").Activated();
    // No key is the default of this binding, so there is nothing to reset and nothing to clear,
    // and both buttons are disabled.
    EXPECT_TRUE(logic->KeyIsDefault());
    EXPECT_TRUE(resetButton->IsDisabledNow());
    EXPECT_TRUE(clearButton->IsDisabledNow());
    // P is used by no other binding, so it is stored at once and both buttons have something to
    // do.
    Capture("Place", Key(Keycode::P));
    EXPECT_FALSE(logic->KeyIsDefault());
    EXPECT_FALSE(resetButton->IsDisabledNow());
    clearButton->Activated();
    EXPECT_FALSE(Stored("Place").IsValid());
    EXPECT_TRUE(logic->KeyIsDefault());
    EXPECT_TRUE(resetButton->IsDisabledNow());

    // Clearing a bound key, then resetting it.
    KeyButton("Chat").Activated();
    clearButton->Activated();
    EXPECT_FALSE(Stored("Chat").IsValid());
    // An empty key counts as a change when the default is a real one, here T, unlike with Place
    // above.
    EXPECT_FALSE(logic->KeyIsDefault());
    resetButton->Activated();
    EXPECT_TRUE(Stored("Chat").SameAs(KeyChord(Keycode::T)));
    EXPECT_EQ(ButtonText("Chat"), P::KeyText(KeyChord(Keycode::T)));

    // Read-only: its label, nothing editable, always valid, no focus.
    KeyButton("Screenshot").Activated();
    EXPECT_TRUE(readOnly->IsVisible());
    EXPECT_FALSE(capture->HasKeyboardFocus());
    for (ClickableControl* button : {resetButton.get(), clearButton.get(), takeOverButton.get()})
        EXPECT_TRUE(button->IsDisabledNow());
    EXPECT_TRUE(capture->IsDisabledNow());
    // The field is disabled, so the key is written straight into it. Attack uses A and shares
    // World with Screenshot, which for an editable binding would be a conflict. Validation has to
    // accept it and leave F12 stored.
    capture->Binding = KeyChord(Keycode::A);
    logic->ValidateKey();
    EXPECT_TRUE(logic->KeyIsValid());
    EXPECT_TRUE(Stored("Screenshot").SameAs(KeyChord(Keycode::F12)));
}

TEST_F(HotkeyPageTest, TheResetRestoresEveryDefaultWithoutSavingAndLeavingRestoresTheField) {
    Open();
    // The registry is changed without the page knowing, so the rows need the rebuild below to show
    // it.
    bindings->Set("Attack", KeyChord(Keycode::Q));
    // The invalid chord stands for a binding without a key, so the reset has both a changed and a
    // cleared binding to restore.
    bindings->Set("Guard", KeyChord::Invalid);
    logic->RebuildList();
    EXPECT_EQ(ButtonText("Attack"), P::KeyText(KeyChord(Keycode::Q)));

    // The rows are correct right afterwards without another rebuild by the test.
    resetAction();
    EXPECT_TRUE(Stored("Attack").SameAs(KeyChord(Keycode::A)));
    EXPECT_TRUE(Stored("Guard").SameAs(KeyChord(Keycode::G)));
    EXPECT_EQ(ButtonText("Attack"), P::KeyText(KeyChord(Keycode::A)));
    EXPECT_EQ(ButtonText("Guard"), P::KeyText(KeyChord(Keycode::G)));
    EXPECT_FALSE(std::filesystem::exists(settingsFile));

    // A conflicting key in the field when the page is left: the stored key
    // comes back and the field lets go.
    Capture("Select", Key(Keycode::A));
    ASSERT_TRUE(capture->HasKeyboardFocus());
    EXPECT_FALSE(leave());
    // Checks the field's own value and not the registry, which never took the conflicting key.
    EXPECT_TRUE(capture->Binding.SameAs(KeyChord(Keycode::S, ModifierKeys::Ctrl)));
    EXPECT_FALSE(capture->HasKeyboardFocus());
}

// Needs no page: the message is made by a static function from two definitions and the loaded
// texts.
TEST(HotkeyConflictMessage, NamesTheFirstSharedContextAndNoneWhenNothingIsShared) {
    ::Veltor::Testing::MemoryFileSystem texts{{"c.ftl", "hotkey-conflict = Also { $name } in { $context }!\n"
                                                        "hotkey-context-world = World\n"
                                                        "hotkey-context-chat = Chat\n"}};
    const std::vector<std::string> files = {"c.ftl"};
    Localization::Shared().Initialize("en", files, texts);
    // Builds a definition from the first entry of the text. The name "x" does not appear in the
    // messages, which use the description.
    auto make = [](const char* text) {
        return KeyBindingDefinition("x", ParseTextString(text, SharedText("k.yaml"), true).at(0).Node());
    };
    const KeyBindingDefinition other = make("Other: A\n\tDescription: Other\n\tContexts: Chat, Menu, World\n");
    const KeyBindingDefinition worldOnly = make("Mine: B\n\tContexts: World, Editor\n");
    const KeyBindingDefinition apart = make("Apart: C\n\tContexts: Lobby\n");
    // Of Chat, Menu and World only World is shared, so the two contexts before it are passed over.
    EXPECT_EQ(P::ConflictMessage(&other, &worldOnly), "Also Other in World!");
    // Without a shared context the sentence remains and the place for the context stays empty.
    EXPECT_EQ(P::ConflictMessage(&other, &apart), "Also Other in !");
    // Without another binding there is no conflict, and the message is empty altogether.
    EXPECT_EQ(P::ConflictMessage(nullptr, &apart), "");
}

TEST_F(HotkeyPageTest, AMissingEditingControlIsTheLookupError) {
    // The fixture's own pointer keeps the control alive; it is only out of reach for a lookup from
    // the page.
    page->RemoveChild(capture.get());
    // The exception leaves the constructor, so logic stays empty and the teardown runs as usual.
    EXPECT_THROW(Open(), NullReferenceError);
}

} // namespace HotkeySettingsPanelTests
} // namespace Veltor::Common
