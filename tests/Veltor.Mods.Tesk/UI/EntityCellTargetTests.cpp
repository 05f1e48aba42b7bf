/*
 * Checks picking a cell for an entity, from opening the pick to the move itself. ModeWorld adds
 * input and one unit of the viewer at 2,2 to the relocation world; EnterMode opens the input mode,
 * Click feeds it a pointer event and returns the commands that result, and Open gives the current
 * mode or null once it has ended. The mode tests stop at the command, while a later test delivers
 * such commands straight to the unit and checks where it ends up.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponent.h"
#include "Veltor.Mods.Tesk/UI/EntityCellTargetMode.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"

#include "Veltor.Mods.Tesk/Rules/Relocation/RelocationWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Tesk {
namespace EntityCellTargetTests {

using Testing::RelocationWorld;

// The unit is made and ticked once before a test gets it. EnterMode is left to the tests, because
// many change the cooldown, the settings or the owner first.
struct ModeWorld : RelocationWorld {
    explicit ModeWorld(bool explored = true) : RelocationWorld(explored) {
        EnableInput();
        unit = &w.Make("transport", w.viewer, PackedCell(2, 2));
        w.Tick();
    }
    void EnterMode() { Enter(std::make_unique<EntityCellTargetMode>(unit->shared_from_this(), *relocation)); }
    EntityCellTargetMode* Open() { return Mode<EntityCellTargetMode>(); }
    // The left button is sent as a press and any other as a release, since those are the events
    // the mode is expected to act on.
    std::vector<CommandRecord> Click(PointerButtons button, PackedCell cell, bool shift = false) {
        PointerInput input;
        input.Kind = button == PointerButtons::Left ? PointerEventKind::Down : PointerEventKind::Up;
        input.Buttons = button;
        if (shift) input.Modifiers = ModifierKeys::Shift;
        return Input(input, cell);
    }
    SimEntity* unit = nullptr;
};

TEST(EntityCellTargetModeTest, TheCancelButtonEndsTheModeAndTheOtherOrdersTheEntityToAGoodCell) {
    struct Case {
        const char* Name;
        bool LeftCommands;
        PointerButtons Button;
        PackedCell Cell;
        int32_t Cooldown;
        bool Explored;
        bool Commands;
        bool Ends;
    };
    // The setting swaps the roles of the two buttons. The last three cases press the ordering
    // button on a target that is refused: no command is issued and the mode stays open, so another
    // cell can be picked.
    const Case cases[] = {
        {"primary cancels", false, PointerButtons::Left, PackedCell(4, 4), 0, true, false, true},
        {"secondary orders", false, PointerButtons::Right, PackedCell(4, 4), 0, true, true, true},
        {"secondary cancels with left commands", true, PointerButtons::Right, PackedCell(4, 4), 0, true, false, true},
        {"primary orders with left commands", true, PointerButtons::Left, PackedCell(4, 4), 0, true, true, true},
        {"own cell", false, PointerButtons::Right, PackedCell(2, 2), 0, true, false, false},
        {"cooling down", false, PointerButtons::Right, PackedCell(4, 4), 7, true, false, false},
        {"unexplored", false, PointerButtons::Right, PackedCell(4, 4), 0, false, false, false},
    };
    for (const Case& c : cases) {
        // A new world for each case, because a click may end the mode and the cooldown differs.
        ModeWorld m(c.Explored);
        m.settings.LeftButtonCommands = c.LeftCommands;
        m.unit->Get<CooldownComponent>().SetRemainingTicks(c.Cooldown);
        m.EnterMode();
        const std::vector<CommandRecord> commands = m.Click(c.Button, c.Cell, true);
        EXPECT_EQ(m.Open() == nullptr, c.Ends) << c.Name;
        ASSERT_EQ(commands.size(), c.Commands ? 1u : 0u) << c.Name;
        // The remaining checks read the issued command, and there is none in these cases.
        if (!c.Commands) continue;
        const CommandRecord& command = commands.front();
        EXPECT_EQ(command.Name(), EntityCellTargetComponent::CommandName);
        EXPECT_EQ(command.Subject().get(), m.unit);
        EXPECT_EQ(command.Target().Cell(), c.Cell);
        EXPECT_EQ(command.Target().SubCell(), 0);
        // Each click is made with shift held, which is what turns the order into a queued one.
        EXPECT_TRUE(command.Queued());
    }
}

TEST(EntityCellTargetModeTest, TheRangeCircleShowsAroundTheEntityForItsOwner) {
    ModeWorld m;
    m.EnterMode();
    // Asks the open mode again at each call, so the later checks see changes to the config and the
    // owner.
    auto circles = [&] {
        std::vector<RenderablePtr> items;
        for (const RenderablePtr& item : m.Open()->AnnotationItems(m.w.World())) items.push_back(item);
        return items;
    };
    std::vector<RenderablePtr> items = circles();
    ASSERT_EQ(items.size(), 1u);
    const auto* circle = dynamic_cast<const Common::RangeCircleItem*>(items.front().get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Radius(), 4 * 1024);
    EXPECT_EQ(circle->Position(), m.unit->CenterPosition());
    m.relocation->RangeCircleVisible = false;
    EXPECT_TRUE(circles().empty()) << "hidden";
    // Turned back on so that the empty result below can come only from the change of owner. Being
    // allied with the viewer is not enough to see the circle.
    m.relocation->RangeCircleVisible = true;
    m.unit->SetOwner(m.w.ally);
    EXPECT_TRUE(circles().empty()) << "another's entity";
}

TEST(EntityCellTargetModeTest, TheWorldViewGetsTheCircleAtEveryWalkEvenOnceTheModeHasEnded) {
    ModeWorld m;
    m.EnterMode();
    // Taken while the mode is open and used after it has ended, so the producer must keep alive
    // whatever it reads.
    std::shared_ptr<Common::DrawItemProducer> producer = m.Open()->Annotations(m.w.World());
    ASSERT_EQ(producer->Items().size(), 1u);
    m.Unsynced([&] { Common::CommandInputMode::CancelWorldInputMode(m.w.World()); });
    ASSERT_EQ(m.Open(), nullptr);
    const std::vector<RenderablePtr> again = producer->Items();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(dynamic_cast<const Common::RangeCircleItem&>(*again.front()).Position(), m.unit->CenterPosition());
    // The list is worked out at each call and not stored: the same producer gives one circle
    // before the change of owner and none after it.
    m.unit->SetOwner(m.w.ally);
    EXPECT_TRUE(producer->Items().empty());
}

TEST(EntityCellTargetComponentTest, AimingOpensThePickOnlyForTheLocalOwnersEntity) {
    struct Case {
        const char* Name;
        bool Ally;
        bool Opens;
    };
    const Case cases[] = {
        {"own", false, true},
        {"another's", true, false},
    };
    for (const Case& c : cases) {
        ModeWorld m;
        if (c.Ally) m.unit->SetOwner(m.w.ally);
        EntityCellTargetComponent& component = m.unit->Get<EntityCellTargetComponent>();
        bool opened = false;
        // The result and the opened mode have to agree, as a caller sees only the returned value.
        m.Unsynced([&] { opened = component.BeginAiming(*m.unit); });
        EXPECT_EQ(opened, c.Opens) << c.Name;
        EntityCellTargetMode* mode = m.Open();
        ASSERT_EQ(mode != nullptr, c.Opens) << c.Name;
        if (mode != nullptr) {
            // Compares addresses, so the mode must be about this very entity and not one that
            // looks the same.
            EXPECT_EQ(&mode->Subject(), m.unit);
        }
    }
}

TEST(EntityCellTargetModeTest, TheModeLastsWhileTheEntityIsInTheWorld) {
    ModeWorld m;
    m.EnterMode();
    m.Unsynced([&] { m.Open()->Tick(m.w.World()); });
    ASSERT_NE(m.Open(), nullptr) << "in the world";
    m.w.World().RemoveEntity(*m.unit);
    ASSERT_FALSE(m.unit->InWorld());
    // Removing the entity does not close the mode by itself. It is still open here and ends in its
    // own next tick, when it finds the entity gone.
    m.Unsynced([&] { m.Open()->Tick(m.w.World()); });
    EXPECT_EQ(m.Open(), nullptr) << "gone";
}

TEST(EntityCellTargetModeTest, TheCursorIsBlockedWhereAClickWouldNotSendTheEntity) {
    struct Case {
        const char* Name;
        PackedCell Cell;
        int32_t Cooldown;
        bool Explored;
        const char* Cursor;
    };
    // The cursor follows the same conditions as a click that orders, so the player sees a refusal
    // beforehand. A cell far outside the map, such as 300,4, must give the blocked cursor too and
    // not fail in a lookup.
    const Case cases[] = {
        {"a good cell", PackedCell(4, 4), 0, true, "ability"},
        {"own cell", PackedCell(2, 2), 0, true, "ability-blocked"},
        {"cooling down", PackedCell(4, 4), 7, true, "ability-blocked"},
        {"unexplored", PackedCell(4, 4), 0, false, "ability-blocked"},
        {"off the map", PackedCell(300, 4), 0, true, "ability-blocked"},
    };
    for (const Case& c : cases) {
        ModeWorld m(c.Explored);
        m.unit->Get<CooldownComponent>().SetRemainingTicks(c.Cooldown);
        m.EnterMode();
        EXPECT_EQ(m.Open()->CursorAt(m.w.World(), c.Cell, {}, PointerInput{}), c.Cursor) << c.Name;
    }
}

TEST(EntityCellTargetComponentTest, TheCommandRelocatesTheEntityAndABadTargetIsDropped) {
    RelocationWorld r;
    SimEntity& unit = r.w.Make("transport", r.w.viewer, PackedCell(2, 2));
    r.w.Tick();
    const GridMap& map = *r.w.World().Map();
    auto command = [&](CommandTarget target) {
        return CommandRecord::CreateWithTarget(std::string(EntityCellTargetComponent::CommandName),
                                               unit.shared_from_this(), std::move(target), false);
    };
    // The position lies in cell 4,4, which the click cases accept, so it is dropped for being a
    // position and not a cell. Had it been taken, the unit would stand at 4,4 after the tick.
    unit.DeliverCommand(command(CommandTarget::Position(map.CellCentre(PackedCell(4, 4)))));
    unit.DeliverCommand(command(CommandTarget::Cell(map, PackedCell(0, 7), 0)));
    r.w.Tick();
    EXPECT_EQ(unit.Location(), PackedCell(2, 2)) << "no cell of the map";
    // This order works right after two dropped ones, so a dropped order does not start the
    // cooldown.
    unit.DeliverCommand(command(CommandTarget::Cell(map, PackedCell(5, 4), 0)));
    r.w.Tick();
    EXPECT_EQ(unit.Location(), PackedCell(5, 4));
    EXPECT_EQ(unit.Get<CooldownComponent>().RemainingTicks(), 29);
    // With 29 ticks of cooldown left the order is dropped when it is carried out, whatever the
    // input mode would have allowed.
    unit.DeliverCommand(command(CommandTarget::Cell(map, PackedCell(3, 3), 0)));
    r.w.Tick();
    EXPECT_EQ(unit.Location(), PackedCell(5, 4)) << "cooling down";
}

TEST(EntityCellTargetComponentTest, ARadiusBeyondEveryGridIsRefusedAtRuleLoad) {
    EntityCellTargetComponentConfig config;
    config.Radius = GridShape::MaximumRangeLimit;
    // The limit itself is still accepted; only a larger radius is refused.
    EXPECT_NO_THROW(config.CheckRadius("jumper"));
    config.Radius = 5000;
    try {
        config.CheckRadius("jumper");
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        // The message must name both the descriptor and the value, so that the faulty rule can be
        // found.
        EXPECT_NE(std::string(e.what()).find("'jumper' has a Radius of 5000"), std::string::npos) << e.what();
    }
}

} // namespace EntityCellTargetTests
} // namespace Veltor::Tesk
