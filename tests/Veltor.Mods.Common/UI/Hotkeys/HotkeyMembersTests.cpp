/*
 * Exercises the single hotkeys of the game screen, and the queries they share, on a small world
 * with a red and a blue participant. A test places entities, constructs one hotkey, which attaches
 * itself to a key listener of the fixture, and presses its key through that listener. The result
 * is read back from the selection, the view, the settings, the groups or the issued commands. The
 * tests that change settings reset them before and after, because the settings are shared by the
 * whole process.
 */
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/UI/Hotkeys/CenterOnSelectionHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/CycleCategorisedEntitiesHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/CycleDisplayModeHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/CycleEntitiesHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/CycleOrderedEntitiesHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyQueries.h"
#include "Veltor.Mods.Common/UI/Hotkeys/JumpToRecordedPositionHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/RemoveFromGroupHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/ToggleRelationDisplayHotkey.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"
#include "Veltor.Mods.Common/World/ControlGroupsConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/RecordedPositionSource.h"
#include "Veltor.Mods.Common/UI/Hotkeys/SelectAllHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/SelectSameTypeHotkey.h"
#include "Veltor.Mods.Common/UI/Hotkeys/TogglePauseHotkey.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include "../../Editor/MapEntityWorld.h"
#include "HotkeyWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace HotkeyMembersTests {

using HotkeyTesting::HotkeyWorld;

// A component of the listed kind: enabled unless made with a condition
// that never holds.
class ListedPart final : public ConditionalComponent {
public:
    explicit ListedPart(const ConditionalComponentConfig& config) : ConditionalComponent(&config) {}
};

class ListedConfig final : public ConditionalComponentConfig {
public:
    // The description is built on the first call and shared by later ones; Type returns the same
    // object, so static and run-time type agree.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ListedConfig>("HotkeyListedConfig").Base<ConditionalComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A pair of configurations: parts made from "on" are enabled and those made from "off" are
// disabled. The condition is set before EvaluateDefaultCondition, as its result depends on the
// condition.
struct ListedConfigs {
    ListedConfigs() {
        off.Condition = std::make_shared<FlagExpression>("never");
        off.EvaluateDefaultCondition();
    }
    ListedConfig on, off;
};

TEST(HotkeyQueries, OwnerSelectionAndLivenessFilters) {
    HotkeyWorld w;
    SimEntity* own = w.Unit(w.red, {100, 100});
    SimEntity* other = w.Unit(w.blue, {200, 100});
    SimEntity* gone = w.Unit(w.red, {300, 100});
    // The entity keeps its owner when it leaves the world, which is what separates the two
    // ownership queries below.
    gone->SetInWorld(false);
    EXPECT_EQ(HotkeyQueries::ViewingParticipant(w.World()), w.red) << "the local participant without a viewer";

    EXPECT_TRUE(HotkeyQueries::IsOwnedBy(*own, w.red));
    EXPECT_FALSE(HotkeyQueries::IsOwnedBy(*other, w.red));
    EXPECT_TRUE(HotkeyQueries::IsOwnedBy(*gone, w.red));
    EXPECT_FALSE(HotkeyQueries::IsInWorldAndOwned(*gone, w.red)) << "owned, but out of the world";
    EXPECT_TRUE(HotkeyQueries::IsInWorldAndOwned(*own, w.red));

    for (SimEntity* e : {own, other, gone}) EXPECT_TRUE(HotkeyQueries::IsNotSelected(w.Selection(), *e));
    w.Select({own});
    EXPECT_FALSE(HotkeyQueries::IsNotSelected(w.Selection(), *own));

    // The owners to accept are passed as a list: red's entity passes with all participants and
    // fails when just blue is listed.
    std::vector<ParticipantObject*> all = w.World().Participants();
    std::vector<ParticipantObject*> blueOnly{w.blue};
    EXPECT_TRUE(HotkeyQueries::HasSelectableOwner(*own, all));
    EXPECT_TRUE(HotkeyQueries::HasSelectableOwner(*other, all));
    EXPECT_FALSE(HotkeyQueries::HasSelectableOwner(*own, blueOnly));
    // Set for one check and taken back, because the entity is used again in the selection below.
    other->SetDestroyed(true);
    EXPECT_FALSE(HotkeyQueries::HasSelectableOwner(*other, all)) << "dead";
    other->SetDestroyed(false);

    EXPECT_EQ(HotkeyQueries::SelectionClassOf(*own), "unit");
    w.Select({own, w.Unit(w.red, {400, 100}, "tank"), other});
    // The result is a set, so a class appears once however many selected entities have it.
    EXPECT_EQ(HotkeyQueries::SelectedClasses(w.Selection(), std::vector<ParticipantObject*>{w.red}),
              (HotkeyQueries::ClassSet{"tank", "unit"}));
}

// Disabled components are skipped and the first enabled one gives its first text: "alpha" and
// "beta" belong to the disabled part, so the answer is "gamma". Two failures are kept apart: an
// enabled component with an empty list is an index error, and no enabled component at all is an
// invalid operation.
TEST(HotkeyQueries, FirstListedTextOfTheFirstEnabledComponent) {
    ListedConfigs configs;
    ListedPart off(configs.off), on(configs.on);
    ASSERT_TRUE(off.IsDisabled());
    const std::vector<std::string> a{"alpha", "beta"}, b{"gamma"}, none;
    using L = HotkeyQueries::ListedComponent;
    EXPECT_EQ(HotkeyQueries::FirstListedText(std::vector<L>{{&off, &a}, {&on, &b}}), "gamma");
    EXPECT_TRUE(HotkeyQueries::AnyEnabled(std::vector<L>{{&off, &a}, {&on, &b}}));
    EXPECT_FALSE(HotkeyQueries::AnyEnabled(std::vector<L>{{&off, &a}}));
    EXPECT_THROW(HotkeyQueries::FirstListedText(std::vector<L>{{&on, &none}}), IndexOutOfRangeError);
    EXPECT_THROW(HotkeyQueries::FirstListedText(std::vector<L>{{&off, &a}}), InvalidOperationError);
}

// The candidates of the cycling tests: entities made from the "tank" descriptor, whoever owns
// them. The hotkey itself adds the conditions on owner and presence in the world.
CycleEntitiesHotkey::Kinds Tanks() {
    return {[](const SimEntity& e) { return e.DescriptorName() == "tank"; }};
}

TEST(CycleEntitiesHotkey, PressesWalkTheOwnCandidatesAndWrapAround) {
    HotkeyWorld w;
    SimEntity* a = w.Unit(w.red, {100, 100}, "tank");
    SimEntity* b = w.Unit(w.red, {300, 100}, "tank");
    SimEntity* c = w.Unit(w.red, {500, 100}, "tank");
    // Two tanks the walk must pass over: one belongs to the other participant, the next is the
    // player's own but out of the world.
    w.Unit(w.blue, {700, 100}, "tank");
    w.Unit(w.red, {200, 300}, "tank")->SetInWorld(false);
    SimEntity* plain = w.Unit(w.red, {400, 300});
    CycleEntitiesHotkey hotkey(*w.widget, w.World(), *w.renderer, w.Arguments(CycleEntitiesHotkey::ArgumentName),
                               &w.bindings, Tanks());

    EXPECT_FALSE(w.Press(*w.listener, KeyInputKind::Up)) << "a release runs nothing";
    EXPECT_TRUE(w.Selected().empty());
    // The selected entity is not a candidate, so there is no place to continue from and the walk
    // starts at the first.
    w.Select({plain});
    EXPECT_TRUE(w.Press(*w.listener));
    EXPECT_EQ(w.Selected(), std::vector<SimEntity*>{a}) << "no candidate selected: the first";
    w.Select({b});
    // From b the next is c; after the last candidate the walk returns to a and then reaches b
    // again.
    for (SimEntity* expected : {c, a, b}) {
        EXPECT_TRUE(w.Press(*w.listener));
        EXPECT_EQ(w.Selected(), std::vector<SimEntity*>{expected});
    }
    // The view follows the selection (as far as the map lets it).
    Viewport expected = w.renderer->Viewport();
    expected.CentreOn(b->CenterPosition());
    EXPECT_EQ(w.renderer->Viewport().Centre(), expected.Centre());
}

TEST(CycleEntitiesHotkey, NoCandidateAnswersTrueAndChangesNothing) {
    HotkeyWorld w;
    SimEntity* plain = w.Unit(w.red, {400, 300});
    w.Select({plain});
    CycleEntitiesHotkey hotkey(*w.widget, w.World(), *w.renderer, w.Arguments(CycleEntitiesHotkey::ArgumentName),
                               &w.bindings, Tanks());
    // The key counts as used even without a candidate, so true does not mean that the selection
    // changed.
    EXPECT_TRUE(w.Press(*w.listener));
    EXPECT_EQ(w.Selected(), std::vector<SimEntity*>{plain});
}

TEST(CycleOrderedEntitiesHotkey, FlaggedFirstThenByIdElseTheFallback) {
    HotkeyWorld w;
    std::set<const SimEntity*> flagged;
    // The four functions in order: which entities are candidates, which candidates come first,
    // which entities serve as fallback, and a condition on descriptors that accepts everything
    // here. The second captures the set by reference, so entities flagged after the hotkey was
    // made still count.
    CycleOrderedEntitiesHotkey::Kinds kinds{[](const SimEntity& e) { return e.DescriptorName() == "tank"; },
                                            [&flagged](const SimEntity& e) { return flagged.contains(&e); },
                                            [](const SimEntity& e) { return e.DescriptorName() == "unit"; },
                                            [](const EntityDescriptor&) { return true; }};
    CycleOrderedEntitiesHotkey hotkey(*w.widget, w.World(), *w.renderer,
                                      w.Arguments(CycleOrderedEntitiesHotkey::ArgumentName), &w.bindings, kinds);
    // Created first but owned by blue, so the fallback has to pass over it to reach red's unit.
    w.Unit(w.blue, {100, 300});
    SimEntity* fallback = w.Unit(w.red, {300, 300});
    EXPECT_TRUE(w.Press(*w.listener));
    EXPECT_EQ(w.Selected(), std::vector<SimEntity*>{fallback}) << "no candidate: the first own fallback";

    SimEntity* first = w.Unit(w.red, {100, 100}, "tank");
    SimEntity* second = w.Unit(w.red, {300, 100}, "tank");
    SimEntity* third = w.Unit(w.red, {500, 100}, "tank");
    // Flagging the last tank shows that the flag outranks the id: the walk gives the third, then
    // the first and second in order of creation.
    flagged.insert(third);
    std::vector<SimEntity*> order;
    // The fallback unit is still selected at the first press. It is no candidate, so the walk
    // begins at the top of the order.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(w.Press(*w.listener));
        order.push_back(w.Selected().at(0));
    }
    EXPECT_EQ(order, (std::vector<SimEntity*>{third, first, second}));
}

TEST(CycleCategorisedEntitiesHotkey, OrderedByTheFirstListedTextOfOwnPlacedCandidates) {
    // Declared first so that it is destroyed last: the parts made below are constructed with the
    // address of one of its configurations.
    ListedConfigs configs;
    HotkeyWorld w;
    std::map<const SimEntity*, std::vector<std::string>> texts;
    std::map<const SimEntity*, std::unique_ptr<ListedPart>> parts;
    // In order: which entities are candidates, which descriptors are excluded, and the listed
    // components of an entity. The last gives out pointers into the two maps; these stay valid
    // when entries are added, because std::map does not move its elements.
    CycleCategorisedEntitiesHotkey::Kinds kinds{[](const SimEntity&) { return true; },
                                                [](const EntityDescriptor& d) { return d.Name() == "unit"; },
                                                [&](const SimEntity& e) {
                                                    std::vector<HotkeyQueries::ListedComponent> listed;
                                                    // Uses find, so an entity without a part gets an
                                                    // empty list and no empty entry is added to the map.
                                                    if (auto part = parts.find(&e); part != parts.end())
                                                        listed.push_back({part->second.get(), &texts[&e]});
                                                    return listed;
                                                }};
    // Creates an entity together with its list of texts and one part, enabled or not. Both maps
    // must have their entries before a press, since the hotkey reads them through the third
    // function.
    auto add = [&](ParticipantObject* owner, int x, std::string descriptor, std::vector<std::string> list,
                   bool enabled = true) {
        SimEntity* e = w.Unit(owner, {x, 100}, std::move(descriptor));
        texts[e] = std::move(list);
        parts[e] = std::make_unique<ListedPart>(enabled ? configs.on : configs.off);
        return e;
    };
    // Created before "alpha" although it sorts after it, so the expected order can only come from
    // the texts. "zz" has no influence, being second in its list.
    SimEntity* zulu = add(w.red, 100, "tank", {"zulu"});
    SimEntity* alpha = add(w.red, 300, "tank", {"alpha", "zz"});
    // "beta" sorts between the two valid texts and "aaa" before both, so letting in one of these
    // three would change what the two presses select.
    add(w.blue, 500, "tank", {"beta"});      // not own
    add(w.red, 700, "unit", {"beta"});       // excluded kind
    add(w.red, 900, "tank", {"aaa"}, false); // nothing enabled
    CycleCategorisedEntitiesHotkey hotkey(*w.widget, w.World(), *w.renderer,
                                          w.Arguments(CycleCategorisedEntitiesHotkey::ArgumentName), &w.bindings,
                                          kinds);
    EXPECT_TRUE(w.Press(*w.listener));
    EXPECT_EQ(w.Selected(), std::vector<SimEntity*>{alpha});
    EXPECT_TRUE(w.Press(*w.listener));
    EXPECT_EQ(w.Selected(), std::vector<SimEntity*>{zulu});

    // The part stays enabled but its list is now empty, so there is no first text to sort by and
    // the press throws.
    texts[alpha].clear();
    EXPECT_THROW(w.Press(*w.listener), IndexOutOfRangeError);
}

TEST(CycleCategorisedEntitiesHotkey, TheLogicArgumentReplacesTheSound) {
    HotkeyWorld w;
    const WidgetLogicSettings* arguments = w.Arguments(CycleCategorisedEntitiesHotkey::ArgumentName);
    // Without the sound argument the sound is an empty string.
    CycleCategorisedEntitiesHotkey plain(*w.widget, w.World(), *w.renderer, arguments, &w.bindings);
    EXPECT_EQ(plain.Sound(), "");
    w.arguments.Add(std::string(HotkeyIds::SelectionSoundKey), TextNode(SharedText(std::string("Beep"))));
    // A second hotkey is made once the argument has been added, so that its construction sees the
    // sound's name.
    CycleCategorisedEntitiesHotkey named(*w.widget, w.World(), *w.renderer, &w.arguments, &w.bindings);
    EXPECT_EQ(named.Sound(), "Beep");
}

TEST(CycleDisplayModeHotkey, StepsThroughTheThreeModes) {
    // Starts from fresh settings, whatever ran earlier in the process; the reset at the end leaves
    // none of this test's changes behind.
    ResetSettingsForTesting();
    InitializeSettings(LaunchArguments());
    HotkeyWorld w;
    CycleDisplayModeHotkey hotkey(*w.widget, w.World(), *w.renderer, w.Arguments(CycleDisplayModeHotkey::ArgumentName),
                                  &w.bindings);
    // The modes go 0, 1, 2 and back to 0, and a value outside that range also leads to 0. Simply
    // adding one and taking the remainder by 3 would not do: 7 would give 2.
    for (auto [from, to] : {std::pair{0, 1}, {1, 2}, {2, 0}, {7, 0}, {-1, 0}}) {
        CurrentSettings().Game.StatusBarMode = from;
        EXPECT_TRUE(w.Press(*w.listener));
        EXPECT_EQ(CurrentSettings().Game.StatusBarMode, to) << from;
    }
    ResetSettingsForTesting();
}

TEST(TogglePauseHotkey, APlayerWhoseGameEndedMayNotPause) {
    // Each outcome gets a world of its own, so a pause issued in one round cannot affect the next.
    for (auto [outcome, answer] : {std::pair{0, true}, {1, true}, {2, false}}) {
        HotkeyWorld w;
        TogglePauseHotkey hotkey(*w.widget, w.World(), *w.renderer, w.Arguments(TogglePauseHotkey::ArgumentName),
                                 &w.bindings);
        w.red->SetOutcome(outcome);
        // Commands are counted from here because only the press matters, not what was issued while
        // the world was set up.
        const std::size_t before = w.manager.Issued.size();
        EXPECT_EQ(w.Press(*w.listener), answer) << outcome;
        EXPECT_EQ(w.manager.Issued.size() > before, answer) << "the pause goes out as a command";
    }
}

// The selection keys' feedback lines, translated.
struct Feedback {
    Feedback() {
        const std::vector<std::string> manifest = {"hotkeys.ftl"};
        Localization::Shared().Initialize("en", manifest, files);
        NotificationLog::Reset();
    }
    ~Feedback() { NotificationLog::Reset(); }
    // Gives an empty string while nothing has been logged, so a missing message fails the
    // comparison instead of reading past an empty list.
    static std::string Last() {
        return NotificationLog::Messages().empty() ? std::string() : NotificationLog::Messages().back().Text();
    }
    ::Veltor::Testing::MemoryFileSystem files{{"hotkeys.ftl", "selected-units-across-screen = { $units } on screen\n"
                                                              "selected-units-across-map = { $units } on the map\n"
                                                              "nothing-selected = Nothing selected\n"}};
};

TEST(SelectAllHotkey, SelectsTheScreenOrElseTheMapAndNothingAfterTheGameEnded) {
    HotkeyWorld w;
    SimEntity* a = w.Unit(w.red, {100, 100});
    SimEntity* b = w.Unit(w.red, {300, 100});
    // Placed outside the first view, so that selecting the screen and selecting the map give
    // different results.
    SimEntity* far = w.Unit(w.red, {3000, 1500});
    w.Unit(w.blue, {500, 100});
    Feedback feedback;
    SelectAllHotkey hotkey(*w.widget, w.World(), *w.renderer, w.Arguments(SelectAllHotkey::ArgumentName), &w.bindings);
    EXPECT_TRUE(w.Press(*w.listener));
    EXPECT_EQ(w.Selected(), (std::vector<SimEntity*>{a, b})) << "the own entities on the screen";
    EXPECT_EQ(Feedback::Last(), "2 on screen");
    // The same key widens its reach: the two entities on the screen are already selected, so this
    // press takes in the whole map and reports 3 instead of 2.
    EXPECT_TRUE(w.Press(*w.listener));
    EXPECT_EQ(w.Selected(), (std::vector<SimEntity*>{a, b, far})) << "nothing more on the screen: the whole map";
    EXPECT_EQ(Feedback::Last(), "3 on the map");
    // Emptied first, so that an empty selection after the refused press proves that nothing was
    // selected.
    w.Select({});
    w.World().EndGame();
    EXPECT_FALSE(w.Press(*w.listener));
    EXPECT_TRUE(w.Selected().empty());
}

TEST(SelectSameTypeHotkey, AddsTheSelectedClassesAndRefusesWithoutASelection) {
    HotkeyWorld w;
    SimEntity* tank = w.Unit(w.red, {100, 100}, "tank");
    SimEntity* otherTank = w.Unit(w.red, {300, 100}, "tank");
    // Same owner but another class, and below it the same class with another owner: neither may
    // join the selection.
    w.Unit(w.red, {500, 100});
    w.Unit(w.blue, {700, 100}, "tank");
    Feedback feedback;
    SelectSameTypeHotkey hotkey(*w.widget, w.World(), *w.renderer, w.Arguments(SelectSameTypeHotkey::ArgumentName),
                                &w.bindings);
    // The press is refused, yet it still logs a line telling the player why.
    EXPECT_FALSE(w.Press(*w.listener)) << "nothing selected";
    EXPECT_EQ(Feedback::Last(), "Nothing selected");
    w.Select({tank});
    EXPECT_TRUE(w.Press(*w.listener));
    EXPECT_EQ(w.Selected(), (std::vector<SimEntity*>{tank, otherTank}));
    w.World().EndGame();
    EXPECT_FALSE(w.Press(*w.listener));
}

// A component whose answers the test sets through its fields. Its type description lists the
// interface, so it can be recognised as a source of recorded positions by its type.
class FakeRecorder final : public Object, public RecordedPositionSource {
public:
    bool HasRecordedPosition() const override { return has; }
    Int3Position RecordedPosition() const override { return position; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakeRecorder>("HotkeyFakeRecorder").Interface<RecordedPositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool has = false;
    Int3Position position;
};

TEST(JumpToRecordedPositionHotkey, CentresOnTheRecordedPlaceOnlyWhenThereIsOne) {
    HotkeyWorld w({::Veltor::Testing::Makes<FakeRecorder>()});
    // The component was created with the world's own entity by the factory passed above; the
    // reference lets the test change its answers between presses.
    FakeRecorder& recorder = w.World().WorldEntity()->Get<FakeRecorder>();
    JumpToRecordedPositionHotkey hotkey(*w.widget, w.World(), *w.renderer,
                                        w.Arguments(JumpToRecordedPositionHotkey::ArgumentName), &w.bindings);
    const Int2Pair before = w.renderer->Viewport().Centre();
    // A place is set while "has" is still false, so the first press shows that the flag decides
    // and not the position.
    recorder.position = w.renderer->WorldPosition({900, 600});
    EXPECT_TRUE(w.Press(*w.listener));
    EXPECT_EQ(w.renderer->Viewport().Centre(), before) << "nothing recorded yet";
    recorder.has = true;
    EXPECT_TRUE(w.Press(*w.listener));
    // The position came from a screen pixel and is turned back into one here, so the expected
    // centre does not depend on the projection's details.
    EXPECT_EQ(w.renderer->Viewport().Centre(), w.renderer->ScreenPixelPosition(recorder.position));
}

TEST(RemoveFromGroupHotkey, TakesOnlyTheLocalParticipantsSelectedEntitiesOutOfTheirGroups) {
    const auto groupsConfig = std::make_shared<ControlGroupsConfig>();
    // The lambda holds its own shared pointer to the configuration, which keeps it alive as long
    // as the factory that uses it.
    HotkeyWorld w({[groupsConfig](EntityInitContext& context) { return groupsConfig->Create(context); }});
    ControlGroups& groups = w.World().WorldEntity()->Get<ControlGroups>();
    SimEntity* own = w.Unit(w.red, {100, 100});
    SimEntity* unselected = w.Unit(w.red, {300, 100});
    SimEntity* enemy = w.Unit(w.blue, {500, 100});
    // All three start in the same group, so ownership and selection are all that tells them apart
    // when the key is pressed.
    for (SimEntity* e : {own, unselected, enemy}) groups.AddToGroup(*e, 2);
    RemoveFromGroupHotkey hotkey(*w.widget, w.World(), *w.renderer, w.Arguments(RemoveFromGroupHotkey::ArgumentName),
                                 &w.bindings);
    // Selecting an entity of the other participant too shows that being selected is not enough to
    // be taken out of a group.
    w.Select({own, enemy});
    EXPECT_FALSE(w.Press(*w.listener)) << "the group keys have a listener of their own";
    EXPECT_TRUE(w.Press(*w.groupListener));
    EXPECT_EQ(groups.GroupOf(*own), std::nullopt);
    EXPECT_EQ(groups.GroupOf(*unselected), 2) << "not selected";
    EXPECT_EQ(groups.GroupOf(*enemy), 2) << "not the local participant's";
    EXPECT_EQ(w.Selected(), (std::vector<SimEntity*>{own, enemy})) << "the selection stays";
}

TEST(CenterOnSelectionHotkey, TheViewFollowsTheSelection) {
    HotkeyWorld w;
    SimEntity* far = w.Unit(w.red, {3000, 1500});
    CenterOnSelectionHotkey hotkey(*w.widget, w.World(), *w.renderer,
                                   w.Arguments(CenterOnSelectionHotkey::ArgumentName), &w.bindings);
    const Int2Pair before = w.renderer->Viewport().Centre();
    // True is the answer even with nothing selected: the key is used and the view stays put.
    EXPECT_TRUE(w.Press(*w.listener));
    EXPECT_EQ(w.renderer->Viewport().Centre(), before) << "nothing selected";
    w.Select({far});
    EXPECT_TRUE(w.Press(*w.listener));
    // Compared with the entity's exact pixel position, so the entity must stand where the view can
    // centre on it without being held back by the map's edge.
    EXPECT_EQ(w.renderer->Viewport().Centre(), w.renderer->ScreenPixelPosition(far->CenterPosition()));
}

TEST(ToggleRelationDisplayHotkey, FlipsTheSettingAndRecoloursTheParticipants) {
    ResetSettingsForTesting();
    InitializeSettings(LaunchArguments());
    // The renderer gets an empty palette bank here, which the other tests do not pass.
    HotkeyWorld w({}, {}, std::make_unique<Testing::EmptyPaletteBank>());
    ToggleRelationDisplayHotkey hotkey(*w.widget, w.World(), *w.renderer,
                                       w.Arguments(ToggleRelationDisplayHotkey::ArgumentName), &w.bindings);
    // The default colours are the reference, so the test does not repeat their values. Seen by
    // red, the local participant, red itself takes the colour for self and blue the one for an
    // enemy.
    const RelationshipColours relation;
    EXPECT_TRUE(w.Press(*w.listener));
    EXPECT_TRUE(CurrentSettings().Game.UseRelationshipColours);
    EXPECT_EQ(w.red->CurrentColour(), relation.Self);
    EXPECT_EQ(w.blue->CurrentColour(), relation.Enemy);
    // The same key turns the setting off again, and the participants' colours must follow at once
    // and not just the setting.
    EXPECT_TRUE(w.Press(*w.listener));
    EXPECT_FALSE(CurrentSettings().Game.UseRelationshipColours);
    EXPECT_EQ(w.red->CurrentColour(), w.red->Colour()) << "each its own colour again";
    EXPECT_EQ(w.blue->CurrentColour(), w.blue->Colour());
    ResetSettingsForTesting();
}

} // namespace HotkeyMembersTests
} // namespace Veltor::Common
