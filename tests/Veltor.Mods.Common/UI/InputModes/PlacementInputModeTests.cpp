// The placement mode over the palette world's structures.

#include "Veltor.Mods.Common/UI/InputModes/PlacementInputMode.h"

#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponent.h"
#include "Veltor.Mods.Common/Footprints/LinePiece.h"
#include "Veltor.Mods.Common/Production/PlacementCommandComponent.h"
#include "Veltor.Mods.Common/Production/PlugConfig.h"
#include "Veltor.Mods.Common/UI/InputModes/PlacementVariant.h"

#include "Veltor.Mods.Common/UI/Palette/PaletteGridWorld.h"
#include "TestSupport/Graphics/StillRenderable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PlacementInputModeTests {

using Testing::PlacementWorld;

// Google Test builds a new fixture for each test, so a test begins with its own started world and
// no mode left by another. SetUp already calls Start, which is why the test that adds its own
// structures before starting makes its own world instead of using this fixture.
class PlacementInputModeTest : public ::testing::Test {
protected:
    void SetUp() override { t.Start(); }
    Testing::PaletteGridWorld t;
};

TEST_F(PlacementInputModeTest, TheCycleKeyVisitsEveryFormAndWrapsAround) {
    // The hut has to wait finished in the queue first, because the mode lasts no longer than the
    // item it places.
    t.Finish("hut");
    PlacementInputMode& mode = t.Place("hut");
    ASSERT_EQ(mode.Variants().size(), 3u);
    // The index is recorded before the first press as well, so three presses over three forms give
    // four entries, and the last one shows the step from 2 back to 0.
    std::vector<int32_t> seen{mode.VariantIndex()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(t.Key(Keycode::Tab));
        seen.push_back(mode.VariantIndex());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 0}));
    EXPECT_FALSE(t.Key(Keycode::Space)) << "other keys are not the mode's";
    EXPECT_EQ(mode.Variants()[1]->Descriptor().Name(), "hut-b");
}

TEST_F(PlacementInputModeTest, APrimaryPressPlacesTheCurrentFormAndEndsTheMode) {
    t.Finish("hut");
    // The same cell is expected three times: as the mode's top left cell, as the command's target
    // and, through the pointer, as the place of the click.
    const PackedCell cell(2, 5);
    t.PointAt(cell);
    t.Place("hut");
    ASSERT_EQ(t.Mode()->TopLeftCell(), cell) << "no preview: the cell under the pointer";
    // Two presses take the form index from 0 to 2. The command must carry that choice, which the
    // extra cell check below reads back as 2 << 20.
    t.Key(Keycode::Tab);
    t.Key(Keycode::Tab);

    EXPECT_TRUE(t.Click(PointerButtons::Left, PointerEventKind::Up).empty()) << "a primary release does nothing";
    EXPECT_TRUE(t.Click(PointerButtons::Middle, PointerEventKind::Down).empty());
    ASSERT_NE(t.Mode(), nullptr);

    // The release and the middle press above left the mode in place, so this press is the first
    // event that may both send and end it.
    const std::vector<CommandRecord> commands = t.Click(PointerButtons::Left, PointerEventKind::Down);
    ASSERT_EQ(commands.size(), 1u);
    const CommandRecord& command = commands[0];
    EXPECT_EQ(command.Name(), PlacementCommandComponent::SinglePlacementCommand);
    EXPECT_EQ(command.Subject().get(), t.q.owner->ParticipantEntity());
    // The target holds a position, not a cell, so it is mapped back through the map before
    // comparing.
    EXPECT_EQ(t.World().Map()->CellOfPosition(command.Target().CenterPosition()), cell);
    EXPECT_EQ(command.TargetText(), "hut");
    // The subject is the owner's participant entity, so the factory that made the hut is named
    // separately, by its ID in the extra data.
    EXPECT_EQ(command.ExtraData(), t.q.factory->ID());
    EXPECT_EQ(command.ExtraCell().Bits(), 2 << 20);
    EXPECT_FALSE(command.Queued());
    EXPECT_TRUE(command.Silent());
    EXPECT_EQ(t.Mode(), nullptr) << "the placement ends the mode";
}

TEST_F(PlacementInputModeTest, ASecondaryReleaseEndsTheModeWithoutPlacingAndAPausedWorldGivesNothing) {
    t.Finish("hut");
    t.PointAt(PackedCell(2, 5));
    t.Place("hut");
    // The pause is lifted again before the secondary button is tried. Otherwise the empty result
    // of the right press could come from the pause and would say nothing about the button.
    t.World().SetPaused(true);
    EXPECT_TRUE(t.Click(PointerButtons::Left, PointerEventKind::Down).empty());
    EXPECT_NE(t.Mode(), nullptr) << "a press while paused keeps the mode";
    t.World().SetPaused(false);
    EXPECT_TRUE(t.Click(PointerButtons::Right, PointerEventKind::Down).empty());
    EXPECT_NE(t.Mode(), nullptr);
    // The press of the same button left the mode standing, so it is the release that cancels, the
    // reverse of the primary button, which acts on the press.
    EXPECT_TRUE(t.Click(PointerButtons::Right, PointerEventKind::Up).empty());
    EXPECT_EQ(t.Mode(), nullptr);
}

TEST_F(PlacementInputModeTest, ARefusedFootprintOnlyMovesTheOwnUnitsAsideAndKeepsTheMode) {
    t.Finish("hut");
    const PackedCell cell(2, 5);
    // The hut covers (2, 5) and (3, 5). A rock on the second cell leaves one cell accepted and one
    // refused, which shows that the states are given per cell while a single refused cell stops
    // the whole placement.
    t.At("rock", PackedCell(3, 5));
    t.PointAt(cell);
    PlacementInputMode& mode = t.Place("hut");

    const FootprintPreview::CellFlags states = mode.CellStates(cell);
    ASSERT_EQ(states.Count(), 2u);
    EXPECT_EQ(states.Get(PackedCell(2, 5)), PlacementInputMode::AcceptedCell);
    EXPECT_EQ(states.Get(PackedCell(3, 5)), PlacementInputMode::RefusedCell);

    // Other commands are tolerated here, and an empty list passes too. What must not appear is the
    // command that places the hut.
    for (const CommandRecord& command : t.Click(PointerButtons::Left, PointerEventKind::Down))
        EXPECT_NE(command.Name(), PlacementCommandComponent::SinglePlacementCommand) << command.ToString();
    EXPECT_NE(t.Mode(), nullptr);
}

TEST_F(PlacementInputModeTest, ALineFormTakesTheLineNameUnlessShiftIsHeldAndShowsItsChain) {
    struct Case {
        ModifierKeys modifiers;
        std::string_view name;
    };
    const Case cases[] = {{ModifierKeys::None, PlacementCommandComponent::LinePlacementCommand},
                          {ModifierKeys::Shift, PlacementCommandComponent::SinglePlacementCommand}};
    const PackedCell cell(2, 5);
    // The node stands three cells to the right of the wall's cell. The chain therefore fills (3,
    // 5) and (4, 5), and with the wall's own cell the preview counts three.
    std::vector<std::unique_ptr<Object>> node;
    node.push_back(std::make_unique<LineNode>(&t.nodeConfig));
    t.At("node", PackedCell(5, 5), std::move(node));
    for (const Case& c : cases) {
        // The click at the end of each round ends the mode, so the next round needs a finished
        // wall and a newly entered mode. The node stays from before the loop.
        t.Finish("wall");
        t.PointAt(cell);
        PlacementInputMode& mode = t.Place("wall");
        // CellStates takes no modifiers as an argument and reads the current ones, which are set
        // through a free function and not through the world. They must be put back to None, or
        // Shift would leak into the next round.
        SetCurrentModifiers(ModifierKeys::None);
        const FootprintPreview::CellFlags states = mode.CellStates(cell);
        EXPECT_EQ(states.Get(cell), PlacementInputMode::AcceptedCell);
        EXPECT_EQ(states.Get(PackedCell(3, 5)), PlacementInputMode::AcceptedChainCell);
        EXPECT_EQ(states.Get(PackedCell(4, 5)), PlacementInputMode::AcceptedChainCell);
        EXPECT_EQ(states.Count(), 3u) << "up to the node, without its cell";
        SetCurrentModifiers(ModifierKeys::Shift);
        EXPECT_EQ(mode.CellStates(cell).Count(), 1u) << "Shift places one piece";
        SetCurrentModifiers(ModifierKeys::None);

        // The case's modifiers travel with the click itself. The current ones were cleared just
        // before, so the Shift case gets its single placement name from the argument.
        const std::vector<CommandRecord> commands = t.Click(PointerButtons::Left, PointerEventKind::Down, c.modifiers);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].Name(), c.name);
        EXPECT_EQ(t.Mode(), nullptr);
    }
}

TEST_F(PlacementInputModeTest, APlugNeedsAHostAtTheCellOrTellsTheOwnerItWasRefused) {
    t.Finish("gun");
    const PackedCell cell(2, 5);
    t.PointAt(cell);
    PlacementInputMode& mode = t.Place("gun");
    EXPECT_EQ(mode.CellStates(cell).Get(cell), PlacementInputMode::RefusedCell);
    // The result is dropped on purpose: the exact comparison below should cover just what the
    // refused click makes the owner hear and read.
    t.q.Heard();
    EXPECT_TRUE(t.Click(PointerButtons::Left, PointerEventKind::Down).empty());
    const std::vector<std::string> heard = t.q.Heard();
    EXPECT_EQ(heard, (std::vector<std::string>{"Multi1 hears BuildingCannotPlace", "Multi1 reads placement-refused"}));
    ASSERT_NE(t.Mode(), nullptr);

    // The host arrives while the mode is already active. The same mode then accepts the cell, so
    // the states must be worked out from the world at each call and not kept from the refused
    // attempt.
    std::vector<std::unique_ptr<Object>> host;
    host.push_back(std::make_unique<VariantFlagComponent>(*t.hostConfig, std::nullopt));
    t.At("host", cell, std::move(host));
    EXPECT_EQ(t.Mode()->CellStates(cell).Get(cell), PlacementInputMode::AcceptedCell);
    const std::vector<CommandRecord> commands = t.Click(PointerButtons::Left, PointerEventKind::Down);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].Name(), PlacementCommandComponent::PlugPlacementCommand);
}

TEST_F(PlacementInputModeTest, TheModeEndsOnceTheItemNoLongerWaitsFinished) {
    t.Finish("hut");
    PlacementInputMode& mode = t.Place("hut");
    const ProductionItem& item = t.q.queue->QueuedItems().front();
    EXPECT_FALSE(mode.IsOtherItem(item));
    // The first tick runs with the item still queued and must keep the mode, so that its end after
    // the second tick can be put down to Retire. From here on the test asks t.Mode() and leaves
    // the earlier reference alone, since ending the mode destroys it.
    UnsyncedRegion::Run(false, &t.World(), [&] { t.Mode()->Tick(t.World()); });
    ASSERT_NE(t.Mode(), nullptr);
    t.q.queue->Retire(item);
    UnsyncedRegion::Run(false, &t.World(), [&] { t.Mode()->Tick(t.World()); });
    EXPECT_EQ(t.Mode(), nullptr);
}

TEST_F(PlacementInputModeTest, TheEngineTickEndsTheModeOnceTheItemWasCancelledInTheWorld) {
    t.Finish("hut");
    t.Place("hut");
    t.World().TickInputMode();
    ASSERT_NE(t.Mode(), nullptr) << "the finished hut still waits";
    // Here the item goes away by a command, which takes effect when the queue's world ticks. The
    // check that no names are left makes sure of that before the mode is ticked, this time through
    // the world and not directly.
    t.q.Send(ProductionQueue::CancelCommand, "hut", 1);
    t.q.Tick();
    ASSERT_TRUE(t.q.Names().empty());
    t.World().TickInputMode();
    EXPECT_EQ(t.Mode(), nullptr) << "nothing is left to place";
}

// The producer destroyed and let go by the world between two ticks of the
// mode: drawing and clicking before the mode's next tick must not reach the
// queue, and that tick ends the mode.
TEST_F(PlacementInputModeTest, AModeWhoseProducerLeftTheWorldDrawsAndPlacesNothingAndEnds) {
    t.Finish("hut");
    t.PointAt(PackedCell(2, 5));
    PlacementInputMode& mode = t.Place("hut");
    ASSERT_EQ(mode.Queue(), t.q.queue);
    // A second mode on the same queue, owned by the test. The world's tick destroys the mode it
    // holds, yet the press at the end needs a living mode whose producer is gone.
    PlacementInputMode spare(*t.q.queue, "hut", *t.renderer);
    // Each owner of the factory has to let go in turn: the world on its tick, the presenter on its
    // render tick, the kept list, and last the test's own handle. The weak pointer is taken before
    // that handle is reset, and if it has not expired the checks below would run against a living
    // queue.
    t.q.factory->Destroy();
    t.q.Tick();
    t.renderer->TickRender(); // the presenter lets go of what left the world, as before each frame
    std::erase(t.q.w.kept, t.q.factory);
    const std::weak_ptr<SimEntity> producer = t.q.factory;
    t.q.factory.reset();
    t.q.queue = nullptr;
    ASSERT_TRUE(producer.expired()) << "the world let the factory go";

    // The mode answers null instead of a dangling pointer, so it must notice that the producer has
    // gone even before its next tick.
    EXPECT_EQ(mode.Queue(), nullptr);
    t.renderer->PrepareRenderables();
    EXPECT_TRUE(mode.WorldInteraction(*t.renderer, t.World()).empty());
    t.World().TickInputMode();
    EXPECT_EQ(t.Mode(), nullptr) << "the engine's tick ends the mode";
    PointerInput press;
    press.Kind = PointerEventKind::Down;
    press.Buttons = PointerButtons::Left;
    UnsyncedRegion::Run(false, &t.World(), [&] { EXPECT_TRUE(spare.PlacementCommands(press).empty()); });
}

// Yields one renderable, counting how often it was asked.
class OneItem final : public DrawItemProducer {
public:
    explicit OneItem(int* asked) : asked_(asked) {}

protected:
    // A fresh copy shares the counter, so passes over copies add up in the same int. That int must
    // outlive each copy.
    std::shared_ptr<DrawItemProducer> Fresh() const override { return std::make_shared<OneItem>(asked_); }
    RenderablePtr Produce(int32_t step) override {
        // The end of the sequence is tested before counting, so one full pass adds exactly one
        // however often the end is asked for.
        if (step > 0) return nullptr;
        ++*asked_;
        return std::make_shared<const ::Veltor::Testing::StillRenderable>();
    }

private:
    int* asked_;
};

// A mode with one item in each of its three draw sequences.
class ShowingMode final : public CommandInputMode {
public:
    std::shared_ptr<DrawItemProducer> WorldRenderables(SimulationWorld&) const override {
        return std::make_shared<OneItem>(&world);
    }
    std::shared_ptr<DrawItemProducer> ScreenRenderables(SimulationWorld&) const override {
        return std::make_shared<OneItem>(&screen);
    }
    std::shared_ptr<DrawItemProducer> Annotations(SimulationWorld&) const override {
        return std::make_shared<OneItem>(&annotations);
    }
    // The sequence methods are const but hand out the addresses of these counters for writing,
    // hence mutable.
    mutable int world = 0;
    mutable int screen = 0;
    mutable int annotations = 0;
    static const TypeInfo& StaticType() {
        // TypeInfo is built once and kept by reference. Naming the base is what ties this local
        // class to CommandInputMode in the type system.
        static const TypeInfo& info = TypeInfo::Describe<ShowingMode>("ShowingMode").Base<CommandInputMode>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST_F(PlacementInputModeTest, TheWorldRendererDrawsTheCurrentModesThreeSequencesInTheirPasses) {
    // A first pass before the mode is set gives the baseline sizes.
    t.renderer->PrepareRenderables();
    const std::size_t world = t.renderer->WorldRenderables().size();
    const std::size_t overlays = t.renderer->OverlayRenderables().size();
    const std::size_t screen = t.renderer->ScreenRenderables().size();
    auto owned = std::make_unique<ShowingMode>();
    // The reference is taken before the pointer is moved into the world, which then owns the mode
    // and keeps it alive for the counter checks.
    ShowingMode& mode = *owned;
    UnsyncedRegion::Run(false, &t.World(), [&] { t.World().SetInputMode(std::move(owned)); });
    t.renderer->PrepareRenderables();
    // The lists are not emptied between the two passes, so the second adds the baseline again plus
    // the mode's one item. A baseline of 5 would give 5 + 5 + 1 = 11.
    EXPECT_EQ(t.renderer->WorldRenderables().size(), 2 * world + 1);
    EXPECT_EQ(t.renderer->OverlayRenderables().size(), 2 * overlays + 1) << "the annotations";
    EXPECT_EQ(t.renderer->ScreenRenderables().size(), 2 * screen + 1);
    EXPECT_EQ(mode.world, 1);
    EXPECT_EQ(mode.annotations, 1);
    EXPECT_EQ(mode.screen, 1);
}

TEST(PlacementVariantTest, PlugAndLineFormsMustCoverOneCell) {
    Testing::PaletteGridWorld t;
    auto plug = std::make_shared<PlugConfig>();
    // Both structures have a footprint two cells wide and one high, which breaks the one cell
    // rule. They have to be added before Start, as the queue looks their descriptors up
    // afterwards.
    t.Structure("wide-gun", {plug}, PlacementWorld::Footprint("xx", {2, 1}));
    t.Structure("wide-wall", {std::make_shared<SegmentBuilderConfig>()}, PlacementWorld::Footprint("xx", {2, 1}));
    t.Start();
    for (const char* name : {"wide-gun", "wide-wall"}) {
        try {
            // The constructor itself must throw, so the failure after it is reached when a wide
            // form was accepted. The error has to name the structure, so that the faulty content
            // can be found.
            PlacementVariant variant(*t.renderer, *t.q.queue, *t.q.queue->FindDescriptor(name));
            ADD_FAILURE() << name;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

} // namespace PlacementInputModeTests
} // namespace Veltor::Common
