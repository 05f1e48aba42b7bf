/*
 * Tests the strip of icons that shows what one participant's production queues are working on.
 * StripWorld supplies factories and buildable kinds, and the fixture puts a ProductionStrip into a
 * small widget frame with recorded drawing, fonts and tooltips. Tests queue items, usually tick
 * the world, and then let Collect gather the cells or DrawPassA draw them and set the widths as
 * well. Hovering builds on that: the strip needs a drawn width before the pointer can hit it, and
 * its own Tick then picks the cell and the tooltip. The later tests cover items or strips that
 * vanish while something still refers to them.
 */
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/UI/Stats/ProductionStrip.h"

#include "IconStripFixture.h"
#include "Veltor.Mods.Common/UI/Palette/ProductionPaletteWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common::Testing {
namespace ProductionStripTests {

// "alpha" (palette order 1) and "bravo" (2) take 100 ticks; "k0" to "k7"
// (orders 10 to 17) have no pictures.
struct StripWorld : ProductionPaletteWorld {
    // The sequences and all kinds are registered before Start(). The lambda keeps a reference to
    // sequences, which must therefore outlive this world.
    explicit StripWorld(OfferedSequences& sequences) {
        w.worldParts.push_back([&sequences] { return sequences.Part(); });
        Kind("alpha", 1);
        Kind("bravo", 2);
        for (int i = 0; i < 8; ++i) Kind("k" + std::to_string(i), 10 + i);
        Start();
    }
    void Kind(const std::string& name, int32_t order) {
        auto producible = std::make_shared<ProducibleConfig>();
        producible->QueueTypes = {"vehicle"};
        producible->PaletteOrder = order;
        producible->BuildDuration = 100;
        w.AddDescriptor(name, {producible});
    }
    SimEntity* Factory(ParticipantObject* owner) { return Make("factory", owner); }
    // Hands the start command straight to the factory. The factory must be held by a shared
    // pointer, because the command takes one to it.
    static void Queue(SimEntity* factory, const std::string& item) {
        CommandRecord start =
            CommandRecord::CreateBasic(std::string(ProductionQueue::StartCommand), factory->shared_from_this(), false);
        start.SetTargetText(item);
        start.SetExtraData(1);
        factory->DeliverCommand(start);
    }
    // The queue's head, for the tests to put into a state.
    static ProductionItem& Head(SimEntity* factory) {
        return const_cast<ProductionItem&>(*factory->Get<ProductionQueue>().HeadItem());
    }
};

class ProductionStripTest : public IconStripTest {
protected:
    void SetUp() override {
        IconStripTest::SetUp();
        strip = std::make_shared<ProductionStrip>(t.w.World(), *renderer);
        // Reads the shown member at every call, so a test can switch the participant or set it to
        // null after the strip is built.
        strip->Participant = [this] { return shown; };
        strip->TooltipContainer = "tips";
        Frame(strip);
    }
    void TearDown() override {
        // The strip was built on the fixture's renderer and world, so this share of it is dropped
        // before the base tears down.
        strip.reset();
        IconStripTest::TearDown();
    }
    std::vector<std::string> CellNames() const {
        std::vector<std::string> names;
        // Writes a cell as name, x and count: two queues at bravo give "bravox2".
        for (const ProductionStripIcon& icon : strip->Icons())
            names.push_back(icon.Item->Name() + "x" + std::to_string(icon.Count));
        return names;
    }

    // Declared before shown, whose initial value is read from this world.
    StripWorld t{sequences};
    ParticipantObject* shown = t.w.ally;
    std::shared_ptr<ProductionStrip> strip;
};

TEST_F(ProductionStripTest, QueuesAtOneItemShareACellAndOtherParticipantsQueuesNeverJoin) {
    SimEntity* first = t.Factory(t.w.ally);
    SimEntity* second = t.Factory(t.w.ally);
    SimEntity* third = t.Factory(t.w.ally);
    SimEntity* theirs = t.Factory(t.w.enemy);
    t.Settle();
    StripWorld::Queue(first, "bravo");
    StripWorld::Queue(second, "bravo");
    StripWorld::Queue(third, "alpha");
    // The enemy's queue also starts with bravo; if it were counted, that cell would show 3 instead
    // of 2.
    StripWorld::Queue(theirs, "bravo");
    StripWorld::Queue(theirs, "alpha");
    t.w.World().Tick();

    strip->DrawPassA();
    EXPECT_EQ(CellNames(), (std::vector<std::string>{"alphax1", "bravox2"})) << "by the items' palette order";
    EXPECT_EQ(strip->Icons()[0].Position, Int2Pair(10, 20));
    // A cell is 32 pixels wide with a gap of 1, so the second starts at 10 + 33 = 43.
    EXPECT_EQ(strip->Icons()[1].Position, Int2Pair(43, 20));
    EXPECT_EQ(strip->Icons()[1].Item, first->Get<ProductionQueue>().HeadItem()) << "the earliest queue on a tie";

    // Pictures at half scale centred on the cells, then the clocks.
    EXPECT_EQ(FramesOfWidth(5), (std::vector<int32_t>{0}));
    EXPECT_EQ(FramesOfWidth(6), (std::vector<int32_t>{0}));
    ASSERT_EQ(FramesOfWidth(4).size(), 2u);
    EXPECT_EQ(draws.sprites[0].Scale.X, 0.5f);
    // The picture is 5 wide and drawn at half scale, so it covers 2.5 pixels. Centred on 10 + 16 =
    // 26, its left edge is 24.75.
    EXPECT_EQ(draws.sprites[0].Position.X, 10 + 16 - 5 * 0.5f / 2);
    // One queue's cell has no count, two queues' cell shows 2.
    EXPECT_EQ(Texts("tiny"), (std::vector<std::string>{"2"}));
    const auto& texts = fonts.faces.at("tiny-bold")->draws;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].Text, strip->ItemText(*strip->Icons()[1].Item, t.w.World().Timestep()));
    // The fake font is one pixel per character and the half is rounded down: a text of five
    // characters starts at 59 - 2 = 57.
    EXPECT_EQ(texts[1].X, 43 + 16 - static_cast<int32_t>(texts[1].Text.size()) / 2);
    EXPECT_EQ(texts[1].Y, 20 + 12);
    EXPECT_EQ(fonts.faces.at("tiny")->draws[0].Y, 20);
}

TEST_F(ProductionStripTest, AGroupShowsItsDoneItemFirstThenRunningThenHeldOnesNearestFirst) {
    SimEntity* first = t.Factory(t.w.ally);
    SimEntity* second = t.Factory(t.w.ally);
    t.Settle();
    StripWorld::Queue(first, "alpha");
    StripWorld::Queue(second, "alpha");
    t.w.World().Tick();
    ProductionItem& a = StripWorld::Head(first);
    ProductionItem& b = StripWorld::Head(second);
    struct Case {
        const char* name;
        bool aDone, aHeld, bDone, bHeld;
        int32_t aLeft, bLeft;
        ProductionItem* shown;
    };
    // In these rows a belongs to the earlier queue. State outranks time: in the third case a has 1
    // frame left and b has 90, yet b is shown because it is done. Frames left decide within one
    // state, and the earlier queue wins a tie.
    const Case cases[] = {
        {"running: the nearer", false, false, false, false, 50, 40, &b},
        {"equal: the earlier queue", false, false, false, false, 40, 40, &a},
        {"done behind a nearer one", false, false, true, false, 1, 90, &b},
        {"done and held ranks as done", false, false, true, true, 1, 90, &b},
        {"held after running", false, true, false, false, 1, 90, &b},
        {"both held: the nearer", false, true, false, true, 60, 50, &b},
    };
    for (const Case& c : cases) {
        // Both items are reused, so every case sets all six values. Collect() is called without
        // ticking the world, which could change the frames left.
        a.SetFinished(c.aDone);
        a.SetHold(c.aHeld);
        a.SetFramesLeft(c.aLeft);
        b.SetFinished(c.bDone);
        b.SetHold(c.bHeld);
        b.SetFramesLeft(c.bLeft);
        strip->Collect();
        ASSERT_EQ(strip->Icons().size(), 1u) << c.name;
        EXPECT_EQ(strip->Icons()[0].Item, c.shown) << c.name;
        EXPECT_EQ(strip->Icons()[0].Count, 2) << c.name;
    }
}

TEST_F(ProductionStripTest, TheItemTextIsTheHoldTheReadyOrTheRoundedUpTimeText) {
    SimEntity* factory = t.Factory(t.w.ally);
    t.Settle();
    StripWorld::Queue(factory, "alpha");
    t.w.World().Tick();
    ProductionItem& item = StripWorld::Head(factory);
    struct Case {
        bool done, held;
        int32_t left, timestep;
        std::string text;
    };
    // A hold wins over ready, although such an item still ranks as done in its group. Times round
    // up to whole seconds: 25 frames of 40 ms are 1000 ms, giving 1, while 26 are 1040 ms, giving
    // 2.
    const Case cases[] = {
        {false, true, 10, 40, strip->HoldText},     {true, false, 0, 40, strip->ReadyText},
        {true, true, 0, 40, strip->HoldText},       {false, false, 25, 40, FormatClockText(1)},
        {false, false, 26, 40, FormatClockText(2)}, {false, false, 1500, 40, FormatClockText(60)},
    };
    for (const Case& c : cases) {
        item.SetFinished(c.done);
        item.SetHold(c.held);
        item.SetFramesLeft(c.left);
        EXPECT_EQ(strip->ItemText(item, c.timestep), c.text) << c.left;
    }
}

TEST_F(ProductionStripTest, TheStripAndItsFrameWidenWithTheCells) {
    std::vector<SimEntity*> factories;
    for (int i = 0; i < 8; ++i) factories.push_back(t.Factory(t.w.ally));
    t.Settle();
    for (int i = 0; i < 3; ++i) StripWorld::Queue(factories[i], "k" + std::to_string(i));
    t.w.World().Tick();
    strip->DrawPassA();
    EXPECT_EQ(strip->Icons().size(), 3u);
    // Three cells need 3 * 33 = 99 pixels, so the minimum of 240 decides.
    EXPECT_EQ(strip->Bounds.Width, 240) << "never below the minimum";
    EXPECT_EQ(parent->Bounds.Width, 10 + 240);
    EXPECT_EQ(sibling->Bounds.Width, 240 + 10 - 5);
    EXPECT_EQ(grandparent->Bounds.Width, 260 + 25) << "the panel is the widest child";

    for (int i = 3; i < 8; ++i) StripWorld::Queue(factories[i], "k" + std::to_string(i));
    t.w.World().Tick();
    strip->DrawPassA();
    EXPECT_EQ(strip->Icons().size(), 8u);
    // Eight cells need 8 * 33 = 264 pixels, which now exceeds the minimum.
    EXPECT_EQ(strip->Bounds.Width, 264);
    EXPECT_EQ(parent->Bounds.Width, 10 + 264);
    EXPECT_EQ(sibling->Bounds.Width, 264);
    // The parent has grown to 274 and passes the 260 that decided the width before.
    EXPECT_EQ(grandparent->Bounds.Width, 10 + 264 + 25) << "now the parent is";

    auto alone = std::make_shared<ProductionStrip>(t.w.World(), *renderer);
    alone->Participant = [this] { return shown; };
    // Drawing also resizes the surrounding widgets, so a strip that was never put into a parent
    // cannot be drawn.
    EXPECT_THROW(alone->DrawPassA(), NullReferenceError) << "a strip outside its frame";
}

TEST_F(ProductionStripTest, TheTooltipFollowsTheCellUnderThePointerAndHidesWithoutAParticipant) {
    SimEntity* factory = t.Factory(t.w.ally);
    t.Settle();
    StripWorld::Queue(factory, "alpha");
    t.w.World().Tick();
    strip->DrawPassA();
    // The pointer moves after the first draw, because until then the strip has no width to hit.
    // The point (20, 30) lies in the first cell, which starts at (10, 20).
    MovePointer({20, 30});
    ASSERT_EQ(WidgetRoot::Instance().Hovered(), strip.get());
    strip->Tick();
    EXPECT_EQ(strip->Hovered(), factory->Get<ProductionQueue>().HeadItem());
    EXPECT_EQ(host->TemplateId(), strip->TooltipTemplate);
    clock.Advance(1000);
    ASSERT_TRUE(host->IsShowing());
    using Lookup = std::function<const ProductionItem*()>;
    const std::any* lookup = loader.kept.Find(std::string(IconStripTooltip::LookupArgument));
    ASSERT_NE(lookup, nullptr);
    // The cast needs exactly the function type that was stored; a different signature would throw
    // std::bad_any_cast.
    EXPECT_EQ(std::any_cast<Lookup>(*lookup)(), strip->Hovered());

    const int32_t id = host->CurrentId();
    strip->Tick();
    EXPECT_EQ(host->CurrentId(), id) << "the same cell keeps its tooltip";

    // Without a participant the cells are cleared but the width stays, so the pointer is still
    // over the strip and the tooltip has to go for lack of a cell.
    shown = nullptr;
    strip->DrawPassA();
    EXPECT_TRUE(strip->Icons().empty());
    EXPECT_EQ(strip->Bounds.Width, 240) << "nothing changes without a participant";
    strip->Tick();
    EXPECT_EQ(strip->Hovered(), nullptr);
    EXPECT_FALSE(host->TemplateId().has_value()) << "the pointer is on the strip, but on no cell";

    // The pointer has not moved since, so drawing and ticking alone must bring the tooltip back.
    shown = t.w.ally;
    strip->DrawPassA();
    strip->Tick();
    ASSERT_TRUE(host->TemplateId().has_value());
    MovePointer({400, 300});
    strip->Tick();
    EXPECT_EQ(strip->Hovered(), nullptr);
    EXPECT_FALSE(host->TemplateId().has_value()) << "leaving the strip";
}

TEST_F(ProductionStripTest, TheTooltipsLookupAnswersOnlyWhatTheStripStillShows) {
    SimEntity* factory = t.Factory(t.w.ally);
    t.Settle();
    StripWorld::Queue(factory, "alpha");
    t.w.World().Tick();
    strip->DrawPassA();
    MovePointer({20, 30});
    strip->Tick();
    clock.Advance(1000);
    ASSERT_TRUE(host->IsShowing());
    const std::any* kept = loader.kept.Find(std::string(IconStripTooltip::LookupArgument));
    ASSERT_NE(kept, nullptr);
    // A copy of the function, so it can be called after the item and even the strip are gone.
    const auto lookup = std::any_cast<std::function<const ProductionItem*()>>(*kept);
    ProductionQueue& queue = factory->Get<ProductionQueue>();
    EXPECT_EQ(lookup(), queue.HeadItem());

    // The strip is not drawn again before the next lookup, so its cells still date from before the
    // cancel. The lookup has to check the queue rather than return the remembered item.
    queue.CancelByName("alpha", 1);
    ASSERT_EQ(queue.HeadItem(), nullptr);
    EXPECT_EQ(lookup(), nullptr) << "the item left the queue since the strip drew it";

    StripWorld::Queue(factory, "alpha");
    strip->DrawPassA();
    // The parent and the fixture each hold a share, and the strip is destroyed once both are
    // released. The lookup must not keep it alive or touch it afterwards.
    parent->RemoveChild(strip.get());
    strip.reset();
    EXPECT_EQ(lookup(), nullptr) << "the strip is gone";
}

TEST_F(ProductionStripTest, AWidthThatMovesTheEdgeAcrossThePointerLooksAgainNextTickUnlessTheStripIsGone) {
    MovePointer({100, 30});
    ASSERT_NE(WidgetRoot::Instance().Hovered(), strip.get()) << "the strip is 0 wide so far";
    // Drawing widens the strip from 0 to 240, so it now spans x 10 to 250 and covers the pointer
    // at 100. The hovered widget changes when the delayed action runs.
    strip->DrawPassA();
    RunDueDelayedActions();
    EXPECT_EQ(WidgetRoot::Instance().Hovered(), strip.get());

    strip->Bounds.Width = 0;
    // Moving to the same point makes the root look again, so the strip, now 0 wide, is no longer
    // the hovered widget.
    MovePointer({100, 30});
    WidgetNode* before = WidgetRoot::Instance().Hovered();
    ASSERT_NE(before, strip.get());
    strip->DrawPassA();
    // The delayed look is already scheduled when the strip is destroyed, so the action must notice
    // that its strip is gone and do nothing.
    parent->RemoveChild(strip.get());
    strip.reset();
    // A new look at the pointer would find this one.
    auto cover = std::make_shared<WidgetNode>();
    cover->Bounds = IntRect(0, 0, 400, 400);
    WidgetRoot::Instance().Root().AddChild(cover);
    RunDueDelayedActions();
    EXPECT_EQ(WidgetRoot::Instance().Hovered(), before) << "the strip went before the tick";
}

TEST_F(ProductionStripTest, ACloneKeepsTheSettingsAndStartsEmpty) {
    SimEntity* factory = t.Factory(t.w.ally);
    t.Settle();
    StripWorld::Queue(factory, "alpha");
    t.w.World().Tick();
    strip->MinimumWidth = 100;
    strip->DrawPassA();
    const std::shared_ptr<WidgetNode> copy = strip->Clone();
    auto* clone = TypeCast<ProductionStrip>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->MinimumWidth, 100);
    EXPECT_EQ(clone->TooltipContainer, "tips");
    // The original has one cell by now; the copy takes over the settings but neither cells nor
    // clocks.
    EXPECT_TRUE(clone->Icons().empty());
    EXPECT_EQ(clone->ClockCount(), 0u);
    // Collect() does not need a parent, so it works on this copy, which was never put into a
    // frame.
    EXPECT_TRUE(clone->Collect()) << "the participant source is shared";
    EXPECT_EQ(clone->Icons().size(), 1u);
}

} // namespace ProductionStripTests
} // namespace Veltor::Common::Testing
