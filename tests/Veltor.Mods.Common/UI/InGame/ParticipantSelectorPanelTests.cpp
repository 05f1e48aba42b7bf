/*
 * Checks the selector that chooses whose view is shown, through its option groups, its hotkeys and
 * the world's focus target. The fixture creates a world with one player per team number, the two
 * controls the panel binds to and two key bindings, and constructs the panel last. Key presses go
 * in through the listener control, and the result is read from the world's focus target or the
 * panel's shared state. Changes made to the world directly reach the selection through
 * SyncWithWorld.
 */
#include "Veltor.Mods.Common/UI/InGame/ParticipantSelectorPanel.h"

#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"

#include "../FakeKeyBindings.h"
#include "DisplayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ParticipantSelectorPanelTests {

using Panel = ParticipantSelectorPanel;

// Defaults to a first press without modifiers. Passing repeated as true imitates a key being held
// down.
KeyboardInput SelectorKey(Keycode key, ModifierKeys modifiers = ModifierKeys::None, bool repeated = false) {
    KeyboardInput input;
    input.KeyCode = key;
    input.Modifiers = modifiers;
    input.Repeated = repeated;
    input.TapCount = 1;
    return input;
}

// Counts up from the code of the 0 key, so it fits n from 0 to 9 and relies on the digit codes
// being consecutive.
Keycode Digit(int32_t n) { return static_cast<Keycode>(static_cast<int32_t>(Keycode::Number0) + n); }

struct Selector {
    // Player i joins the team at teams[i] and is labelled with i + 1, so {1, 1, 2, 2} puts P3 and
    // P4 in team 2.
    explicit Selector(std::vector<int32_t> teams = {1, 1, 2, 2}, int32_t flags = 0) : w(std::move(teams), flags) {
        const std::vector<std::string> files = {"selector.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        auto button = std::make_shared<ChoiceButtonControl>();
        button->Id = std::string(Panel::DropDownId);
        widget->AddChild(button);
        dropDown = button.get();
        auto keys = std::make_shared<KeyHandlerListControl>();
        keys->Id = std::string(Panel::KeyListenerId);
        widget->AddChild(keys);
        listener = keys.get();
        bindings.Chords["all"] = KeyChord(Keycode::A);
        bindings.Chords["none"] = KeyChord(Keycode::N);
        // The settings hold the names of the bindings, and the bindings turn those names into
        // keys: A for the combined view and N for no view.
        settings.Set(std::string(Panel::CombinedHotkeyArgument), TextNode(SharedText("all")));
        settings.Set(std::string(Panel::NoViewHotkeyArgument), TextNode(SharedText("none")));
        // Constructed last, since the panel is given the controls, settings and bindings prepared
        // above.
        panel = std::make_unique<Panel>(*widget, *w.world, &settings, &bindings);
    }
    // The option table: "<group>: <label> <label> ...".
    std::vector<std::string> Groups() const {
        std::vector<std::string> groups;
        // Lists the groups in the panel's own order, so a comparison checks the sorting as well as
        // the contents.
        for (const auto& [label, entries] : panel->Shared().Options) {
            std::string line = label + ":";
            for (const auto& entry : entries) line += " " + entry->Label;
            groups.push_back(line);
        }
        return groups;
    }
    // Returns whether the selector handled the key.
    bool Press(Keycode key, ModifierKeys modifiers = ModifierKeys::None, bool repeated = false) {
        return listener->HandleKeyPress(SelectorKey(key, modifiers, repeated));
    }
    ParticipantObject* Focus() const { return w.world->FocusTarget(); }

    // Holds a text for the team label alone, so the other labels show up as their keys in the
    // expected groups.
    Veltor::Testing::MemoryFileSystem texts{{"selector.ftl", "view-selector-team = Team { $team }\n"}};
    DisplayTesting::DisplayWorld w;
    UiTesting::FakeKeyBindings bindings;
    WidgetLogicSettings settings;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    ChoiceButtonControl* dropDown = nullptr;
    KeyHandlerListControl* listener = nullptr;
    // Declared last and so destroyed first, while the widgets, bindings and world it was given
    // still exist.
    std::unique_ptr<Panel> panel;
};

TEST(ParticipantSelectorPanel, OffersTheViewsThenOneGroupPerTeamInKeyOrder) {
    struct Case {
        std::vector<int32_t> teams;
        std::vector<std::string> groups;
    };
    // In the first case P2 and P4 belong to team 1, so their group comes before that of P1,
    // although P1 comes first among the players. Team 0 sorts first too, under the no-team label.
    const Case cases[] = {
        {{2, 1, 2, 1},
         {"view-selector-views: view-selector-all-players view-selector-no-view", "Team 1: P2 P4", "Team 2: P1 P3"}},
        // One group gets the all-players label, whatever its key.
        {{3, 3, 3, 3},
         {"view-selector-views: view-selector-all-players view-selector-no-view",
          "view-selector-players: P1 P2 P3 P4"}},
        {{0, 1, 0, 1},
         {"view-selector-views: view-selector-all-players view-selector-no-view", "view-selector-no-team: P1 P3",
          "Team 1: P2 P4"}},
    };
    for (const Case& c : cases) {
        Selector s(c.teams);
        EXPECT_EQ(s.Groups(), c.groups);
        EXPECT_FALSE(s.dropDown->IsDisabledNow());
        // Without the world's view service the screen starts on no view.
        EXPECT_EQ(s.panel->Shared().Selected, s.panel->Shared().NoView);
        EXPECT_EQ(s.Focus(), nullptr);
    }
}

TEST(ParticipantSelectorPanel, TheHotkeysPickTheCombinedAndTheNoViewEntry) {
    Selector s;
    EXPECT_TRUE(s.Press(Keycode::A));
    EXPECT_EQ(s.Focus(), s.w.observer);
    EXPECT_TRUE(s.panel->Shared().Combined->IsSelected());
    // The refused repeat leaves the combined view in place. The plain press of the same key then
    // switches to no view.
    EXPECT_FALSE(s.Press(Keycode::N, ModifierKeys::None, true)) << "a repeated key";
    EXPECT_FALSE(s.Press(Keycode::B));
    EXPECT_TRUE(s.Press(Keycode::N));
    EXPECT_EQ(s.Focus(), nullptr);
    EXPECT_TRUE(s.panel->Shared().NoView->IsSelected());
}

TEST(ParticipantSelectorPanel, DigitsCycleThroughTheirTeam) {
    Selector s;
    std::vector<ParticipantObject*> seen;
    for (int i = 0; i < 3; ++i) {
        // From no view the first press picks the team's first player, the second press the next
        // one, and the third wraps round to the first.
        ASSERT_TRUE(s.Press(Digit(2)));
        seen.push_back(s.Focus());
    }
    EXPECT_EQ(seen, (std::vector<ParticipantObject*>{s.w.players[2], s.w.players[3], s.w.players[2]}));
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        // Shift goes backwards. The focus is on a player of another team, so the first press
        // starts from the end of team 1, with P2.
        ASSERT_TRUE(s.Press(Digit(1), ModifierKeys::Shift));
        seen.push_back(s.Focus());
    }
    EXPECT_EQ(seen, (std::vector<ParticipantObject*>{s.w.players[1], s.w.players[0], s.w.players[1]}));
    EXPECT_FALSE(s.Press(Digit(5))) << "no team 5";
    // A digit without a team is not handled and leaves the focus where it was.
    EXPECT_EQ(s.Focus(), s.w.players[1]);
    EXPECT_FALSE(s.Press(Digit(2), ModifierKeys::None, true));
}

TEST(ParticipantSelectorPanel, FixedViewsOfferOnlyTheTeams) {
    Selector s({1, 1, 2, 2}, GridMap::FixedViewsFlag);
    EXPECT_EQ(s.Groups(), (std::vector<std::string>{"Team 1: P1 P2", "Team 2: P3 P4"}));
    EXPECT_EQ(s.Focus(), s.w.players[0]) << "the first entry of the first group";
    // Without the views group there is no combined or no-view entry, so both hotkeys go unhandled
    // even though they are bound.
    EXPECT_FALSE(s.Press(Keycode::A));
    EXPECT_FALSE(s.Press(Keycode::N));
    EXPECT_EQ(s.Focus(), s.w.players[0]);
    EXPECT_FALSE(s.dropDown->IsDisabledNow());

    // One player under fixed views is the only entry, which leaves nothing to choose. Without the
    // flag the same player comes with the two views, so the button stays enabled.
    Selector alone({1}, GridMap::FixedViewsFlag);
    EXPECT_TRUE(alone.dropDown->IsDisabledNow()) << "one participant in all";
    Selector open({1});
    EXPECT_FALSE(open.dropDown->IsDisabledNow());
}

TEST(ParticipantSelectorPanel, TeamsWhoseLabelsReadTheSameShareAGroup) {
    // Fixed views leave out the views group, so the list below holds the players alone.
    Selector s({1, 2, 1, 2}, GridMap::FixedViewsFlag);
    const Veltor::Testing::MemoryFileSystem plain{{"plain.ftl", "view-selector-team = Team\n"}};
    const std::vector<std::string> files = {"plain.ftl"};
    // Replaces the shared texts after the fixture loaded its own. The new label has no number, so
    // both teams read "Team" in the panel built next.
    Localization::Shared().Initialize("en", files, plain);
    Panel again(*s.widget, *s.w.world, &s.settings, &s.bindings);
    std::vector<std::string> labels;
    for (const auto& [label, entries] : again.Shared().Options)
        for (const auto& entry : entries) labels.push_back(label + ":" + entry->Label);
    // The players stay in team order, P1 and P3 of team 1 and then P2 and P4 of team 2. The list
    // is flattened, so it checks that no entry is overwritten when labels are equal.
    EXPECT_EQ(labels, (std::vector<std::string>{"Team:P1", "Team:P3", "Team:P2", "Team:P4"})) << "nobody is lost";
}

TEST(ParticipantSelectorPanel, FollowsTheFocusTargetSetElsewhere) {
    Selector s;
    s.w.world->SetFocusTarget(s.w.players[3]);
    // The target is set on the world and not through the panel, so this call has to find the
    // matching entry.
    s.panel->SyncWithWorld();
    EXPECT_EQ(s.panel->Shared().Selected->Target, s.w.players[3]);
    EXPECT_FALSE(s.panel->IsOtherTarget(*s.panel->Shared().Selected));
    EXPECT_TRUE(s.panel->IsOtherTarget(*s.panel->Shared().NoView));
    // Targets without a player map back to the views: the observer selects the combined entry, and
    // a null target selects no view.
    s.w.world->SetFocusTarget(s.w.observer);
    s.panel->SyncWithWorld();
    EXPECT_EQ(s.panel->Shared().Selected, s.panel->Shared().Combined);
    s.w.world->SetFocusTarget(nullptr);
    s.panel->SyncWithWorld();
    EXPECT_EQ(s.panel->Shared().Selected, s.panel->Shared().NoView);
}

} // namespace ParticipantSelectorPanelTests
} // namespace Veltor::Common
