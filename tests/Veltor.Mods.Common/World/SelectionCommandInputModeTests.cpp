/*
 * Checks how a pointer position or a click turns into command records and a cursor for the
 * selected entities. A typical test builds a PointerWorld, gives units rule makers through their
 * scripted issuers, fills the selection, then calls Click or Cursor and compares the answer. For
 * an entity, the highest-priority rule that accepts the target decides its command, and one
 * CreateGroup record goes in front of the entities' own records. Makers can be changed after
 * selecting: the next query sees the change. The last tests put the forced-modifier mode on top,
 * or call the rules directly with no input mode between.
 */
#include "Veltor.Mods.Common/World/SelectionCommandInputMode.h"

#include "Veltor.Mods.Common/Orders/SelfTargetRule.h"
#include "Veltor.Mods.Common/Orders/TargetKindRule.h"
#include "Veltor.Mods.Common/World/ForcedModifierInputMode.h"

#include "Veltor.Game/Map/GridMap.h"

#include "PointerWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SelectionCommandInputModeTests {

using Veltor::Testing::PointerWorld;

// Accepts any terrain target, with its own cursor.
class GroundRule final : public CommandTargetRule {
public:
    GroundRule(std::string name, int32_t priority) : CommandTargetRule(std::move(name), priority, "move", true, true) {}
    bool TargetsTerrain() const override { return true; }
    // Refuses anything but terrain before touching its state, so a rejected target changes neither
    // the queued flag nor the caller's pointer. A unit with only this rule can still answer a
    // click on an entity, because the click is then offered again as the cell below it.
    bool CanTarget(const SimEntity&, const CommandTarget& target, int32_t& modifiers, std::string& pointer) override {
        if (target.Kind() != TargetKind::Terrain) return false;
        SetQueued((modifiers & QueueModifier) != 0);
        pointer = Pointer();
        return true;
    }
};

// Returns a maker, not a rule: each call builds a new GroundRule, so the queued flag one query
// sets on its rule cannot show up in the next. The lambda captures by value because it outlives
// this function's parameters.
Veltor::Testing::ScriptedIssuer::RuleMaker Ground(std::string name, int32_t priority = 5) {
    return [=] { return std::make_shared<GroundRule>(name, priority); };
}
// Makes rules that aim at entities with the target type "Ground". By default they accept enemies
// and allies alike; with both flags false only the Force modifier lets them accept a unit, which
// the forced-Ctrl cases rely on.
Veltor::Testing::ScriptedIssuer::RuleMaker Kinds(std::string name, int32_t priority, std::string cursor,
                                                 bool enemies = true, bool allies = true) {
    return [=] {
        return std::make_shared<TargetKindRule>(TargetTypeSet{"Ground"}, name, priority, cursor, enemies, allies);
    };
}

std::vector<std::string> Names(const std::vector<CommandRecord>& commands) {
    std::vector<std::string> names;
    for (const CommandRecord& c : commands) names.push_back(c.Name());
    return names;
}

const PointerButtons CommandButton = PointerButtons::Right; // buttons not swapped

TEST(SelectionCommandInputMode, AnEmptySelectionGivesNoCommandAndTheCursorShowsWhatAClickWouldSelect) {
    PointerWorld w;
    SimEntity* unit = w.Unit(w.red, {300, 200});
    // The unit has a usable rule but is never selected, so the empty results below come from the
    // empty selection and not from a lack of rules.
    PointerWorld::Issuer(unit).makers = {Ground("Move")};
    EXPECT_TRUE(w.Click({300, 200}, CommandButton).empty());
    EXPECT_TRUE(w.Click({600, 200}, CommandButton).empty()) << "not even the grouping command";
    // With nothing selected the cursor answers for selection alone: "select" over the unit at
    // 300,200 and "default" over the bare ground at 600,200.
    EXPECT_EQ(w.Cursor({300, 200}, CommandButton), "select");
    EXPECT_EQ(w.Cursor({600, 200}, CommandButton), "default");
}

TEST(SelectionCommandInputMode, OnlyTheLocalParticipantsLiveEntitiesAndTheCommandButtonGiveProposals) {
    struct Case {
        const char* Name;
        bool OtherOwner;
        bool GameOver;
        PointerButtons Button;
        bool Commands;
    } cases[] = {
        {"own entity, command button", false, false, CommandButton, true},
        {"another participant's entity", true, false, CommandButton, false},
        {"after the game ended", false, true, CommandButton, false},
        {"the selection button", false, false, PointerButtons::Left, false},
    };
    // A new world for each case keeps the ended game of the third case from reaching the fourth.
    for (const Case& c : cases) {
        PointerWorld w;
        SimEntity* unit = w.Unit(c.OtherOwner ? w.blue : w.red, {300, 200});
        PointerWorld::Issuer(unit).makers = {Ground("Move")};
        // The unit goes into the selection whoever owns it, so in the second case blue's unit
        // really is selected and the empty result has to come from the ownership check at the
        // click.
        w.Select({unit});
        if (c.GameOver) w.World().EndGame();
        // Two records mean the grouping command plus the unit's move. A refused click gives zero,
        // so the grouping command is not sent alone here.
        EXPECT_EQ(w.Click({600, 300}, c.Button).size(), c.Commands ? 2u : 0u) << c.Name;
    }
}

TEST(SelectionCommandInputMode, OneGroupingCommandLeadsOneCommandPerEntityAndShiftQueuesThemAll) {
    PointerWorld w;
    SimEntity* a = w.Unit(w.red, {300, 200});
    SimEntity* b = w.Unit(w.red, {360, 200});
    SimEntity* enemy = w.Unit(w.blue, {600, 300});
    // a attacks what it can; b only moves, so the enemy is asked again as its cell.
    PointerWorld::Issuer(a).makers = {Ground("Move"), Kinds("Attack", 6, "attack")};
    PointerWorld::Issuer(b).makers = {Ground("Move")};
    w.Select({a, b});

    // The grouping command holds the owner's entity: every order built and
    // dropped must let go of it exactly once (a reference released twice
    // freed the participant's entity while the world still used it).
    const long ownerHeld = w.red->ParticipantEntity()->weak_from_this().use_count();
    // The same click runs plain and with Shift. The records live only inside the loop body, so by
    // its end both rounds have let go of what they held.
    for (bool queued : {false, true}) {
        const std::vector<CommandRecord> commands =
            w.Click({600, 300}, CommandButton, queued ? ModifierKeys::Shift : ModifierKeys::None);
        // Attack wins for a with priority 6 against 5, and b falls back to Move. The check must
        // stop the test on failure, because the lines below index three records.
        ASSERT_EQ(Names(commands), (std::vector<std::string>{"CreateGroup", "Attack", "Move"}));
        const CommandRecord& group = commands[0];
        EXPECT_EQ(group.Subject().get(), w.red->ParticipantEntity());
        // The grouping command stays unqueued even with Shift held, which is why the queued check
        // further down starts at index 1.
        EXPECT_FALSE(group.Queued());
        ASSERT_NE(group.Entities(), nullptr);
        ASSERT_EQ(group.Entities()->size(), 2u);
        // The group lists its members in selection order, a before b, the same order in which
        // their own commands follow.
        EXPECT_EQ((*group.Entities())[0].get(), a);
        EXPECT_EQ((*group.Entities())[1].get(), b);
        EXPECT_EQ(commands[1].Target().TargetEntity().get(), enemy);
        EXPECT_EQ(commands[2].Target().Kind(), TargetKind::Terrain);
        // The fallback target is the cell under the enemy's centre, not the clicked pixel itself.
        EXPECT_EQ(commands[2].Target().Cell(), w.World().Map()->CellOfPosition(enemy->CenterPosition()));
        for (std::size_t i = 1; i < commands.size(); ++i) EXPECT_EQ(commands[i].Queued(), queued) << i;
    }
    // Back to the count taken before the loop: a higher number would mean a record kept its
    // reference, a lower one that a reference was released twice.
    EXPECT_EQ(w.red->ParticipantEntity()->weak_from_this().use_count(), ownerHeld);
    EXPECT_EQ(w.Cursor({600, 300}, CommandButton), "attack") << "the highest-priority rule's cursor";
}

TEST(SelectionCommandInputMode, EqualPrioritiesKeepTheComponentOrderAndAMissingRecordIsSkipped) {
    PointerWorld w;
    SimEntity* a = w.Unit(w.red, {300, 200});
    PointerWorld::Issuer(a).makers = {Ground("First"), Ground("Second"), Ground("Low", 4)};
    w.Select({a});
    // First and Second both have priority 5, and the one listed earlier wins; Low with 4 is never
    // reached. The unit still gives one command, not one for each rule that accepts.
    EXPECT_EQ(Names(w.Click({600, 300}, CommandButton)), (std::vector<std::string>{"CreateGroup", "First"}));
    // The rule still accepts the target, but the issuer returns no record. That entity is left out
    // while the grouping command, which does not depend on it, is sent all the same.
    PointerWorld::Issuer(a).buildsNothing = true;
    EXPECT_EQ(Names(w.Click({600, 300}, CommandButton)), (std::vector<std::string>{"CreateGroup"}));
}

TEST(SelectionCommandInputMode, WithoutAProposalTheCursorOverASelectableEntityDependsOnShiftAndTheSelection) {
    PointerWorld w;
    SimEntity* a = w.Unit(w.red, {300, 200});
    w.Unit(w.blue, {600, 300});
    // Without rules the selected unit can propose nothing, so the cursor falls through to the
    // selection logic.
    PointerWorld::Issuer(a).makers = {};
    w.Select({a});
    // The entity here is selectable, yet with a unit already selected and no Shift the cursor
    // stays "default".
    EXPECT_EQ(w.Cursor({600, 300}, CommandButton), "default");
    EXPECT_EQ(w.Cursor({600, 300}, CommandButton, ModifierKeys::Shift), "select");
    EXPECT_EQ(w.Cursor({700, 400}, CommandButton, ModifierKeys::Shift), "default") << "no entity there";
    // The last unit made is the blue one. Hiding it must give the same cursor as empty ground, or
    // the cursor would reveal what the fog covers.
    w.units.back()->Get<Veltor::Testing::PointerBody>().visible = false;
    EXPECT_EQ(w.Cursor({600, 300}, CommandButton, ModifierKeys::Shift), "default") << "an enemy the fog hides";
}

TEST(SelectionCommandInputMode, WithTheCommandsOnThePrimaryButtonTheCursorShowsSelectionUnlessTheClickCommands) {
    PointerWorld w;
    // Swapping puts commands on the left button, so one button now has to serve both selecting and
    // commanding, and the mode must decide which of them a click means.
    w.settings.SwapMouseButtons = true;
    SimEntity* a = w.Unit(w.red, {300, 200});
    SimEntity* friendUnit = w.Unit(w.red, {600, 300});
    PointerWorld::Issuer(a).makers = {Ground("Move")};
    w.Select({a});
    auto* mode = TypeCast<SelectionCommandInputMode>(w.Mode());
    ASSERT_NE(mode, nullptr);
    // Nothing to aim at: the click commands, with the rule's cursor.
    EXPECT_EQ(w.Cursor({800, 400}, PointerButtons::Left), "move");
    // Over an own unit the move to its cell is accepted, and its rule says the target takes the click.
    PointerInput input;
    input.Buttons = PointerButtons::Left;
    // True means the click is kept for the command although a selectable own unit lies under it.
    EXPECT_TRUE(w.Unsynced([&] { return mode->InputOverridesSelection(w.World(), {600, 300}, input); }));
    // With the rules gone there is no command left to prefer, so the same click goes back to
    // selecting and the cursor over the unit turns to "select".
    PointerWorld::Issuer(a).makers = {};
    EXPECT_FALSE(w.Unsynced([&] { return mode->InputOverridesSelection(w.World(), {600, 300}, input); }));
    EXPECT_EQ(w.Cursor({600, 300}, PointerButtons::Left), "select");
    EXPECT_EQ(w.Cursor({800, 400}, PointerButtons::Left), "default");
    (void)friendUnit;
}

TEST(CommandInputMode, SelectableUnderPointerKeepsTheLocalParticipantsAlliesOnce) {
    PointerWorld w;
    SimEntity* own = w.Unit(w.red, {300, 200});
    SimEntity* second = w.Unit(w.red, {305, 205});
    w.Unit(w.blue, {500, 200});
    w.Unit(w.grey, {700, 200});
    PointerInput input;
    input.Buttons = PointerButtons::Left;
    const auto at = [&](Int2Pair pixel) {
        // The test names places in world pixels, while the pointer input carries screen positions,
        // so each place goes through the viewport first.
        input.Position = w.renderer->Viewport().WorldToScreenScaled(pixel);
        return w.Unsynced([&] { return CommandInputMode::SelectableUnderPointer(w.World(), input); });
    };
    // The point 302,202 lies between the two unit centres at 300,200 and 305,205, close enough to
    // be over both.
    std::vector<SimEntity*> both = at({302, 202});
    // Both lists are sorted by address because the order of the result is not under test. A unit
    // reported twice would still fail, since the lists would differ in length.
    std::sort(both.begin(), both.end());
    std::vector<SimEntity*> expected = {own, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(both, expected) << "each once";
    EXPECT_TRUE(at({500, 200}).empty()) << "an enemy";
    EXPECT_TRUE(at({700, 200}).empty()) << "a neutral";
    EXPECT_TRUE(at({900, 600}).empty()) << "nothing there";
}

TEST(ForcedModifierInputMode, AOneShotForcedCtrlEndsOnARealCommandOrTheSelectionButton) {
    struct Case {
        const char* Name;
        ModifierKeys Forced;
        bool Attacks;       // the unit has a rule for the entity under the pointer
        bool BuildsNothing; // its component builds no record
        PointerButtons Button;
        std::size_t Count;
        bool Ends;
    } cases[] = {
        {"Ctrl, only the grouping command", ModifierKeys::Ctrl, false, true, CommandButton, 1, false},
        {"Ctrl, a move", ModifierKeys::Ctrl, false, false, CommandButton, 2, false},
        {"Ctrl, a real command", ModifierKeys::Ctrl, true, false, CommandButton, 2, true},
        {"Ctrl, the selection button", ModifierKeys::Ctrl, true, false, PointerButtons::Left, 0, true},
        {"Alt, any issuing click", ModifierKeys::Alt, false, false, CommandButton, 2, true},
    };
    // The enemy at 600,300 is the target in each case. With Attack the priorities are 6 against 4,
    // so the attack replaces the move and the count stays 2: the group and one order.
    for (const Case& c : cases) {
        PointerWorld w;
        SimEntity* a = w.Unit(w.red, {300, 200});
        w.Unit(w.blue, {600, 300});
        // A move never ends a forced-Ctrl mode; the attack (Force lets it aim anywhere) does.
        PointerWorld::Issuer(a).makers = {Ground("Move", 4)};
        // With enemies and allies both switched off, this rule accepts the unit only through
        // Force, so an attack record also proves that the forced Ctrl reached the rule.
        if (c.Attacks) PointerWorld::Issuer(a).makers.push_back(Kinds("Attack", 6, "attack", false, false));
        PointerWorld::Issuer(a).buildsNothing = c.BuildsNothing;
        w.Select({a});
        w.SetMode(std::make_unique<ForcedModifierInputMode>(c.Forced, true));
        const std::vector<CommandRecord> commands = w.Click({600, 300}, c.Button);
        EXPECT_EQ(commands.size(), c.Count) << c.Name;
        // A failed cast means the one-shot mode has been replaced. The left-button case shows that
        // this can happen without a single record being issued.
        EXPECT_EQ(TypeCast<ForcedModifierInputMode>(w.Mode()) == nullptr, c.Ends) << c.Name;
        // Holds whether or not the forced mode has ended: it casts to the selection mode itself,
        // and ending it leads back to one.
        EXPECT_NE(TypeCast<SelectionCommandInputMode>(w.Mode()), nullptr) << c.Name;
    }
}

TEST(ForcedModifierInputMode, TheForcedKeysReachTheRulesAndCtrlAlwaysTakesTheClick) {
    PointerWorld w;
    SimEntity* a = w.Unit(w.red, {300, 200});
    SimEntity* own = w.Unit(w.red, {600, 300});
    // Enemies yes, allies no: red's own unit at 600,300 becomes a target only with Force, so the
    // cursor before and after the mode change shows the forced key at work.
    PointerWorld::Issuer(a).makers = {Kinds("Attack", 6, "attack", true, false)};
    w.Select({a});
    EXPECT_EQ(w.Cursor({600, 300}, CommandButton), "default") << "an own unit is no target without Force";
    auto* mode = w.SetMode(std::make_unique<ForcedModifierInputMode>(ModifierKeys::Ctrl, false));
    EXPECT_TRUE(mode->ForceFlagWithCtrl() == false) << "not one-shot";
    EXPECT_EQ(w.Cursor({600, 300}, CommandButton), "attack");
    // No modifier is passed with the click, so the Ctrl that makes the own unit a target comes
    // from the mode alone.
    const std::vector<CommandRecord> commands = w.Click({600, 300}, CommandButton);
    ASSERT_EQ(Names(commands), (std::vector<std::string>{"CreateGroup", "Attack"}));
    EXPECT_EQ(commands[1].Target().TargetEntity().get(), own);
    PointerInput input;
    // The mode pointer is used again after an attack was issued, which works because this mode is
    // not one-shot; a one-shot mode would have been replaced by that click. The input names no
    // button or key, so the answer rests on the forced Ctrl.
    EXPECT_TRUE(w.Unsynced([&] { return mode->InputOverridesSelection(w.World(), {600, 300}, input); }));
}

TEST(CommandTargetRules, ModifierKeysMapToRuleBits) {
    struct Case {
        ModifierKeys Keys;
        int32_t Bits;
    } cases[] = {
        {ModifierKeys::Ctrl, CommandTargetRule::ForceModifier},
        {ModifierKeys::Shift, CommandTargetRule::QueueModifier},
        {ModifierKeys::Alt, CommandTargetRule::ForceAltModifier},
        {ModifierKeys::Meta, 0},
        {ModifierKeys::Ctrl | ModifierKeys::Shift | ModifierKeys::Alt | ModifierKeys::Meta, 7},
    };
    // Meta maps to no rule bit, so all four keys together give the same 7 as Ctrl, Shift and Alt
    // alone.
    for (const Case& c : cases)
        EXPECT_EQ(CommandTargetRule::ModifiersFrom(c.Keys), c.Bits) << static_cast<int32_t>(c.Keys);
}

TEST(CommandTargetRules, RelationsKindsAndTheSubjectItself) {
    PointerWorld w;
    SimEntity* subject = w.Unit(w.red, {300, 200});
    SimEntity* enemy = w.Unit(w.blue, {400, 200});
    SimEntity* neutral = w.Unit(w.grey, {500, 200});
    const CommandTarget ground = CommandTarget::Cell(*w.World().Map(), PackedCell(3, 3), 0);
    // Takes the modifiers by value, so whatever a rule writes back through its reference stays in
    // this call and cannot leak into the next check. The cursor is dropped.
    auto accepts = [&](CommandTargetRule& rule, const CommandTarget& target, int32_t modifiers) {
        std::string cursor;
        return rule.CanTarget(*subject, target, modifiers, cursor);
    };
    TargetKindRule alliesOnly(TargetTypeSet{"Ground"}, "Repair", 5, "repair", false, true);
    EXPECT_FALSE(accepts(alliesOnly, CommandTarget::Entity(enemy->shared_from_this()), 0));
    EXPECT_TRUE(
        accepts(alliesOnly, CommandTarget::Entity(enemy->shared_from_this()), CommandTargetRule::ForceModifier));
    // A neutral passes the allies-only rule without Force: only real enemies are kept out by the
    // enemy flag.
    EXPECT_TRUE(accepts(alliesOnly, CommandTarget::Entity(neutral->shared_from_this()), 0));
    EXPECT_FALSE(accepts(alliesOnly, ground, CommandTargetRule::ForceModifier)) << "terrain";
    // The result is ignored on purpose; the call is made for its side effect, the queued flag left
    // on the rule.
    accepts(alliesOnly, CommandTarget::Entity(neutral->shared_from_this()), CommandTargetRule::QueueModifier);
    EXPECT_TRUE(alliesOnly.IsQueued());

    // An empty type set matches no entity, and Force does not help: it lifts the relation check
    // but not the type check.
    TargetKindRule none(TargetTypeSet{}, "Nothing", 5, "", true, true);
    EXPECT_FALSE(accepts(none, CommandTarget::Entity(enemy->shared_from_this()), CommandTargetRule::ForceModifier));
    TargetKindRule air(TargetTypeSet{"Air"}, "Shoot", 5, "", true, true);
    EXPECT_FALSE(accepts(air, CommandTarget::Entity(enemy->shared_from_this()), 0));

    SelfTargetRule self("Deploy", 5, [] { return std::string("deploy"); });
    std::string cursor;
    int32_t modifiers = CommandTargetRule::QueueModifier;
    EXPECT_TRUE(self.CanTarget(*subject, CommandTarget::Entity(subject->shared_from_this()), modifiers, cursor));
    EXPECT_EQ(cursor, "deploy");
    EXPECT_TRUE(self.IsQueued());
    // The unit itself is the only target accepted, so another unit and bare terrain are both
    // refused.
    EXPECT_FALSE(self.CanTarget(*subject, CommandTarget::Entity(enemy->shared_from_this()), modifiers, cursor));
    EXPECT_FALSE(self.CanTarget(*subject, ground, modifiers, cursor));
    // The missing cursor callback is caught when the rule is built, not later when a cursor is
    // first asked for.
    EXPECT_THROW(SelfTargetRule("Deploy", 5, nullptr), ArgumentNullError);
}

} // namespace SelectionCommandInputModeTests
} // namespace Veltor::Common
