/*
 * Checks which production queue a selection brings up, and whether the tabs or the grid are told
 * to show it. The fake widgets write what they are asked to do into one log owned by SyncWorld,
 * and the tests compare that log. SyncWorld::Start puts the fakes into the process-wide widget
 * root and creates the sync; Select then settles the world, replaces the selection, clears the log
 * and reports the change by hand.
 */
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridTabsControl.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteTabSync.h"

#include "ProductionPaletteWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common::Testing {
namespace PaletteTabSyncTests {

using Log = std::vector<std::string>;

// Names a queue after the entity that carries it, which tells a factory's own queue from the one
// on a participant's "player" entity.
std::string QueueName(const ProductionQueue* queue) {
    return queue == nullptr ? "none" : queue->Entity().Descriptor()->Name();
}

class FakeGrid final : public IconGridControl {
public:
    FakeGrid(Log& log, SimulationWorld& world) : IconGridControl(world, nullptr), log_(&log) { Id = "grid"; }
    ProductionQueue* Source() const override { return source_; }
    // The grid's own SetSource runs after the log line: what it selects and
    // rebuilds is logged through the overrides below.
    void SetSource(ProductionQueue* queue) override {
        // Stored before the base class runs, so that a call to Source from there already gets the
        // new queue.
        source_ = queue;
        log_->push_back("grid shows " + QueueName(queue));
        IconGridControl::SetSource(queue);
    }
    void SelectSourceEntry() override { log_->push_back("grid selects"); }
    void RebuildIcons() override { log_->push_back("grid rebuilds"); }
    // Names IconGridControl as the base, so that the fake counts as a grid where widgets are told
    // apart by type.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeGrid>("PaletteTestGrid").Base<IconGridControl>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
    ProductionQueue* source_ = nullptr;
};

class FakeTabs final : public IconGridTabsControl {
public:
    FakeTabs(Log& log, SimulationWorld& world) : IconGridTabsControl(world), log_(&log) { Id = "tabs"; }
    // The base class is not called, so a change of queue leaves exactly one line in the log.
    void SetSource(ProductionQueue* queue) override { log_->push_back("tabs show " + QueueName(queue)); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeTabs>("PaletteTestTabs").Base<IconGridTabsControl>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
};

struct SyncWorld : ProductionPaletteWorld {
    explicit SyncWorld(bool withTabs = false) : withTabs_(withTabs) {
        WidgetRoot::Instance().Reset();
        config.GridWidgetId = "grid";
        config.TabsWidgetId = "tabs";
    }
    // The widgets hold a pointer to the log; emptying the root here, before the members are
    // destroyed, keeps them from outliving it there.
    ~SyncWorld() { WidgetRoot::Instance().Reset(); }
    void Start() {
        ProductionPaletteWorld::Start();
        WidgetRoot::Instance().Root().AddChild(std::make_shared<FakeGrid>(log, w.World()));
        if (withTabs_) WidgetRoot::Instance().Root().AddChild(std::make_shared<FakeTabs>(log, w.World()));
        sync = std::make_unique<PaletteTabSync>(w.World(), &config);
    }
    // The log is cleared only after settling and selecting, so it holds just what SelectionChanged
    // causes.
    void Select(std::vector<SimEntity*> entities) {
        Settle();
        Selection().Clear();
        for (SimEntity* e : entities) Selection().Add(*e);
        log.clear();
        sync->SelectionChanged();
    }

    bool withTabs_;
    Log log;
    PaletteTabSyncConfig config;
    std::unique_ptr<PaletteTabSync> sync;
};

TEST(PaletteTabSyncTest, TheSelectedProducersOwnQueueIsShown) {
    for (bool withTabs : {false, true}) {
        SyncWorld t(withTabs);
        t.Start();
        SimEntity* factory = t.Make("factory", t.w.ally);
        // The crate comes first in the selection but produces nothing, so it has to be passed over
        // in favour of the factory.
        t.Select({t.Make("crate", t.w.ally), factory});
        const Log expected =
            withTabs ? Log{"tabs show factory"} : Log{"grid shows factory", "grid selects", "grid rebuilds"};
        EXPECT_EQ(t.log, expected);
    }
}

TEST(PaletteTabSyncTest, AProducerWithoutAQueueShowsTheParticipantsQueueOfItsType) {
    SyncWorld t;
    t.Start();
    t.Select({t.Make("plant", t.w.ally)});
    EXPECT_EQ(t.log, (Log{"grid shows player", "grid selects", "grid rebuilds"}));
    // Both participants' entities are called "player", so the log cannot tell their queues apart;
    // the address can.
    EXPECT_EQ(t.sync->ChooseQueue(), &ProductionPaletteWorld::OwnQueue(t.w.ally));
}

TEST(PaletteTabSyncTest, OtherParticipantsEntitiesAndUnfittingSelectionsChangeNothing) {
    SyncWorld t;
    t.Start();
    // With an active queue at hand, an empty log must come from the selection itself and not from
    // the lack of a queue to show.
    t.Make("plant", t.w.ally); // the participant's queue is active
    t.Select({t.Make("factory", t.w.enemy), t.Make("plant", t.w.enemy)});
    EXPECT_TRUE(t.log.empty()) << "only the local participant's entities count";
    t.Select({t.Make("crate", t.w.ally)});
    EXPECT_TRUE(t.log.empty()) << "nothing produces the queue's type";
}

TEST(PaletteTabSyncTest, AQueueWithNothingBuildableIsNeverShown) {
    SyncWorld t;
    // No type is built by ships: the factory's queue is active, but empty.
    t.queueConfig->QueueKind = "ship";
    // The producer and both queues change type together, so they still fit each other while "tank"
    // and "jeep" remain vehicles that none of them builds.
    t.spawnerConfig->ProducedTypes = {"ship"};
    t.playerQueueConfig->QueueKind = "ship";
    t.Start();
    SimEntity* factory = t.Make("factory", t.w.ally);
    t.Select({factory});
    EXPECT_TRUE(factory->Get<ProductionQueue>().Active());
    EXPECT_FALSE(factory->Get<ProductionQueue>().HasUnlockedTypes());
    EXPECT_TRUE(t.log.empty());
}

TEST(PaletteTabSyncTest, MissingWidgetsOrWidgetsOfAnotherKindMakeItDoNothing) {
    SyncWorld t;
    t.Start();
    // The sync already exists at this point, so the checks below hold only if it does not cling to
    // the grid that was there when it was created.
    WidgetRoot::Instance().Reset();
    auto stranger = std::make_shared<WidgetNode>();
    // The id matches the configured grid but the type does not, so a lookup by id alone would
    // wrongly accept this widget.
    stranger->Id = "grid";
    WidgetRoot::Instance().Root().AddChild(stranger);
    SimEntity* factory = t.Make("factory", t.w.ally);
    for (int i = 0; i < 2; ++i) {
        t.Select({factory});
        EXPECT_EQ(t.sync->Grid(), nullptr);
        EXPECT_EQ(t.sync->Tabs(), nullptr);
    }
    EXPECT_TRUE(t.log.empty());
}

} // namespace PaletteTabSyncTests
} // namespace Veltor::Common::Testing
