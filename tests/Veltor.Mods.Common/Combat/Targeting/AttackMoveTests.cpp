/*
 * Checks attack-move from the player's click to the unit's running move. ModeScene builds a world
 * with four kinds of unit and makes AttackMoveInputMode its input mode; the tests feed it
 * selections, clicks and cursor queries and read its answers. GroundAttackMoveTest starts at the
 * other end: it delivers commands to a unit with an AttackMoveComponent, ticks the world and looks
 * for a GroundMoveAction inside the ScanAndAttackAction. A WanderAttackComponent takes the same
 * path through the AttackMoveComponent it is tied to.
 */
#include "Veltor.Mods.Common/Combat/Targeting/AttackMoveComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/WanderAttackComponent.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/UI/InputModes/AttackMoveInputMode.h"

#include "Veltor.Game/Application/PassiveInputMode.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryPackage.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Movement/GroundWorld.h"
#include "../../Movement/TargetLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AttackMoveTests {

using namespace Testing;

// The manifest in ModeScene names PassiveInputMode as text, so the type has to be registered for
// ObjectCreator to find it.
void RegisterPassive(TypeRegistry& r) { r.Add<PassiveInputMode>(); }

// The blocked cursors have names of their own, so the cursor test can see whose config gave the
// answer.
std::shared_ptr<AttackMoveConfig> Cautious() {
    auto config = std::make_shared<AttackMoveConfig>();
    config->MoveIntoUnexplored = false;
    config->BlockedCursor = "cautious-blocked";
    config->AssaultBlockedCursor = "cautious-assault-blocked";
    return config;
}

// A world whose default input mode is the passive one, with an attack-move
// unit, a cautious one (it may not enter unexplored terrain) and one without
// attack-move; the cell (1, 1) is explored, every other one is not.
class ModeScene {
public:
    ModeScene() {
        registry_.AddModule(TypeRegistry::EngineModuleName, &RegisterPassive);
        w_.AddDescriptor("bold",
                         {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(1536, 1536, 0)); }),
                          std::make_shared<AttackMoveConfig>()});
        w_.AddDescriptor(
            "cautious",
            {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(2560, 1536, 0)); }), Cautious()});
        auto off = std::make_shared<AttackMoveConfig>();
        // No unit here is granted this flag, so the component is present but disabled.
        off->Condition = std::make_shared<FlagExpression>("never");
        off->EvaluateDefaultCondition();
        w_.AddDescriptor(
            "switchedoff",
            {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(1536, 2560, 0)); }), off});
        w_.AddDescriptor(
            "plain", {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(2560, 2560, 0)); })});
        w_.Start();
        manifest_ = std::make_unique<ContentManifest>(
            "p",
            Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"
                                                               "DefaultInputMode: PassiveInputMode\n"}}),
            "manifest.yaml");
        creator_ = std::make_unique<ObjectCreator>(*manifest_, registry_);
        // Gives the world a mode to fall back to when attack-move ends; Mode then finds no
        // AttackMoveInputMode and returns null.
        w_.World().UseDefaultInputMode(*manifest_, *creator_);
        bold_ = w_.Described("bold", w_.viewer);
        cautious_ = w_.Described("cautious", w_.viewer);
        off_ = w_.Described("switchedoff", w_.viewer);
        plain_ = w_.Described("plain", w_.viewer);
        // The address of eye identifies the source. It sees (1, 1) for one resolve and is then
        // removed, which leaves the cell explored and keeps no pointer to this local behind.
        int eye = 0;
        w_.visibility->AddSource(&eye, VisionSourceKind::Vision, std::vector<MapCoord>{{1, 1}});
        w_.visibility->ResolveDirtyCells(*w_.viewer->ParticipantEntity());
        w_.visibility->RemoveSource(&eye);
    }
    // A fresh attack-move mode as the world's mode, told the selection.
    AttackMoveInputMode* Enter(const std::vector<SimEntity*>& selected) {
        AttackMoveInputMode* mode = nullptr;
        Unsynced([&] {
            auto made = std::make_unique<AttackMoveInputMode>(static_cast<int32_t>(PointerButtons::Left));
            // Taken before the move, for the call to SelectionChanged just below. It is not
            // returned, since that call may end the mode and leave the pointer dangling.
            mode = made.get();
            w_.World().SetInputMode(std::move(made));
            mode->SelectionChanged(w_.World(), selected);
        });
        // Asks the world again: null tells the caller that the selection ended the mode.
        return Mode();
    }
    AttackMoveInputMode* Mode() { return dynamic_cast<AttackMoveInputMode*>(w_.World().InputMode()); }
    template <class F>
    void Unsynced(F&& f) {
        UnsyncedRegion::Run(false, &w_.World(), std::forward<F>(f));
    }
    // Call it only while attack-move is the current mode, since Mode is null otherwise. The
    // commands are copied out, so they outlast the mode, which the click itself may end.
    std::vector<CommandRecord> Click(PackedCell cell, PointerButtons button, ModifierKeys modifiers,
                                     PointerEventKind kind = PointerEventKind::Down) {
        std::vector<CommandRecord> commands;
        PointerInput input;
        input.Kind = kind;
        input.Buttons = button;
        input.Modifiers = modifiers;
        Unsynced([&] {
            for (const CommandRecord& c : Mode()->Order(w_.World(), cell, Int2Pair{}, input)) commands.push_back(c);
        });
        return commands;
    }

    TypeRegistry registry_;
    std::unique_ptr<ContentManifest> manifest_;
    std::unique_ptr<ObjectCreator> creator_;
    RulesWorld w_;
    SimEntity* bold_ = nullptr;
    SimEntity* cautious_ = nullptr;
    SimEntity* off_ = nullptr;
    SimEntity* plain_ = nullptr;
};

TEST(AttackMoveInputMode, AClickGivesOneCommandForAllSubjects) {
    // The drag control hands the mode its command clicks as releases (see
    // the drag control's tests); the mode answers by the button alone.
    struct Case {
        PointerEventKind kind;
        PointerButtons button;
        ModifierKeys modifiers;
        std::optional<std::string_view> name; // none: no command
        bool queued;
        bool modeStays;
    };
    const PointerEventKind down = PointerEventKind::Down, up = PointerEventKind::Up;
    // Ctrl picks MoveAndStorm over MoveAndEngage, Shift queues the command and keeps the mode
    // open, and the two combine. Alt changes nothing, and a press gives the same result as a
    // release.
    const std::vector<Case> cases = {
        {up, PointerButtons::Left, ModifierKeys::None, CommandNames::MoveAndEngage, false, false},
        {up, PointerButtons::Left, ModifierKeys::Ctrl, CommandNames::MoveAndStorm, false, false},
        {up, PointerButtons::Left, ModifierKeys::Shift, CommandNames::MoveAndEngage, true, true},
        {up, PointerButtons::Left, ModifierKeys::Shift | ModifierKeys::Ctrl, CommandNames::MoveAndStorm, true, true},
        {up, PointerButtons::Left, ModifierKeys::Alt, CommandNames::MoveAndEngage, false, false},
        {down, PointerButtons::Left, ModifierKeys::None, CommandNames::MoveAndEngage, false, false},
        // Another button ends the mode, Shift or not.
        {up, PointerButtons::Right, ModifierKeys::Shift, std::nullopt, false, false},
        {up, PointerButtons::Right, ModifierKeys::None, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        ModeScene scene;
        // The plain unit has no attack-move and drops out, so two of the three selected become
        // subjects.
        ASSERT_NE(scene.Enter({scene.bold_, scene.plain_, scene.cautious_}), nullptr);
        ASSERT_EQ(scene.Mode()->Subjects().size(), 2U);
        const PackedCell outside(20, 3);
        std::vector<CommandRecord> commands = scene.Click(outside, c.button, c.modifiers, c.kind);
        const std::string label = fmt::format("kind {} button {} modifiers {}", static_cast<int32_t>(c.kind),
                                              static_cast<int32_t>(c.button), static_cast<int32_t>(c.modifiers));
        EXPECT_EQ(scene.Mode() != nullptr, c.modeStays) << label;
        if (!c.name) {
            EXPECT_TRUE(commands.empty()) << label;
            continue;
        }
        ASSERT_EQ(commands.size(), 1U) << label;
        const CommandRecord& command = commands[0];
        EXPECT_EQ(command.Name(), *c.name) << label;
        EXPECT_EQ(command.Queued(), c.queued) << label;
        EXPECT_EQ(command.Subject(), nullptr) << label;
        EXPECT_EQ(command.Target().Kind(), TargetKind::Terrain) << label;
        // The click at (20, 3) lies off the map, so the command carries the cell that ClampCell
        // makes of it.
        EXPECT_EQ(command.Target().Cell(), scene.w_.World().Map()->ClampCell(outside)) << label;
        // The units travel as one group in selection order, while the command's own subject stays
        // null.
        ASSERT_NE(command.SubjectGroup(), nullptr);
        ASSERT_EQ(command.SubjectGroup()->size(), 2U);
        EXPECT_EQ((*command.SubjectGroup())[0].get(), scene.bold_);
        EXPECT_EQ((*command.SubjectGroup())[1].get(), scene.cautious_);
    }
}

TEST(AttackMoveInputMode, ASelectionWithoutAnEnabledSubjectEndsTheMode) {
    ModeScene scene;
    EXPECT_EQ(scene.Enter({scene.plain_}), nullptr);
    EXPECT_EQ(scene.Enter({scene.off_}), nullptr);
    // One enabled unit keeps the mode alive, and the disabled one is still counted among the
    // subjects: the condition decides whether the mode lasts, not who is in it.
    AttackMoveInputMode* mode = scene.Enter({scene.off_, scene.bold_});
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->Subjects().size(), 2U);
}

TEST(AttackMoveInputMode, TheCursorShowsWhetherTheCellIsBlocked) {
    struct Case {
        bool withCautious;
        PackedCell cell;
        ModifierKeys modifiers;
        std::string cursor;
    };
    // Ctrl switches to the assault cursors. On the map, one subject that may not enter unexplored
    // cells is enough to block, and the cursor comes from that unit's config; off the map the
    // config of the first subject, bold_, gives it.
    const std::vector<Case> cases = {
        {true, PackedCell(1, 1), ModifierKeys::None, "attack-move"}, // explored
        {true, PackedCell(1, 1), ModifierKeys::Ctrl, "assault-move"},
        {true, PackedCell(3, 3), ModifierKeys::None, "cautious-blocked"}, // unexplored: the cautious one decides
        {true, PackedCell(3, 3), ModifierKeys::Ctrl, "cautious-assault-blocked"},
        {false, PackedCell(3, 3), ModifierKeys::None, "attack-move"},          // nobody minds
        {true, PackedCell(40, 40), ModifierKeys::None, "attack-move-blocked"}, // off the map: the first one's
        {true, PackedCell(40, 40), ModifierKeys::Ctrl, "assault-move-blocked"},
    };
    for (const Case& c : cases) {
        ModeScene scene;
        std::vector<SimEntity*> selected = {scene.bold_};
        if (c.withCautious) selected.push_back(scene.cautious_);
        AttackMoveInputMode* mode = scene.Enter(selected);
        ASSERT_NE(mode, nullptr);
        PointerInput input;
        input.Modifiers = c.modifiers;
        EXPECT_EQ(mode->CursorAt(scene.w_.World(), c.cell, Int2Pair{}, input), c.cursor) << c.cursor;
    }
    ModeScene empty;
    // This mode was told no selection, so it has no subjects and no cursor to offer.
    AttackMoveInputMode none;
    EXPECT_EQ(none.CursorAt(empty.w_.World(), PackedCell(1, 1), Int2Pair{}, PointerInput{}), std::nullopt);
}

// Ground units of the helpers' ground world.
class GroundAttackMoveTest : public ::testing::Test {
protected:
    // A colour set just here, so a target line drawn in it shows that the move took its colour
    // from this config.
    GroundAttackMoveTest() { config_.TargetLineColour = ArgbColor(0xFF123456); }
    SimEntity* Unit(std::vector<std::unique_ptr<Object>> more) {
        // Put ahead of the passed parts, among them the WanderAttackComponent that refers to it.
        more.insert(more.begin(), std::make_unique<AttackMoveComponent>(config_));
        return w_.Unit(w_.viewer, PackedCell(2, 2), std::move(more));
    }
    // Hands the command straight to the entity, without an input mode; the tests tick once before
    // they look for the inner move.
    void Deliver(SimEntity* e, std::string_view name, PackedCell cell, bool queued = false) {
        e->DeliverCommand(CommandRecord::CreateWithTarget(std::string(name), e->shared_from_this(),
                                                          CommandTarget::Cell(w_.Map(), cell, 0), queued));
    }
    // The move the entity's scan-and-attack order runs now.
    GroundMoveAction* InnerMove(SimEntity* e) {
        // Null when the entity runs something else, so a non-null result also proves that the move
        // is a child of a ScanAndAttackAction.
        auto* order = dynamic_cast<ScanAndAttackAction*>(e->CurrentAction().get());
        if (order == nullptr) return nullptr;
        return dynamic_cast<GroundMoveAction*>(order->ChildAction().get());
    }

    AttackMoveConfig config_;
    GroundWorld w_;
};

TEST_F(GroundAttackMoveTest, TheCommandsMoveToTheCellAndFightOnTheWay) {
    config_.EngageFlag = "engaging";
    config_.StormFlag = "storming";
    SimEntity* unit = Unit({});
    EXPECT_EQ(unit->Get<AttackMoveComponent>().OrderFlag(), "engaging");
    EXPECT_EQ(unit->Get<AttackMoveComponent>().AlternateOrderFlag(), "storming");

    Deliver(unit, CommandNames::MoveAndEngage, PackedCell(5, 4));
    w_.Tick();
    GroundMoveAction* move = InnerMove(unit);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->Destination(), PackedCell(5, 4));
    const std::vector<TargetLineNode> lines = LinesOf(*move, *unit);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].Colour, ArgbColor(0xFF123456));

    // Not queued, so it replaces the move to (5, 4) instead of waiting for it.
    Deliver(unit, CommandNames::MoveAndStorm, PackedCell(4, 5));
    w_.Tick();
    ASSERT_NE(InnerMove(unit), nullptr);
    EXPECT_EQ(InnerMove(unit)->Destination(), PackedCell(4, 5));

    Deliver(unit, "Attack", PackedCell(3, 3)); // not an attack-move command
    w_.Tick();
    // Still the storm move: the other command neither stopped nor replaced it.
    EXPECT_EQ(InnerMove(unit)->Destination(), PackedCell(4, 5));
}

TEST_F(GroundAttackMoveTest, UnexploredCellsAreRefusedUnlessAllowed) {
    config_.MoveIntoUnexplored = false;
    SimEntity* unit = Unit({});
    Deliver(unit, CommandNames::MoveAndEngage, PackedCell(5, 4));
    // A refused command leaves no action behind. No tick is needed to see this, since an accepted
    // one makes the entity busy at once, as the second delivery shows.
    EXPECT_TRUE(unit->IsIdle());
    // Changed after the unit was made and still obeyed, so the component looks at config_ when the
    // command arrives and keeps no copy from its creation.
    config_.MoveIntoUnexplored = true;
    Deliver(unit, CommandNames::MoveAndEngage, PackedCell(5, 4));
    EXPECT_FALSE(unit->IsIdle());
}

TEST_F(GroundAttackMoveTest, EachWanderStepIsAnAttackMoveToTheCell) {
    WanderAttackConfig wander;
    std::vector<std::unique_ptr<Object>> more;
    more.push_back(std::make_unique<WanderAttackComponent>(wander, w_.World().SharedRandom()));
    SimEntity* unit = Unit(std::move(more));
    WanderAttackComponent& component = unit->Get<WanderAttackComponent>();
    ASSERT_EQ(component.AttackMove(), &unit->Get<AttackMoveComponent>());
    // Called directly with a cell, so the test does not depend on a random choice of one.
    component.RoamTo(*unit, PackedCell(4, 3));
    w_.Tick();
    GroundMoveAction* move = InnerMove(unit);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->Destination(), PackedCell(4, 3));
    const std::vector<TargetLineNode> lines = LinesOf(*move, *unit);
    ASSERT_FALSE(lines.empty());
    // The colour set for attack-move shows that the wander step went through the
    // AttackMoveComponent.
    EXPECT_EQ(lines[0].Colour, ArgbColor(0xFF123456));
}

} // namespace AttackMoveTests
} // namespace Veltor::Common
