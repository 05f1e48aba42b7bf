/*
 * Checks the command bar through its buttons: which of them are disabled, shown or highlighted for
 * a selection, and which commands or input modes a click or shortcut brings. A scene joins a
 * pointer world, a panel with the buttons and key handler, and the bar over both; issued commands
 * collect in the world's manager, where the tests read them back. The bar caches the own part of
 * the selection and refreshes it when a button is asked or used, so some tests ask the buttons
 * once before looking further. Held modifier keys are shared state, which scenes reset when they
 * end.
 */
#include "Veltor.Mods.Common/UI/InGame/CommandBarLogic.h"

#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/UI/InputModes/AttackMoveInputMode.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/InputModes/TargetedCommandInputMode.h"
#include "Veltor.Mods.Common/World/ForcedModifierInputMode.h"

#include "Veltor.Game/Support/Errors.h"

#include "CommandBarWorld.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CommandBarLogicTests {

using namespace CommandBarTesting;
using Bar = CommandBarLogic;

// ButtonIds is indexed by Bar::Slot, so the copy keeps the slots' order.
std::vector<std::string_view> AllIds() {
    std::vector<std::string_view> ids(Bar::ButtonIds.begin(), Bar::ButtonIds.end());
    return ids;
}

// The bar over a panel with every button and the key handler child.
struct BarScene {
    // The key handler child joins the panel before the bar is built over it. Without flashOnClick
    // the argument is left out altogether, which tests the bar's default and not an explicit
    // "false".
    explicit BarScene(std::optional<std::string> flashOnClick = std::nullopt) : w({}, BarKinds()), panel(AllIds()) {
        keys = std::make_shared<KeyHandlerListControl>();
        keys->Id = std::string(Bar::KeyHandlerId);
        panel.panel->AddChild(keys);
        WidgetLogicSettings arguments;
        if (flashOnClick) arguments.Set(std::string(Bar::FlashOnClickKey), TextNode(SharedText(*flashOnClick)));
        bar = std::make_unique<Bar>(*panel.panel, w.World(), &arguments);
    }
    // The current modifiers are not part of the scene, so a key left held would reach the next
    // test.
    ~BarScene() { SetCurrentModifiers(ModifierKeys::None); }

    // Dereferences without a check, which holds because this panel has a button for each slot. The
    // bar returns null for one that the panel lacks.
    ClickableControl& Button(Bar::Slot slot) const { return *bar->Button(slot); }
    bool Disabled(Bar::Slot slot) const { return Button(slot).IsDisabledNow(); }
    bool Highlighted(Bar::Slot slot) const { return Button(slot).EmphasisCheck(); }
    // Calls the button's callback without asking whether it is disabled. A test can thus click a
    // disabled button and see whether the bar itself holds the command back.
    void Click(Bar::Slot slot) const { Button(slot).Activated(); }
    void Shortcut(Bar::Slot slot) const { Button(slot).ShortcutPressed(KeyboardInput{}); }
    // Lists the states in slot order. Asking also makes the bar refresh its cached selection, and
    // several tests call this for that effect and ignore the result.
    std::vector<bool> DisabledSlots() const {
        std::vector<bool> disabled;
        for (int32_t slot = 0; slot < Bar::SlotCount; ++slot)
            disabled.push_back(Disabled(static_cast<Bar::Slot>(slot)));
        return disabled;
    }
    SimEntity* Own(std::string kind, int32_t x = 300) { return w.Unit(w.red, {x, 200}, std::move(kind)); }
    // One line for each command in the order of issue, such as "Stop 7" or "Stop 7 queued" for an
    // entity with ID 7. A command without a subject shows 0.
    std::vector<std::string> Issued() const {
        std::vector<std::string> issued;
        for (const CommandRecord& c : w.manager.Issued)
            issued.push_back(
                fmt::format("{} {}{}", c.Name(), c.Subject() ? c.Subject()->ID() : 0, c.Queued() ? " queued" : ""));
        return issued;
    }
    std::string Id(const SimEntity* e) const { return std::to_string(e->ID()); }

    Veltor::Testing::PointerWorld w;
    BarPanel panel;
    std::shared_ptr<KeyHandlerListControl> keys;
    // Declared last, so the bar is destroyed before the world and panel it was built over.
    std::unique_ptr<Bar> bar;
};

TEST(CommandBarLogic, AnEmptyOrForeignSelectionDisablesEveryButton) {
    BarScene scene;
    const std::vector<bool> all(Bar::SlotCount, true);
    EXPECT_EQ(scene.DisabledSlots(), all) << "nothing selected";
    SimEntity* foreign = scene.w.Unit(scene.w.blue, {300, 200}, "fighter");
    SimEntity* foreignDeployer = scene.w.Unit(scene.w.blue, {340, 200}, "deployer");
    // The blue deployer would enable the deploy button if it were an own entity, so the test
    // covers more than the plain fighter's buttons.
    scene.w.Select({foreign, foreignDeployer});
    EXPECT_EQ(scene.DisabledSlots(), all) << "only other participants' entities";
    EXPECT_TRUE(scene.bar->OwnedSelection().empty());
    for (int32_t slot = 0; slot < Bar::SlotCount; ++slot)
        EXPECT_FALSE(scene.Highlighted(static_cast<Bar::Slot>(slot))) << slot;
}

// Each case lists the enabled slots alone; the slots it leaves out are expected to be disabled. A
// slot enabled by mistake therefore fails the case as well.
TEST(CommandBarLogic, EachButtonFollowsTheKindsOfTheOwnSelection) {
    using S = Bar::Slot;
    struct Case {
        std::vector<std::string> kinds;
        std::vector<S> enabled;
    };
    const S stop = S::StopSlot, queue = S::QueueModeSlot;
    const std::vector<Case> cases = {
        {{"fighter"}, {S::AttackMoveSlot, stop, queue}},
        {{"turret"}, {stop, queue}}, // attack-move needs a mover too
        {{"guard"}, {S::TargetCommandSlot, stop, queue}},
        {{"transformer"}, {S::ForceAltSlot, stop, queue}},
        {{"gunner"}, {S::ForceCtrlSlot, stop, queue}},
        {{"walker"}, {S::MoverCommandSlot, stop, queue}},
        {{"deployer"}, {S::DeploySlot, stop, queue}},
        {{"restricted"}, {}},
        {{"restricted", "turret"}, {stop, queue}}, // off only when every entity forbids it
        {{"fighter", "guard", "walker"}, {S::AttackMoveSlot, S::TargetCommandSlot, S::MoverCommandSlot, stop, queue}},
    };
    for (const Case& c : cases) {
        BarScene scene;
        std::vector<SimEntity*> selected;
        int32_t x = 100;
        // Moves x on before use, so the entities stand at 160, 220, 280 and so on, and do not
        // share a place.
        for (const std::string& kind : c.kinds) selected.push_back(scene.Own(kind, x += 60));
        scene.w.Select(selected);
        // Starts with every slot disabled and clears the listed ones. For "turret" that leaves
        // true everywhere but at stop and queue.
        std::vector<bool> expected(Bar::SlotCount, true);
        for (S slot : c.enabled) expected[slot] = false;
        EXPECT_EQ(scene.DisabledSlots(), expected) << fmt::format("{}", fmt::join(c.kinds, ", "));
    }

    // Restrictions count flag by flag.
    BarScene scene;
    SimEntity* restricted = scene.Own("restricted");
    // Lifts the ban on queueing alone. Stop stays forbidden, so the two buttons must be decided by
    // separate flags.
    restricted->Get<FakeRestriction>().noQueue = false;
    scene.w.Select({restricted});
    EXPECT_TRUE(scene.Disabled(stop));
    EXPECT_FALSE(scene.Disabled(queue));
}

// The shared rules have no component that takes the entity-target command
// or deploys: those two buttons show only while a selected kind offers them.
TEST(CommandBarLogic, TheEntityTargetAndDeployButtonsShowOnlyWhileTheSelectionOffersThem) {
    struct Case {
        std::vector<std::string> kinds;
        bool target, deploy;
    };
    const std::vector<Case> cases = {
        {{}, false, false},       {{"fighter", "walker"}, false, false}, // what the sample content's vehicles carry
        {{"guard"}, true, false}, {{"deployer"}, false, true},           {{"fighter", "guard", "unpacker"}, true, true},
    };
    // Asks about visibility, which is apart from the disabled state: these two buttons vanish,
    // while the others merely turn grey or not.
    for (const Case& c : cases) {
        BarScene scene;
        std::vector<SimEntity*> selected;
        int32_t x = 100;
        for (const std::string& kind : c.kinds) selected.push_back(scene.Own(kind, x += 60));
        scene.w.Select(selected);
        const std::string label = fmt::format("{}", fmt::join(c.kinds, ", "));
        EXPECT_EQ(scene.Button(Bar::TargetCommandSlot).IsVisible(), c.target) << label;
        EXPECT_EQ(scene.Button(Bar::DeploySlot).IsVisible(), c.deploy) << label;
    }
    BarScene scene;
    scene.w.Select({scene.Own("guard")});
    // The guard offers the command, so the selection alone would show the button. Both conditions
    // have to hold, and the layout's own Visible can still hide it.
    scene.Button(Bar::TargetCommandSlot).Visible = false;
    EXPECT_FALSE(scene.Button(Bar::TargetCommandSlot).IsVisible()) << "a button the layout hides stays hidden";
}

TEST(CommandBarLogic, OnlyLiveOwnEntitiesInTheWorldCount) {
    BarScene scene;
    SimEntity* fighter = scene.Own("fighter");
    SimEntity* foreign = scene.w.Unit(scene.w.blue, {400, 200}, "fighter");
    scene.w.Select({foreign, fighter});
    // The cache is filled on demand. Selecting alone does not touch it, and the question to the
    // button on the next line does.
    EXPECT_EQ(scene.bar->OwnedSelection().size(), 0u) << "nothing asked yet";
    EXPECT_FALSE(scene.Disabled(Bar::AttackMoveSlot));
    EXPECT_EQ(scene.bar->OwnedSelection(), std::vector<SimEntity*>{fighter});
    EXPECT_TRUE(scene.bar->IsOwnedLiveEntity(*fighter));
    EXPECT_FALSE(scene.bar->IsOwnedLiveEntity(*foreign));
    fighter->Get<FakeHealth>().dead = true;
    EXPECT_FALSE(scene.bar->IsOwnedLiveEntity(*fighter)) << "dead";
    // Dying leaves the selection as it was: the cache still holds it, yet
    // a dead entity gets no command.
    SimEntity* deployer = scene.Own("deployer", 500);
    scene.w.Select({fighter, deployer});
    scene.DisabledSlots();
    deployer->Get<FakeHealth>().dead = false;
    fighter->Get<FakeHealth>().dead = true;
    scene.Click(Bar::StopSlot);
    EXPECT_EQ(scene.Issued(), std::vector<std::string>{"Stop " + scene.Id(deployer)});
    // The fighter is made alive again first, so that leaving the world is the one thing left that
    // can make the check fail.
    fighter->Get<FakeHealth>().dead = false;
    UnsyncedRegion::Run(false, &scene.w.World(), [&] { scene.w.World().RemoveEntity(*fighter); });
    EXPECT_FALSE(scene.bar->IsOwnedLiveEntity(*fighter)) << "out of the world";
}

TEST(CommandBarLogic, AnUnchangedSelectionRebuildsNothing) {
    BarScene scene;
    SimEntity* fighter = scene.Own("fighter");
    scene.w.Select({fighter});
    // Each round asks every slot, yet all of them share the one rebuild made by the first
    // question.
    for (int i = 0; i < 3; ++i) scene.DisabledSlots();
    EXPECT_EQ(scene.bar->Rebuilds(), 1);
    const int32_t stamp = scene.bar->SelectionStamp();
    scene.Click(Bar::StopSlot); // issuing refreshes too
    EXPECT_EQ(scene.bar->Rebuilds(), 1);
    // Selects the very same entity again. The bar goes by the change of the selection and not by
    // its content, so this counts as new: a second rebuild and another stamp.
    scene.w.Select({fighter});
    scene.DisabledSlots();
    EXPECT_EQ(scene.bar->Rebuilds(), 2);
    EXPECT_NE(scene.bar->SelectionStamp(), stamp);
}

// Needs both a fighter and a guard, as attack-move is enabled by the one and the entity-target
// command by the other.
TEST(CommandBarLogic, TheModeButtonsToggleByClickAndOnlyActivateByShortcut) {
    for (const Bar::Slot slot : {Bar::AttackMoveSlot, Bar::TargetCommandSlot}) {
        BarScene scene;
        SimEntity* fighter = scene.Own("fighter");
        SimEntity* guard = scene.Own("guard", 400);
        scene.w.Select({fighter, guard});
        scene.DisabledSlots();
        // Reads the world's current input mode anew at each call and checks it for the type that
        // belongs to the slot.
        const auto active = [&] {
            Object* mode = scene.w.World().InputMode();
            return slot == Bar::AttackMoveSlot ? TypeCast<AttackMoveInputMode>(mode) != nullptr
                                               : TypeCast<TargetedCommandInputMode>(mode) != nullptr;
        };
        scene.Click(slot);
        EXPECT_TRUE(active()) << slot;
        EXPECT_TRUE(scene.Highlighted(slot));
        scene.Click(slot);
        EXPECT_FALSE(active()) << slot << ": the second click cancels";
        // Cancelling does not leave the world without a mode: the ordinary selection mode is back.
        EXPECT_NE(TypeCast<SelectionCommandInputMode>(scene.w.World().InputMode()), nullptr);
        scene.Shortcut(slot);
        EXPECT_TRUE(active());
        scene.Shortcut(slot);
        EXPECT_TRUE(active()) << slot << ": the shortcut never cancels";
    }

    // The modes get the own selection and the command button.
    BarScene scene;
    // Set before the clicks that install the modes, both of which are then expected to use button
    // 1.
    scene.w.settings.SwapMouseButtons = true;
    SimEntity* fighter = scene.Own("fighter");
    SimEntity* guard = scene.Own("guard", 400);
    scene.w.Select({fighter, guard});
    scene.DisabledSlots();
    scene.Click(Bar::AttackMoveSlot);
    auto* attack = TypeCast<AttackMoveInputMode>(scene.w.World().InputMode());
    ASSERT_NE(attack, nullptr);
    // Attack-move takes just the entities fit for it, here the fighter. The entity-target mode
    // further down gets the whole own selection, two entities, and leaves the choice for later.
    ASSERT_EQ(attack->Subjects().size(), 1u);
    EXPECT_EQ(attack->Subjects()[0].Entity.get(), fighter);
    EXPECT_EQ(attack->ExpectedButton(), 1);
    scene.Click(Bar::TargetCommandSlot);
    auto* targeted = TypeCast<TargetedCommandInputMode>(scene.w.World().InputMode());
    ASSERT_NE(targeted, nullptr);
    EXPECT_EQ(targeted->SubjectEntities().size(), 2u);
    EXPECT_EQ(targeted->IssuingButton(), 1);
    EXPECT_EQ(targeted->CommandName(), EntityTargetCommandConfig::CommandName);
    // The world has one input mode at a time, so installing the second mode ended attack-move and
    // put out its button.
    EXPECT_FALSE(scene.Highlighted(Bar::AttackMoveSlot));
}

// Forced Alt and Ctrl are one-shot modes, while queue mode stays on until it is clicked again. In
// the three cases the second click removes the mode.
TEST(CommandBarLogic, TheForcedModifierButtonsInstallTheirModes) {
    struct Case {
        Bar::Slot slot;
        const char* kind;
        ModifierKeys forced;
        bool oneShot;
    };
    const std::vector<Case> cases = {
        {Bar::ForceAltSlot, "transformer", ModifierKeys::Alt, true},
        {Bar::ForceCtrlSlot, "gunner", ModifierKeys::Ctrl, true},
        {Bar::QueueModeSlot, "walker", ModifierKeys::Shift, false},
    };
    for (const Case& c : cases) {
        BarScene scene;
        scene.w.Select({scene.Own(c.kind)});
        ASSERT_FALSE(scene.Disabled(c.slot)) << c.kind;
        EXPECT_FALSE(scene.Highlighted(c.slot));
        scene.Click(c.slot);
        auto* mode = TypeCast<ForcedModifierInputMode>(scene.w.World().InputMode());
        ASSERT_NE(mode, nullptr) << c.kind;
        EXPECT_EQ(mode->ForcedModifiers(), c.forced);
        EXPECT_EQ(mode->OneShot(), c.oneShot);
        EXPECT_TRUE(scene.Highlighted(c.slot));
        scene.Click(c.slot);
        EXPECT_EQ(TypeCast<ForcedModifierInputMode>(scene.w.World().InputMode()), nullptr) << c.kind;
        EXPECT_FALSE(scene.Highlighted(c.slot));
        {
            // The keys count as held within these braces. No mode is installed at this point, so
            // the highlight comes from the held key alone.
            HeldKeys held(c.forced);
            EXPECT_TRUE(scene.Highlighted(c.slot)) << c.kind << ": a held key shows in the default mode";
        }
    }

    // Held Ctrl does not light forced Ctrl while attack-move is active.
    BarScene scene;
    scene.w.Select({scene.Own("gunner"), scene.Own("fighter", 400)});
    scene.DisabledSlots();
    scene.Click(Bar::AttackMoveSlot);
    HeldKeys held(ModifierKeys::Ctrl);
    // The modifier itself still counts as forced here. What keeps the button dark is the active
    // attack-move mode, so the highlight has to look at more than the modifier.
    EXPECT_TRUE(scene.bar->IsModifierForced(ModifierKeys::Ctrl));
    EXPECT_FALSE(scene.Highlighted(Bar::ForceCtrlSlot));
}

// The blue walker stands between the two own entities in the selection. It must be skipped without
// upsetting the order of b and a.
TEST(CommandBarLogic, StopAndTheMoverCommandGoToEveryOwnEntityInSelectionOrder) {
    BarScene scene;
    SimEntity* a = scene.Own("walker");
    SimEntity* b = scene.Own("fighter", 400);
    SimEntity* foreign = scene.w.Unit(scene.w.blue, {500, 200}, "walker");
    scene.w.Select({b, foreign, a});
    scene.Click(Bar::StopSlot);
    EXPECT_EQ(scene.Issued(), (std::vector<std::string>{"Stop " + scene.Id(b), "Stop " + scene.Id(a)}));
    EXPECT_FALSE(scene.Highlighted(Bar::StopSlot)) << "no flash on a click by default";
    {
        HeldKeys held(ModifierKeys::Shift);
        scene.Click(Bar::StopSlot);
        scene.Click(Bar::MoverCommandSlot);
    }
    const std::string scatter(CommandNames::MoveAside);
    EXPECT_EQ(scene.Issued(),
              (std::vector<std::string>{"Stop " + scene.Id(b), "Stop " + scene.Id(a), "Stop " + scene.Id(b),
                                        "Stop " + scene.Id(a), scatter + " " + scene.Id(b) + " queued",
                                        scatter + " " + scene.Id(a) + " queued"}))
        << "stop is never queued; the mover command is with Shift";

    scene.Shortcut(Bar::StopSlot);
    // Three clicks to two entities gave six commands, and the shortcut adds two more stops.
    EXPECT_EQ(scene.w.manager.Issued.size(), 8u) << "the shortcut clicks";
    // The shortcut sets a flash of two ticks. The button is lit before the first and the second
    // tick, and dark after both.
    for (int tick = 0; tick < 2; ++tick) {
        EXPECT_TRUE(scene.Highlighted(Bar::StopSlot)) << tick;
        scene.bar->Tick();
    }
    EXPECT_FALSE(scene.Highlighted(Bar::StopSlot));
}

// Nothing is selected in these scenes, so the flash starts from the click itself and does not
// depend on a command being issued. The argument is read as a truth value: "True" and "false" are
// accepted, and another word makes the constructor throw.
TEST(CommandBarLogic, FlashOnClickIsALogicArgument) {
    BarScene flashing("True");
    EXPECT_TRUE(flashing.bar->FlashOnClick());
    flashing.Click(Bar::StopSlot);
    flashing.Click(Bar::MoverCommandSlot);
    flashing.Click(Bar::DeploySlot);
    EXPECT_EQ(flashing.bar->StopFlash(), 2);
    EXPECT_EQ(flashing.bar->MoverCommandFlash(), 2);
    EXPECT_EQ(flashing.bar->DeployFlash(), 2);
    EXPECT_FALSE(BarScene("false").bar->FlashOnClick());
    EXPECT_THROW(BarScene("sometimes"), FormatError);
}

// Entities of one kind form a group, and the members whose state equals the group's combined state
// get the command. With states 0 and 2 the combined state is 0, so the first entity alone deploys.
// With 1 and 2 there is no combined state and neither does.
TEST(CommandBarLogic, DeployGroupsAgreeOnTheirState) {
    struct Case {
        int32_t first, second;
        bool firstGets, secondGets;
    };
    const std::vector<Case> cases = {
        {0, 2, true, false},  {2, 0, false, true}, {2, 2, true, true},
        {1, 2, false, false}, {0, 0, true, true},  {1, 1, false, false},
    };
    for (const Case& c : cases) {
        BarScene scene;
        SimEntity* first = scene.Own("deployer");
        SimEntity* second = scene.Own("deployer", 400);
        SimEntity* other = scene.Own("deployer2", 500); // another kind: a group of its own
        SimEntity* unpacker = scene.Own("unpacker", 600);
        first->Get<FakeDeployer>().state = c.first;
        second->Get<FakeDeployer>().state = c.second;
        // State 1 gives the other kind no command in any case. It also proves the split: if it
        // were counted with the first two, the case 2 and 2 would have no combined state, and they
        // would get nothing.
        other->Get<FakeDeployer>().state = 1;
        scene.w.Select({first, second, other, unpacker});
        scene.Click(Bar::DeploySlot);
        std::vector<std::string> expected;
        if (c.firstGets) expected.push_back("Deploy " + scene.Id(first));
        if (c.secondGets) expected.push_back("Deploy " + scene.Id(second));
        expected.push_back("Unpack " + scene.Id(unpacker)); // no state: always
        EXPECT_EQ(scene.Issued(), expected) << c.first << " " << c.second;
    }
}

// Two entities fail in different ways: a can deploy but not as a queued command, b cannot deploy
// at all. The button follows whether at least one can deploy with the keys held now.
TEST(CommandBarLogic, DeployIsOffWhenNoneCanDeployNowAndGivesWhatTheComponentsBuild) {
    BarScene scene;
    SimEntity* a = scene.Own("deployer");
    SimEntity* b = scene.Own("deployer", 400);
    a->Get<FakeDeployer>().queueable = false;
    b->Get<FakeDeployer>().canDeploy = false;
    scene.w.Select({a, b});
    EXPECT_FALSE(scene.Disabled(Bar::DeploySlot));
    {
        HeldKeys held(ModifierKeys::Shift);
        EXPECT_TRUE(scene.Disabled(Bar::DeploySlot)) << "a can deploy, but not queued";
        // The click goes past the disabled state, so the bar has to make the same check again when
        // it issues.
        scene.Click(Bar::DeploySlot);
        EXPECT_TRUE(scene.Issued().empty());
    }
    // Shift is released by now, so a counts as able to deploy and the bar gets as far as asking it
    // for a command. The component returns none, and nothing may be sent in its place.
    a->Get<FakeDeployer>().buildsNothing = true;
    scene.Click(Bar::DeploySlot);
    EXPECT_TRUE(scene.Issued().empty()) << "no command built: none sent";
    a->Get<FakeDeployer>().buildsNothing = false;
    scene.Shortcut(Bar::DeploySlot);
    EXPECT_EQ(scene.Issued(), std::vector<std::string>{"Deploy " + scene.Id(a)});
    EXPECT_TRUE(scene.Highlighted(Bar::DeploySlot));
}

// With Shift, the mover command fires on the press alone, while attack-move and the entity-target
// command fire on press and release. Extra Ctrl blocks the mover command but not attack-move.
TEST(CommandBarLogic, ShiftShortcutsFireThroughTheKeyHandler) {
    struct Case {
        Bar::Slot slot;
        ModifierKeys modifiers;
        KeyInputKind kind;
        bool fires;
    };
    const ModifierKeys shift = ModifierKeys::Shift;
    const KeyInputKind down = KeyInputKind::Down, up = KeyInputKind::Up;
    const std::vector<Case> cases = {
        {Bar::MoverCommandSlot, shift, down, true},
        {Bar::MoverCommandSlot, shift, up, false},
        {Bar::DeploySlot, shift, up, false},
        {Bar::AttackMoveSlot, shift, down, true},
        {Bar::AttackMoveSlot, shift, up, true},
        {Bar::TargetCommandSlot, shift, up, true},
        {Bar::TargetCommandSlot, ModifierKeys::None, down, false}, // the button's own business
        {Bar::AttackMoveSlot, ModifierKeys::Ctrl, down, true},     // Ctrl is ignored for attack-move
        {Bar::AttackMoveSlot, shift | ModifierKeys::Ctrl, up, true},
        {Bar::MoverCommandSlot, shift | ModifierKeys::Ctrl, down, false},
    };
    // Indexed by slot. The four slots under test have keys of their own; X fills the places of
    // those that get no binding here.
    const std::array<Keycode, Bar::SlotCount> keys = {Keycode::A, Keycode::X, Keycode::X, Keycode::G,
                                                      Keycode::S, Keycode::D, Keycode::X, Keycode::X};
    for (const Case& c : cases) {
        BarScene scene;
        // One own entity for each of the four buttons, so that none is passed over for being
        // disabled.
        scene.w.Select(
            {scene.Own("fighter"), scene.Own("guard", 400), scene.Own("walker", 500), scene.Own("deployer", 600)});
        int fired = 0;
        for (const Bar::Slot slot :
             {Bar::AttackMoveSlot, Bar::TargetCommandSlot, Bar::MoverCommandSlot, Bar::DeploySlot}) {
            ClickableControl& button = scene.Button(slot);
            const Keycode key = keys[slot];
            button.ShortcutBinding = KeyChordRef([key] { return KeyChord(key); });
            // Replaces the bar's own callback, so a shortcut is counted and issues nothing. The
            // right button adds 1 and a wrong one adds 100: a sum of 100 means the wrong button
            // fired, and 101 means both did.
            button.ShortcutPressed = [&fired, slot, &c](const KeyboardInput&) { fired += slot == c.slot ? 1 : 100; };
        }
        KeyboardInput input;
        input.Kind = c.kind;
        input.KeyCode = keys[c.slot];
        input.Modifiers = c.modifiers;
        // The handler's result has to agree with the count: a key is taken exactly when a button
        // fired for it.
        EXPECT_EQ(scene.keys->HandleKeyPress(input), c.fires) << c.slot << " " << static_cast<int>(c.kind);
        EXPECT_EQ(fired, c.fires ? 1 : 0) << c.slot;
    }

    // A disabled button is passed over, and the repeats of one that ignores
    // them.
    BarScene scene;
    // A turret cannot move, so attack-move is disabled and its matching chord with Shift is passed
    // on.
    scene.w.Select({scene.Own("turret")});
    ClickableControl& attack = scene.Button(Bar::AttackMoveSlot);
    attack.ShortcutBinding = KeyChordRef([] { return KeyChord(Keycode::A); });
    KeyboardInput input;
    input.KeyCode = Keycode::A;
    input.Modifiers = shift;
    EXPECT_FALSE(scene.keys->HandleKeyPress(input));
    scene.w.Select({scene.Own("walker", 400)});
    ClickableControl& mover = scene.Button(Bar::MoverCommandSlot);
    mover.ShortcutBinding = KeyChordRef([] { return KeyChord(Keycode::S); });
    // From here the bar's own callback is kept, so the one command counted at the end comes from
    // the real shortcut. The repeated press is passed on without a command, and the first-time
    // press goes through to the walker.
    mover.IgnoreRepeatedShortcut = true;
    input.KeyCode = Keycode::S;
    input.Repeated = true;
    EXPECT_FALSE(scene.keys->HandleKeyPress(input));
    input.Repeated = false;
    EXPECT_TRUE(scene.keys->HandleKeyPress(input));
    EXPECT_EQ(scene.Issued().size(), 1u);
}

TEST(CommandBarLogic, ButtonsAreOptionalButNeedTheirOverlayPicture) {
    Veltor::Testing::PointerWorld w({}, BarKinds());
    // A panel with the stop button alone. The bar accepts this, and the null arguments as well,
    // and returns null for a button it did not find.
    BarPanel some({Bar::ButtonIds[Bar::StopSlot]});
    Bar bar(*some.panel, w.World(), nullptr);
    EXPECT_EQ(bar.Button(Bar::AttackMoveSlot), nullptr);
    EXPECT_EQ(bar.Button(Bar::StopSlot), &some.Button(Bar::ButtonIds[Bar::StopSlot]));

    auto bare = std::make_shared<ContainerWidget>();
    // This button has the right Id but was made without the overlay picture. A missing button is
    // allowed, while one that is present and incomplete makes the constructor throw.
    auto button = std::make_shared<ClickableControl>();
    button->Id = std::string(Bar::ButtonIds[Bar::DeploySlot]);
    bare->AddChild(button);
    EXPECT_THROW(Bar(*bare, w.World(), nullptr), NullReferenceError);
}

// State 0 wins as soon as one member has it, so 2, 0 and 1 give 0. Without a 0, all members have
// to be in state 2: 2 and 2 give 2, while 2 and 1 give nothing. An empty list and states such as 5
// give nothing either.
TEST(CommandBarLogic, CombiningDeployStates) {
    struct Case {
        std::vector<int32_t> states;
        std::optional<int32_t> combined;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt}, {{0}, 0},       {{2, 2}, 2},         {{2, 1}, std::nullopt},
        {{1, 0}, 0},        {{2, 0, 1}, 0}, {{1}, std::nullopt}, {{5, 2}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bar::CombineDeployStates(c.states), c.combined) << fmt::format("{}", fmt::join(c.states, ","));
}

} // namespace CommandBarLogicTests
} // namespace Veltor::Common
