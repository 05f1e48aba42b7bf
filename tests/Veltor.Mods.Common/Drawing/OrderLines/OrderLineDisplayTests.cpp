/*
 * Checks when a unit's order lines are shown and what they are made of. LineWorld ties the display
 * to settings, a configuration and a hand-moved clock that the tests control, and Pointing stands
 * for an order with known targets. RefreshDisplayTime opens a time window, ShouldDraw weighs that
 * window against the settings, the input mode and the owner, and BuildLines and Markers turn
 * pending orders into drawable items. The last test covers the path from an issued command to the
 * refresh at the end of the frame.
 */
#include "Veltor.Mods.Common/Drawing/OrderLines/OrderLineDisplay.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Simulation/WorldInputMode.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/DrawItems/TargetLineItem.h"
#include "Veltor.Mods.Common/Drawing/OrderLines/AllOrderLinesMode.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace OrderLineDisplayTests {

// An order that points its lines at the given nodes and never ends.
class Pointing final : public EntityAction, public TargetLineSource {
public:
    explicit Pointing(std::vector<TargetLineNode> nodes) : nodes_(std::move(nodes)) {}
    Generator<TargetLineNode> TargetLineNodes(const SimEntity&) const override {
        for (const TargetLineNode& node : nodes_) co_yield node;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Pointing>("OrderLinePointing").Base<EntityAction>().Interface<TargetLineSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Returning false keeps the order unfinished, so its state changes only when a test sets it.
    bool Tick(SimEntity&) override { return false; }

private:
    std::vector<TargetLineNode> nodes_;
};

class PlainMode : public Object, public WorldInputMode {
public:
    void Deactivate(SimulationWorld&) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PlainMode>("OrderLinesPlainMode").Interface<WorldInputMode>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Differs from PlainMode only in carrying the AllOrderLinesMode interface, which is enough to make
// the display show its lines.
class LinesMode final : public PlainMode, public AllOrderLinesMode {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<LinesMode>("OrderLinesTestMode").Base<PlainMode>().Interface<AllOrderLinesMode>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

constexpr ArgbColor Red{0xFFFF0000}, Green{0xFF00FF00};

// Y and Z stay 0, so a target can be recognised by its X alone.
CommandTarget At(int32_t x) { return CommandTarget::Position(Int3Position(x, 0, 0)); }

struct LineWorld {
    LineWorld() {
        w.Start();
        // The tests change the settings after this call and expect the display to follow, so the
        // world has to work from this object and not from a snapshot.
        w.World().UseGameSettings(settings);
        // The first segment gets values different from those of the others, so that a mix-up of
        // the two looks shows in the checks.
        config.FirstSegmentThickness = 3;
        config.FirstSegmentEndSize = 5;
        config.SegmentThickness = 1;
        config.SegmentEndSize = 2;
        unit = Owned(w.viewer);
        auto sheet = Sheet::CreateSquare(Sheet::FullColourKind, 16);
        sprite = std::make_shared<const SpriteFrame>(
            SpriteFrame::CreateDefaultOffset(sheet, {0, 0}, {4, 4}, SpriteFrame::FullColourChannel, 1));
    }
    // Each unit gets a display of its own, while the configuration and the clock are common to
    // them. The units stand at X = 100, where their lines begin.
    SimEntity* Owned(ParticipantObject* owner) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<OrderLineDisplay>(config, clock));
        return w.Unit(owner, Int3Position(100, 0, 0), std::move(parts));
    }
    // Adds the order behind those already queued and sets its state afterwards, so the given state
    // is the one that stands when the method returns.
    std::shared_ptr<Pointing> Order(SimEntity* entity, std::vector<TargetLineNode> nodes,
                                    EntityActionState state = EntityActionState::Queued) {
        auto action = std::make_shared<Pointing>(std::move(nodes));
        entity->QueueAction(true, action);
        action->SetState(state);
        return action;
    }
    OrderLineDisplay& Display(SimEntity* entity) { return entity->Get<OrderLineDisplay>(); }

    Testing::RulesWorld w;
    GameSettings settings;
    OrderLineDisplayConfig config;
    ManualMillisecondClock clock{10000};
    SimEntity* unit = nullptr;
    std::shared_ptr<const SpriteFrame> sprite;
};

TEST(OrderLineDisplayTest, SegmentsChainFromTheCentreThroughPendingTargetsSkippingMarkersAndInvalidNodes) {
    LineWorld w;
    // Forcing the lines takes the display time out of the picture, as this test never refreshes
    // it.
    w.settings.ForceOrderLines = true;
    auto done = w.Order(w.unit, {{At(900), Red}});
    auto cancelling = w.Order(w.unit, {{At(800), Red}});
    // The node without a target is skipped, and nodes with a sprite become markers. That leaves
    // 400, 500 and 700, so the lines run 100 to 400, 400 to 500 and 500 to 700, each in the colour
    // of the node it ends at. The chain carries on from one order into the next.
    w.Order(w.unit, {{CommandTarget::None, Red}, {At(300), Green, w.sprite}, {At(400), Red}, {At(500), Green}});
    w.Order(w.unit, {{At(600), Red, w.sprite}, {At(700), Green}}, EntityActionState::Queued);
    // With these states the targets at 900 and 800 must appear neither as lines nor as markers.
    done->SetState(EntityActionState::Done);
    cancelling->SetState(EntityActionState::Canceling);

    const RenderableList& lines = w.Display(w.unit).BuildLines(*w.unit);
    struct Segment {
        int32_t From, To, Thickness, EndSize;
        ArgbColor Colour;
    };
    // The first drawn segment takes the first-segment look although nodes
    // before it were skipped; markers add no segment and break no chain.
    const Segment expected[] = {{100, 400, 3, 5, Red}, {400, 500, 1, 2, Green}, {500, 700, 1, 2, Green}};
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto* line = dynamic_cast<const TargetLineItem*>(lines[i].get());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Position().X, expected[i].From) << i;
        EXPECT_EQ(line->End().X, expected[i].To) << i;
        EXPECT_EQ(line->Thickness(), expected[i].Thickness) << i;
        EXPECT_EQ(line->EndSize(), expected[i].EndSize) << i;
        EXPECT_EQ(line->Colour(), expected[i].Colour) << i;
    }

    std::vector<int32_t> markers;
    for (const RenderablePtr& item : w.Display(w.unit).Markers(*w.unit, std::nullopt)->Items()) {
        markers.push_back(item->Position().X);
        EXPECT_EQ(item->ZOffset(), ActionMarkerProducer::MarkerDepthOffset);
    }
    // These are the two nodes with a sprite that BuildLines left out.
    EXPECT_EQ(markers, (std::vector<int32_t>{300, 600}));
}

TEST(OrderLineDisplayTest, WhenTheLinesShow) {
    LineWorld w;
    w.Order(w.unit, {{At(400), Red}});
    SimEntity* allied = w.Owned(w.w.ally);
    w.Order(allied, {{At(400), Red}});
    SimEntity* hostile = w.Owned(w.w.enemy);
    w.Order(hostile, {{At(400), Red}});

    struct Case {
        const char* what;
        int32_t mode;
        bool force;
        bool allLinesMode;
        // Milliseconds beyond the display time. At 0 the clock stands exactly on VisibleUntil,
        // which still counts as visible; at 1 the window has closed.
        int64_t pastDisplayTime;
        bool own, ally, enemy;
    };
    // Setting 2 shows lines for the display time, or longer when forced or in the all-lines mode.
    // Setting 1 still allows forcing, and setting 0 hides the lines whatever else is asked. Enemy
    // lines stay hidden in each case.
    const Case cases[] = {
        {"just within the display time", 2, false, false, 0, true, true, false},
        {"past it", 2, false, false, 1, false, false, false},
        {"forced", 2, true, false, 1, true, true, false},
        {"all-lines mode", 2, false, true, 1, true, true, false},
        {"setting 0, even forced", 0, true, true, 0, false, false, false},
        {"setting 1, forced", 1, true, false, 1, true, true, false},
    };
    for (const Case& c : cases) {
        // Every case starts from setting 2 and a plain mode. A refresh under setting 1 would leave
        // the time unchanged, and a LinesMode left over from the case before would show lines that
        // should be hidden.
        w.settings.OrderLineMode = 2;
        w.settings.ForceOrderLines = false;
        UnsyncedRegion::Run(false, &w.w.World(), [&] { w.w.World().SetInputMode(std::make_unique<PlainMode>()); });
        for (SimEntity* e : {w.unit, allied, hostile}) {
            w.Display(e).RefreshDisplayTime(*e);
            EXPECT_EQ(w.Display(e).VisibleUntil(), w.clock.NowMilliseconds() + w.config.DisplayTime);
        }
        // The case's own settings go in only after the refresh and the wait, so that they affect
        // drawing and not the refresh.
        w.clock.Advance(w.config.DisplayTime + c.pastDisplayTime);
        w.settings.OrderLineMode = c.mode;
        w.settings.ForceOrderLines = c.force;
        if (c.allLinesMode)
            UnsyncedRegion::Run(false, &w.w.World(), [&] { w.w.World().SetInputMode(std::make_unique<LinesMode>()); });
        EXPECT_EQ(w.Display(w.unit).ShouldDraw(*w.unit), c.own) << c.what;
        EXPECT_EQ(w.Display(allied).ShouldDraw(*allied), c.ally) << c.what;
        EXPECT_EQ(w.Display(hostile).ShouldDraw(*hostile), c.enemy) << c.what;
        // BuildLines makes the same decision as ShouldDraw and returns an empty list when the
        // lines are hidden.
        EXPECT_EQ(w.Display(w.unit).BuildLines(*w.unit).empty(), !c.own) << c.what;
        w.clock.Advance(10000);
    }
}

TEST(OrderLineDisplayTest, RefreshNeedsAPendingOrderAndASettingAboveOne) {
    LineWorld w;
    OrderLineDisplay& display = w.Display(w.unit);
    display.RefreshDisplayTime(*w.unit);
    EXPECT_EQ(display.VisibleUntil(), 0) << "no orders";
    auto done = w.Order(w.unit, {{At(400), Red}});
    auto cancelling = w.Order(w.unit, {{At(400), Red}});
    done->SetState(EntityActionState::Done);
    cancelling->SetState(EntityActionState::Canceling);
    display.RefreshDisplayTime(*w.unit);
    EXPECT_EQ(display.VisibleUntil(), 0) << "done and cancelling orders only";
    // Forced lines ignore the time window, so the empty results come from there being no pending
    // order.
    w.settings.ForceOrderLines = true;
    EXPECT_TRUE(display.BuildLines(*w.unit).empty());
    EXPECT_TRUE(display.Markers(*w.unit, std::nullopt)->Items().empty());
    w.settings.ForceOrderLines = false;

    // Now an order is pending, and the setting is the one thing that still holds the refresh back.
    w.Order(w.unit, {{At(400), Red}});
    w.settings.OrderLineMode = 1;
    display.RefreshDisplayTime(*w.unit);
    EXPECT_EQ(display.VisibleUntil(), 0) << "setting 1";
    w.settings.OrderLineMode = 2;
    display.RefreshDisplayTime(*w.unit);
    EXPECT_EQ(display.VisibleUntil(), 10000 + w.config.DisplayTime);
}

TEST(OrderLineDisplayTest, TheFollowUpRefreshesAtTheFrameEndForTheLocalParticipantOnly) {
    LineWorld w;
    SimEntity* allied = w.Owned(w.w.ally);
    for (SimEntity* e : {w.unit, allied}) {
        w.Order(e, {{At(400), Red}});
        // Both units ask for the follow-up, but only the one owned by the local participant gets a
        // new time. The allied unit keeps 0.
        IssueCommandFollowUp(*e);
    }
    EXPECT_EQ(w.Display(w.unit).VisibleUntil(), 0) << "not before the frame ends";
    w.w.World().Tick();
    EXPECT_EQ(w.Display(w.unit).VisibleUntil(), 10000 + w.config.DisplayTime);
    EXPECT_EQ(w.Display(allied).VisibleUntil(), 0);

    // An entity gone before the frame end is left alone.
    w.clock.Advance(50);
    IssueCommandFollowUp(*w.unit);
    // Sets only the mark for a disposed entity after the follow-up is queued; the object stays, so
    // its display can still be read below.
    w.unit->SetDisposed(true);
    w.w.World().Tick();
    EXPECT_EQ(w.Display(w.unit).VisibleUntil(), 10000 + w.config.DisplayTime);
}

} // namespace OrderLineDisplayTests
} // namespace Veltor::Common
