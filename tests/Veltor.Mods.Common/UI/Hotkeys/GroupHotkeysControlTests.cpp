/*
 * Drives the control that turns key presses into actions on numbered groups of entities. A fixture
 * builds a world, hands it to a renderer and makes the control on that renderer's viewport, with a
 * fake table of bindings. The tests then send keyboard input straight to the control and read the
 * outcome from the selection, the groups and the view's centre. The last test needs no world: it
 * checks the static listing of binding names from a text node.
 */
#include "Veltor.Mods.Common/UI/Hotkeys/GroupHotkeysControl.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Mods.Common/World/SelectionWorld.h"

#include "Veltor.Mods.Common/UI/FakeKeyBindings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace GroupHotkeysControlTests {

using Control = GroupHotkeysControl;

using FakeBindings = UiTesting::FakeKeyBindings;

// A window smaller than the map, so that the view has room to move in it.
struct FakeTarget final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {96, 72}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

// The selection world shown by a presenter, with group keys bound by the
// test under the prefixes P1 .. P5.
struct HotkeyWorld : Testing::SelectionWorld {
    HotkeyWorld() : bindings(std::make_shared<FakeBindings>()) {}
    // The control works on the renderer's viewport and the renderer holds the world, so the
    // control goes first and the renderer last. What rules.kept holds is let go while the world
    // still exists.
    ~HotkeyWorld() {
        control.reset();
        rules.kept.clear();
        renderer.reset();
    }
    // Moves the world out of the rules into the renderer, so it is meant to run once per fixture.
    // It has to come before Make, which takes the viewport from the renderer.
    void Show() {
        renderer = std::make_unique<WorldRenderer>(std::move(rules.owned), target, viewportSettings, graphics);
    }
    // Keeps the control in the member as well as returning it. Tests bind a reference to the
    // result, and the member is what keeps that reference valid once the returned pointer is gone;
    // another successful call replaces it.
    std::shared_ptr<Control> Make(ControlGroups& owner) {
        control = std::make_shared<Control>(owner, renderer->Viewport(), bindings);
        // The prefixes are set before Initialize, so that the control has them when it is made
        // ready for keys.
        control->SelectGroupPrefix = "P1";
        control->CreateGroupPrefix = "P2";
        control->AddToGroupPrefix = "P3";
        control->CombineWithGroupPrefix = "P4";
        control->JumpToGroupPrefix = "P5";
        WidgetArgs args;
        control->Initialize(args);
        return control;
    }
    // The kind of input is left at its default, which the tests use as a press; a release has to
    // set Kind itself.
    static KeyboardInput Key(Keycode key, int32_t taps = 1, ModifierKeys modifiers = ModifierKeys::None) {
        KeyboardInput input;
        input.KeyCode = key;
        input.Modifiers = modifiers;
        input.TapCount = taps;
        return input;
    }

    std::shared_ptr<FakeBindings> bindings;
    FakeTarget target;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> renderer;
    std::shared_ptr<Control> control;
};

TEST(GroupHotkeysControl, TheFamiliesActOnTheirGroupAndADoublePressBringsItIntoView) {
    HotkeyWorld w;
    SimEntity* a = w.Unit(w.rules.viewer, Int3Position(2048, 2048, 0));
    SimEntity* b = w.Unit(w.rules.viewer, Int3Position(4096, 4096, 0));
    SimEntity* c = w.Unit(w.rules.viewer, Int3Position(3072, 2048, 0));
    // A binding's name is the family's prefix followed by the group's number in two digits,
    // counted from 01. "P310" is therefore prefix P3 with group 10, the add key of the last group.
    w.bindings->Chords = {
        {"P101", KeyChord(Keycode::Number1)},
        {"P201", KeyChord(Keycode::Number1, ModifierKeys::Ctrl)},
        {"P310", KeyChord(Keycode::Number0, ModifierKeys::Shift)},
        // Bound in two families: the lower one acts.
        {"P302", KeyChord(Keycode::F2)},
        {"P402", KeyChord(Keycode::F2)},
        {"P403", KeyChord(Keycode::F3)},
        {"P503", KeyChord(Keycode::F4)},
    };
    w.Show();
    SimulationWorld& world = w.renderer->World();
    Control& control = *w.Make(*w.groups);
    EXPECT_EQ(control.GroupCount(), 10);
    Viewport& view = w.renderer->Viewport();

    w.selection->Combine(world, {a, b}, false, false);
    EXPECT_TRUE(control.HandleKey(HotkeyWorld::Key(Keycode::Number1, 1, ModifierKeys::Ctrl)));
    // Groups are counted from 0 here while the binding names count from 01, so the key of "P201"
    // fills group 0 and that of "P310" group 9.
    EXPECT_EQ(w.groups->GroupOf(*a), 0);
    w.selection->Combine(world, {c}, false, false);
    EXPECT_TRUE(control.HandleKey(HotkeyWorld::Key(Keycode::Number0, 1, ModifierKeys::Shift)));
    EXPECT_EQ(w.groups->GroupOf(*c), 9);

    // The first press selects; the second, quick one also centres the view.
    const Int2Pair before = view.Centre();
    EXPECT_TRUE(control.HandleKey(HotkeyWorld::Key(Keycode::Number1)));
    EXPECT_EQ(w.selection->Selected(), (std::vector<SimEntity*>{a, b}));
    EXPECT_EQ(view.Centre(), before);
    // Cleared so that the double press has to select the group again by itself, not just move the
    // view.
    w.selection->Clear();
    EXPECT_TRUE(control.HandleKey(HotkeyWorld::Key(Keycode::Number1, 2)));
    EXPECT_EQ(w.selection->Selected(), (std::vector<SimEntity*>{a, b}));
    // A copy of the viewport does the same centring, so the expected value includes whatever
    // limits the viewport puts on its centre.
    Viewport expected = view;
    SimEntity* const members[] = {a, b};
    expected.CentreOnEntities(members);
    EXPECT_EQ(view.Centre(), expected.Centre());
    EXPECT_NE(view.Centre(), before);

    // F2 adds the selection to group 2 (family 3) and never combines (family 4).
    w.selection->Clear();
    w.selection->Combine(world, {c}, false, false);
    EXPECT_TRUE(control.HandleKey(HotkeyWorld::Key(Keycode::F2)));
    // The entity was in group 9 until now: adding it to another group moves it, since GroupOf
    // gives a single group.
    EXPECT_EQ(w.groups->GroupOf(*c), 1);
    // The selection still holds just c, which shows that the key acted on the group and not on the
    // selection.
    EXPECT_EQ(w.selection->Selected(), std::vector<SimEntity*>{c});

    // Family 5 only brings the group into view; keys bound to nothing are not used.
    view.SetCentre({0, 0});
    // F4 is bound as "P503", the jump key of group index 2. The key counts as used even though the
    // empty group leaves the view where it is.
    EXPECT_TRUE(control.HandleKey(HotkeyWorld::Key(Keycode::F4)));
    EXPECT_EQ(view.Centre(), Int2Pair(0, 0)) << "group 3 is empty: nothing to centre on";
    EXPECT_FALSE(control.HandleKey(HotkeyWorld::Key(Keycode::F9)));
    KeyboardInput release = HotkeyWorld::Key(Keycode::Number1);
    release.Kind = KeyInputKind::Up;
    EXPECT_FALSE(control.HandleKey(release));
}

TEST(GroupHotkeysControl, WithoutGroupsNoKeyIsUsedAndTooManyGroupsAreRefused) {
    HotkeyWorld w;
    w.bindings->Chords = {{"P101", KeyChord(Keycode::Number1)}};
    w.Show();
    // With no group names there are no groups, so the bound key "P101" has nothing to act on and
    // is passed on as unused.
    ControlGroupsConfig none;
    none.GroupNames.clear();
    ControlGroups empty(w.renderer->World(), none);
    Control& control = *w.Make(empty);
    EXPECT_EQ(control.GroupCount(), 0);
    EXPECT_FALSE(control.HandleKey(HotkeyWorld::Key(Keycode::Number1)));

    // Keys asked for before they were made.
    Control unready(*w.groups, w.renderer->Viewport(), w.bindings);
    EXPECT_THROW(unready.HandleKey(HotkeyWorld::Key(Keycode::Number1)), IndexOutOfRangeError);

    ControlGroupsConfig many;
    // One name above the limit is enough for Make to throw.
    many.GroupNames.assign(Control::MaxGroupCount + 1, "g");
    ControlGroups lots(w.renderer->World(), many);
    EXPECT_THROW(w.Make(lots), ContentError);
}

TEST(GroupHotkeysControl, ListBindingNamesGivesEveryFamilysNamesOrReportsTheMissingPrefixes) {
    const auto node = [](const std::string& text) {
        return TextNode(SharedText(), ParseTextString(text, SharedText("groups.yaml"), true));
    };
    const TextNode full = node("SelectGroupPrefix: S\nCreateGroupPrefix: C\nAddToGroupPrefix: A\n"
                               "CombineWithGroupPrefix: M\nJumpToGroupPrefix: J\n");
    std::vector<std::string> reports;
    const auto report = [&](const std::string& message) { reports.push_back(message); };
    // Names come family by family, each with its groups in order: five families of 10 give 50
    // names. Index 10 is thus the first of the second family, "C01", and index 49 the last of the
    // fifth, "J10".
    const std::vector<std::string> names = Control::ListBindingNames("groups", 10, full, report);
    ASSERT_EQ(names.size(), 50u);
    EXPECT_EQ(names[0], "S01");
    EXPECT_EQ(names[9], "S10");
    EXPECT_EQ(names[10], "C01");
    EXPECT_EQ(names[49], "J10");
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(Control::ListBindingNames("groups", 0, full, report).empty());

    // Two prefixes are left out and the jump prefix has a key but no value, which counts as
    // missing too. That makes three reports, in the order of the families, and no names at all,
    // not even for the two prefixes that are present.
    const TextNode partial = node("SelectGroupPrefix: S\nAddToGroupPrefix: A\nJumpToGroupPrefix:\n");
    EXPECT_TRUE(Control::ListBindingNames("groups", 10, partial, report).empty());
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].find("CreateGroupPrefix"), std::string::npos);
    EXPECT_NE(reports[2].find("JumpToGroupPrefix"), std::string::npos);
    EXPECT_NE(reports[0].find("'groups'"), std::string::npos);

    // A negative count, one just above the limit and a huge one must all throw. The last,
    // multiplied by five families, would no longer fit in 32 bits.
    for (int32_t count : {-1, Control::MaxGroupCount + 1, 1 << 30}) {
        try {
            Control::ListBindingNames("groups", count, full, report);
            ADD_FAILURE() << count << " groups were listed";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("'groups'"), std::string::npos);
        }
    }
}

} // namespace GroupHotkeysControlTests
} // namespace Veltor::Common
