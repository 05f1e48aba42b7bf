/*
 * Drives the selection bar's buttons against a small simulated world and checks what changes:
 * selection, control groups, view centre, input mode, feedback line and sounds. BarWorld wires it
 * all up, and each press runs through the control's Activated or DoubleTapped into the logic,
 * which reads the held keys, the assist switch and the selection at that moment. Tests therefore
 * set those first and press afterwards. Sounds are recorded by name, so their count and order tell
 * accepted presses from refused and silent ones. Held keys, switches and feedback lines are
 * process-wide, and the fixture puts them back when it is destroyed.
 */
#include "Veltor.Mods.Yarv2/UI/Logics/SelectionBarLogic.h"

#include "Veltor.Mods.Yarv2/UI/Logics/InterfaceSwitches.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/RecordedPositionSource.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/InputModes/AlliedClickCommandMode.h"
#include "Veltor.Mods.Common/UI/InputModes/SellInputMode.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"
#include "Veltor.Mods.Common/World/ControlGroupsConfig.h"
#include "Veltor.Mods.Common/World/ForcedModifierInputMode.h"
#include "Veltor.Mods.Common/World/SelectionCommandInputMode.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Mods.Common/World/PointerWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace SelectionBarLogicTests {

using Common::ClickableControl;
using Veltor::Testing::PointerWorld;

// A world entity part that reports a recorded place only when the test says so. Both fields are
// public, so a test can switch from no event to an event without running the simulation.
class FakeRecorder final : public Object, public Common::RecordedPositionSource {
public:
    bool HasRecordedPosition() const override { return has; }
    Int3Position RecordedPosition() const override { return position; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakeRecorder>("SelectionBarFakeRecorder").Interface<Common::RecordedPositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool has = false;
    Int3Position position;
};

// The pointer world with the groups and a recorded place on the world
// entity, a bar holding every button the logic binds, the logic over it
// with its sounds recorded, and the held keys, the switches and the
// feedback lines reset afterwards.
struct BarWorld {
    BarWorld()
        : w({[this](EntityInitContext& context) { return groupsConfig.Create(context); },
             ::Veltor::Testing::Makes<FakeRecorder>()}) {
        const std::vector<std::string> manifest = {"bar.ftl"};
        // The constructor body runs after all members are built, so texts, declared further down,
        // is ready to be read here.
        Localization::Shared().Initialize("en", manifest, texts);
        NotificationLog::Reset();
        for (int i = 1; i <= 10; ++i) Button(fmt::format("{}{}", SelectionBarLogic::GroupIdPrefix, i));
        for (std::string_view id : SelectionBarLogic::FixedButtonIds) Button(id);
        for (std::string_view id : {SelectionBarLogic::SellModeId, SelectionBarLogic::AlliedClickModeId,
                                    SelectionBarLogic::ForceAttackModeId})
            Button(id);
        // Built after the loops above so that the buttons are already on the bar when the logic
        // receives it.
        logic = std::make_unique<SelectionBarLogic>(*bar, w.World(), *w.renderer);
        logic->ClickSound = "click";
        logic->ErrorSound = "error";
        // This callback and the group factory both capture this, so a BarWorld has to stay at the
        // address where it was built. The tests keep it as a local and never move it.
        logic->PlaySound = [this](const std::string& name) { sounds.push_back(name); };
    }
    // Without this a Shift left held would turn the next test's plain group click into a merge,
    // and an old feedback line could satisfy a check on the last message.
    ~BarWorld() {
        SetCurrentModifiers(ModifierKeys::None);
        InterfaceSwitches::SetAssistMode(false);
        NotificationLog::Reset();
    }
    void Button(std::string_view id) {
        auto button = std::make_shared<ClickableControl>();
        button->Id = std::string(id);
        bar->AddChild(button);
    }
    ClickableControl& Get(std::string_view id) { return bar->GetByIdOrFail<ClickableControl>(id); }
    // Groups count from 0 and button ids from 1: Group(2) is the button whose id ends in 3, and it
    // works on the group that Members(2) lists.
    ClickableControl& Group(int32_t index) {
        return Get(fmt::format("{}{}", SelectionBarLogic::GroupIdPrefix, index + 1));
    }
    // The enum value doubles as the index into FixedButtonIds, so the enum and the id list must
    // keep the same order.
    ClickableControl& Fixed(SelectionBarLogic::FixedButton button) {
        return Get(SelectionBarLogic::FixedButtonIds[button]);
    }
    Common::ControlGroups& Groups() { return w.World().WorldEntity()->Get<Common::ControlGroups>(); }
    // Copies the group into a vector, which lets tests compare content and order at once and keeps
    // the result unaffected by later changes to the group.
    std::vector<SimEntity*> Members(int32_t group) {
        std::vector<SimEntity*> members;
        for (SimEntity* e : Groups().EntitiesInGroup(group)) members.push_back(e);
        return members;
    }
    // Calling back() on an empty log would be undefined, so no message reads as an empty string,
    // which matches none of the expected lines.
    static std::string LastLine() {
        return NotificationLog::Messages().empty() ? std::string() : NotificationLog::Messages().back().Text();
    }
    Int2Pair Centre() const { return w.renderer->Viewport().Centre(); }

    // Declared before w because the factory handed to w uses it. Members are built in declaration
    // order and destroyed in reverse, so it exists before w's constructor runs and outlives w.
    Common::ControlGroupsConfig groupsConfig;
    PointerWorld w;
    ::Veltor::Testing::MemoryFileSystem texts{{"bar.ftl", "selected-units-across-screen = { $units } on screen\n"
                                                          "selected-units-across-map = { $units } on the map\n"
                                                          "nothing-selected = Nothing selected\n"}};
    std::shared_ptr<ContainerWidget> bar = std::make_shared<ContainerWidget>();
    // Declared after w and bar, which it receives by reference, so it is destroyed before either
    // of them.
    std::unique_ptr<SelectionBarLogic> logic;
    std::vector<std::string> sounds;
};

TEST(SelectionBarLogic, PressModeByAssistKeysGroupAndSelection) {
    struct Case {
        bool Assist, Held, Empty, Own;
        int32_t Mode;
    };
    // The rows follow the order of decisions. Without assist, or with a key held, the modifiers
    // decide and the rest does not matter. Otherwise a filled group is recalled even with nothing
    // own selected, as in the third row, and only for an empty group does the own selection choose
    // between storing and refusing.
    const Case cases[] = {
        {false, false, true, true, SelectionBarLogic::ByModifiers},
        {true, true, true, true, SelectionBarLogic::ByModifiers},
        {true, false, false, false, SelectionBarLogic::RecallGroup},
        {true, false, true, true, SelectionBarLogic::StoreIntoEmpty},
        {true, false, true, false, SelectionBarLogic::RefuseEmpty},
    };
    // The four flags are printed as digits in field order, so a failure on the fourth row is
    // labelled 1011.
    for (const Case& c : cases)
        EXPECT_EQ(SelectionBarLogic::PressMode(c.Assist, c.Held, c.Empty, c.Own), c.Mode)
            << c.Assist << c.Held << c.Empty << c.Own;
}

TEST(SelectionBarLogic, WithAssistAnEmptyGroupStoresTheOwnSelectionOrRefuses) {
    BarWorld b;
    // Switched on after the logic was built: the switch has to be read at the press.
    InterfaceSwitches::SetAssistMode(true);
    SimEntity* first = b.w.Unit(b.w.red, {100, 100});
    SimEntity* second = b.w.Unit(b.w.red, {200, 100});
    SimEntity* enemy = b.w.Unit(b.w.blue, {300, 100});

    // The selection is not empty, yet it holds nothing of the local participant's. That must count
    // as nothing to store, and the refusal must leave both group and selection as they were.
    b.w.Select({enemy});
    b.Group(2).Activated();
    EXPECT_EQ(b.sounds, (std::vector<std::string>{"error"})) << "nothing own selected";
    EXPECT_TRUE(b.Members(2).empty());
    EXPECT_EQ(b.w.Selection().Selected(), (std::vector<SimEntity*>{enemy}));

    b.sounds.clear();
    b.w.Select({first, second});
    b.Group(2).Activated();
    EXPECT_EQ(b.Members(2), (std::vector<SimEntity*>{first, second}));
    EXPECT_EQ(b.sounds, (std::vector<std::string>{"click"}));

    // A filled group is recalled.
    b.w.Select({enemy});
    b.Group(2).Activated();
    EXPECT_EQ(b.w.Selection().Selected(), (std::vector<SimEntity*>{first, second}));
}

TEST(SelectionBarLogic, HeldKeysChooseWhatAGroupButtonDoes) {
    BarWorld b;
    SimEntity* grouped = b.w.Unit(b.w.red, {100, 100});
    // Placed far from the starting view so that centring on it has to move the view.
    SimEntity* far = b.w.Unit(b.w.red, {3000, 1500});
    SimEntity* other = b.w.Unit(b.w.red, {300, 100});
    b.Groups().AddToGroup(*grouped, 0);
    b.Groups().AddToGroup(*far, 0);
    const Int2Pair start = b.Centre();

    // The selected unit is outside the group, so a merge gives 1 + 2 = 3 selected, where a plain
    // recall would give 2.
    b.w.Select({other});
    SetCurrentModifiers(ModifierKeys::Shift);
    b.Group(0).Activated();
    EXPECT_EQ(b.w.Selection().SelectionSize(), 3) << "Shift merges the group into the selection";
    EXPECT_EQ(b.Members(0).size(), 2u);

    // The merge left all three selected. Going back to one unit shows that the group grows from
    // two members to three by exactly that unit.
    b.w.Select({other});
    SetCurrentModifiers(ModifierKeys::Ctrl | ModifierKeys::Shift);
    b.Group(0).Activated();
    EXPECT_EQ(b.Members(0), (std::vector<SimEntity*>{grouped, far, other})) << "Ctrl+Shift adds the selection";

    // Storing replaces where adding extends: the group shrinks from three members to the one
    // selected. Alt held along with Ctrl does not turn the press into a recall.
    b.w.Select({other});
    SetCurrentModifiers(ModifierKeys::Ctrl | ModifierKeys::Alt);
    b.Group(0).Activated();
    EXPECT_EQ(b.Members(0), (std::vector<SimEntity*>{other})) << "Ctrl stores the selection as the group";

    // The store above left only the other unit in group 0, so the far unit is in no group at this
    // point and becomes the single, distant member of group 1.
    b.Groups().AddToGroup(*far, 1);
    b.w.Select({});
    SetCurrentModifiers(ModifierKeys::None);
    b.Group(1).Activated();
    EXPECT_EQ(b.w.Selection().Selected(), (std::vector<SimEntity*>{far}));
    EXPECT_EQ(b.Centre(), start) << "a plain click does not move the view";
    // Cleared again so that the unit found selected below can only come from this press.
    b.w.Select({});
    SetCurrentModifiers(ModifierKeys::Alt);
    b.Group(1).Activated();
    EXPECT_EQ(b.w.Selection().Selected(), (std::vector<SimEntity*>{far}));
    EXPECT_NE(b.Centre(), start) << "Alt centres on the group";

    // The Alt press left the view away from its start, so without moving it here the check after
    // the double tap would hold already.
    b.w.renderer->Viewport().CentreOn(b.w.renderer->WorldPosition({512, 384}));
    SetCurrentModifiers(ModifierKeys::None);
    b.Group(1).DoubleTapped();
    EXPECT_NE(b.Centre(), start) << "a double tap centres too";
    // One sound for each press so far: Shift, Ctrl+Shift, Ctrl+Alt, plain, Alt and the double tap.
    EXPECT_EQ(b.sounds.size(), 6u);

    b.w.World().EndGame();
    // Group 1 still has its member, so a press that was still acted on would select it and fail
    // the check.
    b.w.Select({});
    b.Group(1).Activated();
    EXPECT_TRUE(b.w.Selection().Selected().empty()) << "nothing once the game is over";
}

TEST(SelectionBarLogic, AGroupButtonIsLitWhileTheSelectionIsExactlyThatGroup) {
    BarWorld b;
    SimEntity* a = b.w.Unit(b.w.red, {100, 100});
    SimEntity* c = b.w.Unit(b.w.red, {200, 100});
    SimEntity* extra = b.w.Unit(b.w.red, {300, 100});
    // Group and selection are both empty and so trivially equal, but the button must stay dark all
    // the same.
    EXPECT_FALSE(b.Group(4).EmphasisCheck()) << "an empty group";
    b.Groups().AddToGroup(*a, 4);
    b.Groups().AddToGroup(*c, 4);
    // Selected in the reverse of the order in which they joined the group: the comparison must not
    // depend on order.
    b.w.Select({c, a});
    EXPECT_TRUE(b.Group(4).EmphasisCheck());
    b.w.Select({a, c, extra});
    EXPECT_FALSE(b.Group(4).EmphasisCheck()) << "one more selected";
    // With the case above this covers both directions: three selected against two members, and one
    // against two. Checking only that each selected unit is in the group would wrongly light the
    // button here.
    b.w.Select({a});
    EXPECT_FALSE(b.Group(4).EmphasisCheck());
}

TEST(SelectionBarLogic, SelectAllTakesTheScreenThenTheMap) {
    BarWorld b;
    SimEntity* a = b.w.Unit(b.w.red, {100, 100});
    SimEntity* c = b.w.Unit(b.w.red, {300, 100});
    SimEntity* far = b.w.Unit(b.w.red, {3000, 1500});
    // An enemy placed close to the own units. It must not be counted, so the first press reports 2
    // and not 3.
    b.w.Unit(b.w.blue, {500, 100});
    b.Fixed(SelectionBarLogic::SelectAllButton).Activated();
    EXPECT_EQ(b.w.Selection().Selected(), (std::vector<SimEntity*>{a, c}));
    EXPECT_EQ(BarWorld::LastLine(), "2 on screen");
    // The own units on the screen are all selected already, so the same button now widens to the
    // map and takes in the far one: 2 becomes 3, and the other message is used.
    b.Fixed(SelectionBarLogic::SelectAllButton).Activated();
    EXPECT_EQ(b.w.Selection().Selected(), (std::vector<SimEntity*>{a, c, far}));
    EXPECT_EQ(BarWorld::LastLine(), "3 on the map");
    EXPECT_EQ(b.sounds, (std::vector<std::string>{"click", "click"}));
}

TEST(SelectionBarLogic, SelectSameKindAddsTheSelectedKindsOrRefusesWithoutASelection) {
    BarWorld b;
    SimEntity* tank = b.w.Unit(b.w.red, {100, 100}, "tank");
    SimEntity* otherTank = b.w.Unit(b.w.red, {300, 100}, "tank");
    // A unit of the default kind beside the two tanks, which must be left out of the result.
    b.w.Unit(b.w.red, {500, 100});
    ClickableControl& button = b.Fixed(SelectionBarLogic::SelectSameKindButton);
    EXPECT_TRUE(button.IsDisabledNow());
    // Activated reaches the logic although the button reports itself disabled, so the logic has to
    // refuse by itself, with a line and the error sound.
    button.Activated();
    EXPECT_EQ(BarWorld::LastLine(), "Nothing selected");
    EXPECT_EQ(b.sounds, (std::vector<std::string>{"error"}));
    b.w.Select({tank});
    EXPECT_FALSE(button.IsDisabledNow());
    button.Activated();
    EXPECT_EQ(b.w.Selection().Selected(), (std::vector<SimEntity*>{tank, otherTank}));
    // The count covers both tanks, including the one that was selected before the press.
    EXPECT_EQ(BarWorld::LastLine(), "2 on screen");
}

TEST(SelectionBarLogic, NextOfKindWrapsAroundTheOwnCandidates) {
    BarWorld b;
    // Set after the logic was built, so the kinds are read at each press. The predicate looks only
    // at the name; leaving out the enemy tank below is up to the logic.
    b.logic->NextKinds = {[](const SimEntity& e) { return e.DescriptorName() == "tank"; }};
    SimEntity* first = b.w.Unit(b.w.red, {100, 100}, "tank");
    SimEntity* last = b.w.Unit(b.w.red, {3000, 1500}, "tank");
    b.w.Unit(b.w.blue, {300, 100}, "tank");
    b.w.Unit(b.w.red, {500, 100});
    ClickableControl& button = b.Fixed(SelectionBarLogic::NextOfKindButton);
    // Pairs of what is selected and what the press must pick: nothing starts at the first tank,
    // the first leads to the last, and the last wraps round to the first. The enemy tank never
    // gets a turn.
    const std::pair<SimEntity*, SimEntity*> steps[] = {{nullptr, first}, {first, last}, {last, first}};
    for (const auto& [selected, next] : steps) {
        b.w.Select(selected == nullptr ? std::vector<SimEntity*>{} : std::vector<SimEntity*>{selected});
        button.Activated();
        EXPECT_EQ(b.w.Selection().Selected(), (std::vector<SimEntity*>{next}));
        // As near the unit as the map's edges let the view come.
        Viewport expected = b.w.renderer->Viewport();
        // Works on a copy of the viewport, so computing the expected centre leaves the view where
        // the button put it.
        expected.CentreOn(next->CenterPosition());
        EXPECT_EQ(b.Centre(), expected.Centre());
    }
    EXPECT_EQ(b.sounds.size(), 3u);
}

TEST(SelectionBarLogic, CycleOwnUsesTheCyclingKeysStepAndClicksOnlyWhenItPicked) {
    BarWorld b;
    // Only the first predicate can match, so a tank is the sole possible pick. The fourth is asked
    // about an entity's descriptor, not about the entity.
    b.logic->CycleKinds = {[](const SimEntity& e) { return e.DescriptorName() == "tank"; },
                           [](const SimEntity&) { return false; }, [](const SimEntity&) { return false; },
                           [](const EntityDescriptor&) { return false; }};
    ClickableControl& button = b.Fixed(SelectionBarLogic::CycleOwnButton);
    // Finding nothing is not treated as a refusal here: neither the click nor the error sound is
    // played.
    button.Activated();
    EXPECT_TRUE(b.sounds.empty()) << "nothing to cycle";
    SimEntity* tank = b.w.Unit(b.w.red, {100, 100}, "tank");
    button.Activated();
    EXPECT_EQ(b.w.Selection().Selected(), (std::vector<SimEntity*>{tank}));
    EXPECT_EQ(b.sounds, (std::vector<std::string>{"click"}));
}

TEST(SelectionBarLogic, CentreJumpAndUngroupButtons) {
    BarWorld b;
    SimEntity* own = b.w.Unit(b.w.red, {3000, 1500});
    SimEntity* enemy = b.w.Unit(b.w.blue, {500, 100});
    const Int2Pair start = b.Centre();
    ClickableControl& centre = b.Fixed(SelectionBarLogic::CentreButton);
    ClickableControl& ungroup = b.Fixed(SelectionBarLogic::RemoveFromGroupsButton);
    EXPECT_TRUE(centre.IsDisabledNow());
    EXPECT_TRUE(ungroup.IsDisabledNow());
    // Tells the two conditions apart: centring needs some selection, whoever owns it, while
    // ungrouping needs an own entity in it.
    b.w.Select({enemy});
    EXPECT_FALSE(centre.IsDisabledNow());
    EXPECT_TRUE(ungroup.IsDisabledNow()) << "no own entity selected";

    b.Groups().AddToGroup(*own, 3);
    // Put in directly through the group part so that the group has mixed owners. Ungrouping then
    // has to filter by owner: two members go in and the enemy remains.
    b.Groups().AddToGroup(*enemy, 3);
    b.w.Select({own, enemy});
    EXPECT_FALSE(ungroup.IsDisabledNow());
    ungroup.Activated();
    EXPECT_EQ(b.Members(3), (std::vector<SimEntity*>{enemy})) << "only the local participant's";

    centre.Activated();
    EXPECT_NE(b.Centre(), start);
    // The one click belongs to the ungroup press, and it is the base for the counts of 1 and 2
    // further down.
    EXPECT_EQ(b.sounds, (std::vector<std::string>{"click"})) << "centring is silent";

    // The part that BarWorld gave the world entity. Changing its fields through this reference
    // changes what the button finds at its next press.
    FakeRecorder& recorder = b.w.World().WorldEntity()->Get<FakeRecorder>();
    ClickableControl& jump = b.Fixed(SelectionBarLogic::LastEventButton);
    // Taken anew because the centre button has just moved the view away from its start.
    const Int2Pair before = b.Centre();
    jump.Activated();
    EXPECT_EQ(b.Centre(), before) << "no event yet";
    EXPECT_EQ(b.sounds.size(), 1u);
    recorder.has = true;
    // The comparison below is exact, so this has to be a place on which the view can centre
    // without being held back by the map's edges.
    recorder.position = b.w.renderer->WorldPosition({900, 600});
    jump.Activated();
    EXPECT_EQ(b.Centre(), b.w.renderer->ScreenPixelPosition(recorder.position));
    EXPECT_EQ(b.sounds.size(), 2u);
}

TEST(SelectionBarLogic, TheModeButtonsSwitchTheirModeOnAndBackToTheDefault) {
    BarWorld b;
    // Pairs a button with the test for its mode. A plain function pointer is enough because the
    // lambdas below capture nothing.
    struct Toggle {
        std::string_view Id;
        bool (*Is)(const Object*);
    };
    const Toggle toggles[] = {
        {SelectionBarLogic::SellModeId, [](const Object* m) { return IsOfType<Common::SellInputMode>(m); }},
        {SelectionBarLogic::AlliedClickModeId,
         [](const Object* m) { return IsOfType<Common::AlliedClickCommandMode>(m); }},
        {SelectionBarLogic::ForceAttackModeId,
         [](const Object* m) { return IsOfType<Common::ForcedModifierInputMode>(m); }},
    };
    // All three share one world. Each round ends back in the default mode, which is what lets the
    // next button start unlit.
    for (const Toggle& t : toggles) {
        ClickableControl& button = b.Get(t.Id);
        EXPECT_FALSE(button.EmphasisCheck()) << t.Id;
        button.Activated();
        EXPECT_TRUE(t.Is(b.w.World().InputMode())) << t.Id;
        EXPECT_TRUE(button.EmphasisCheck()) << t.Id;
        button.Activated();
        // Switching off installs the default mode again instead of leaving the world without one,
        // and the light follows the world's input mode.
        EXPECT_TRUE(IsOfType<Common::SelectionCommandInputMode>(b.w.World().InputMode())) << t.Id;
        EXPECT_FALSE(button.EmphasisCheck()) << t.Id;
    }
}

} // namespace SelectionBarLogicTests
} // namespace Veltor::Yarv2
