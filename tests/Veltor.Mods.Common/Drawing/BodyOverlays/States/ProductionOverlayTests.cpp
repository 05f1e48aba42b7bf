/*
 * Runs a production overlay on a simulated factory and checks which queues it takes up and when
 * its sprite is shown. Apart from the rules-text test, a test changes the configs first, calls
 * Start() to build the world from them, then sends orders and ticks. Queues are gathered at the
 * end of the first frame, so a tick has to come before the gathered list is read. A serving queue
 * on the building itself wins over the owner's queues; after that, visibility depends on a
 * started, unpaused item and on which producer the queue names.
 */
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/ProductionOverlay.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"
#include "Veltor.Mods.Common/Production/ProducerQueueConfig.h"

#include "Veltor.Mods.Common/Production/QueueWorld.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ProductionOverlayTests {

// The production queue world with the shown image "tank": the factory
// (the ally's, with a vehicle producer and queue) carries a sprite body and
// the overlay looping "lights"; "plant" has the same (with a vehicle
// producer of its own settings) but no queue. A tank takes 50 frames.
struct OverlayWorld {
    // The lambda pushed first is stored, not run: it reads sequences when called, and that pointer
    // is filled by the last statement here. The cache comes last because it is built from the
    // graphics content, whose loader and files must be set by then. The lambda captures this, so
    // an OverlayWorld has to stay where it was constructed.
    OverlayWorld() {
        q.w.worldParts.push_back([this] { return std::make_unique<Veltor::Testing::BodyTestSequences>(sequences); });
        sprites->Image = "tank";
        overlay->Sequence = "lights";
        // The factory and "plant" share these two config objects, so a change to overlay before
        // Start() reaches both kinds of building.
        q.factoryExtras = {sprites, overlay};
        graphics.sequenceLoader = &loader;
        graphics.sequenceFiles = {"sequences.yaml"};
        graphics.files.Set("sequences.yaml", Veltor::Testing::SpriteOverlayWorld::Sequences);
        sequences = std::make_unique<SequenceCache>(graphics.Files(), graphics, nullptr, nullptr);
    }
    SimEntity& Start() {
        q.Type("tank", 100, 50);
        // The lambda builds a new Spot per call, so two plants have separate parts although both
        // are constructed with the same position.
        q.w.AddDescriptor("plant", {std::make_shared<Testing::MadeBy>([] {
                                        return std::make_unique<Testing::Spot>(Int3Position(5 * 1024, 5 * 1024, 0));
                                    }),
                                    sprites, plantSpawner, overlay});
        SimEntity& factory = q.Start();
        return factory;
    }
    static ProductionOverlay& Overlay(SimEntity& e) { return e.Get<ProductionOverlay>(); }
    static bool Shown(SimEntity& e) { return Overlay(e).Overlay().IsVisible(); }
    // An order on the owner's own queue.
    void OrderAtOwner(const std::string& name) {
        // The command goes to the participant entity, which is where a queue added through
        // playerExtras lives, and not to the factory.
        std::shared_ptr<SimEntity> own = q.owner->ParticipantEntity()->shared_from_this();
        CommandRecord record = CommandRecord::CreateBasic(std::string(ProductionQueue::StartCommand), own, false);
        record.SetTargetText(name);
        record.SetExtraData(1);
        own->DeliverCommand(record);
    }

    std::shared_ptr<SpriteBodyConfig> sprites = std::make_shared<SpriteBodyConfig>();
    std::shared_ptr<ProductionOverlayConfig> overlay = std::make_shared<ProductionOverlayConfig>();
    // Kept apart from the factory's q.spawnerConfig, so a test can stop the factory from making
    // vehicles while plants still do.
    std::shared_ptr<ProductionExitSpawnerConfig> plantSpawner = [] {
        auto s = std::make_shared<ProductionExitSpawnerConfig>();
        s->ProducedTypes = {"vehicle"};
        return s;
    }();
    Veltor::Testing::TestGraphicsContent graphics;
    Veltor::Testing::CountedLoader loader;
    std::unique_ptr<SequenceCache> sequences;
    // Declared last and therefore destroyed first, while the graphics, the loader and the sequence
    // cache its world was set up with still exist.
    Testing::QueueWorld q;
};

TEST(ProductionOverlay, ShowsWhileItsQueueWorksOnAStartedItemThatIsNotPaused) {
    OverlayWorld o;
    SimEntity& factory = o.Start();
    ProductionOverlay& overlay = OverlayWorld::Overlay(factory);
    // An empty optional means "not gathered yet", which differs from a gathered list with no
    // queues in it.
    EXPECT_FALSE(overlay.Queues().has_value()) << "gathered at the end of the first frame";
    o.q.Order("tank");
    o.q.Tick();
    ASSERT_TRUE(overlay.Queues().has_value());
    ASSERT_EQ(overlay.Queues()->size(), 1u);
    EXPECT_EQ(overlay.Queues()->front(), o.q.queue);
    EXPECT_TRUE(overlay.IsProducing());
    EXPECT_TRUE(OverlayWorld::Shown(factory));

    // The last argument switches the pause: 1 pauses the item and 0 resumes it. A tank takes 50
    // frames and this test ticks four times, so the item cannot finish and hide the overlay by
    // itself.
    o.q.Send(ProductionQueue::PauseCommand, "tank", 1);
    o.q.Tick();
    // The item must still be queued here; otherwise the overlay could be hidden because the queue
    // is empty, not because of the pause.
    ASSERT_EQ(o.q.Names(), (std::vector<std::string>{"tank"}));
    EXPECT_FALSE(OverlayWorld::Shown(factory)) << "its only item is paused";
    o.q.Send(ProductionQueue::PauseCommand, "tank", 0);
    o.q.Tick();
    EXPECT_TRUE(OverlayWorld::Shown(factory));
    o.q.Send(ProductionQueue::CancelCommand, "tank", 1);
    o.q.Tick();
    EXPECT_FALSE(OverlayWorld::Shown(factory)) << "idle";
}

TEST(ProductionOverlay, AQueueServesWhenAProducerOfTheKindMakesItsTypeAndTheOverlayAdmitsIt) {
    struct Case {
        std::set<std::string> Admitted;
        std::vector<std::string> Produced;
        size_t Queues;
    };
    // An empty Admitted set admits any kind. The factory's queue is of kind "vehicle", so the
    // third case fails on the overlay's filter and the fourth on the producer, which makes only
    // "ship".
    const Case cases[] = {
        {{}, {"vehicle"}, 1},
        {{"vehicle", "ship"}, {"vehicle"}, 1},
        {{"aircraft"}, {"vehicle"}, 0},
        {{}, {"ship"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Queues);
        OverlayWorld o;
        o.overlay->QueueTypes = c.Admitted;
        o.q.spawnerConfig->ProducedTypes = c.Produced;
        SimEntity& factory = o.Start();
        o.q.Tick();
        // Reading through the optional relies on the tick above. In the cases expecting 0 it holds
        // an empty list.
        EXPECT_EQ(OverlayWorld::Overlay(factory).Queues()->size(), c.Queues);
    }
}

// Both queues are of kind "vehicle" and would serve, so a size of 1 and the factory queue's
// address show that the owner's queue is left out, not merely listed later.
TEST(ProductionOverlay, ItsOwnServingQueueHidesTheOwnersQueues) {
    OverlayWorld o;
    auto ownerQueue = std::make_shared<ProducerQueueConfig>();
    ownerQueue->QueueKind = "vehicle";
    o.q.playerExtras = {ownerQueue};
    SimEntity& factory = o.Start();
    o.q.Tick();
    ASSERT_EQ(OverlayWorld::Overlay(factory).Queues()->size(), 1u);
    EXPECT_EQ(OverlayWorld::Overlay(factory).Queues()->front(), o.q.queue);
}

TEST(ProductionOverlay, WithoutAQueueOfItsOwnItFollowsTheOwnersAndOnlyTheNamedProducerShows) {
    OverlayWorld o;
    auto ownerQueue = std::make_shared<ProducerQueueConfig>();
    ownerQueue->QueueKind = "vehicle";
    o.q.playerExtras = {ownerQueue};
    // The factory makes boats only: its vehicle queue serves nothing here.
    o.q.spawnerConfig->ProducedTypes = {"boat"};
    SimEntity& factory = o.Start();
    std::shared_ptr<SimEntity> first = o.q.Make("plant", o.q.owner);
    std::shared_ptr<SimEntity> second = o.q.Make("plant", o.q.owner);
    o.q.Registry(o.q.owner).Update();
    o.q.Tick();
    // There is one such queue per player. Comparing addresses proves that both plants follow this
    // very object and not queues of their own.
    ProductionQueue& shared = o.q.owner->ParticipantEntity()->Get<ProductionQueue>();
    for (SimEntity* plant : {first.get(), second.get()}) {
        ASSERT_EQ(OverlayWorld::Overlay(*plant).Queues()->size(), 1u);
        EXPECT_EQ(OverlayWorld::Overlay(*plant).Queues()->front(), &shared);
    }

    o.OrderAtOwner("tank");
    o.q.Tick();
    ASSERT_EQ(shared.QueuedItems().size(), 1u);
    // Either plant may be picked, so the test asks the queue which one it names and derives the
    // other from that. The 50-frame tank is still in work after one tick.
    SimEntity* named = shared.PickProducer().Entity;
    ASSERT_TRUE(named == first.get() || named == second.get());
    EXPECT_TRUE(OverlayWorld::Shown(*named));
    EXPECT_FALSE(OverlayWorld::Shown(named == first.get() ? *second : *first)) << "served, but not named";
    EXPECT_FALSE(OverlayWorld::Shown(factory));
}

// Players of both sides get the queue from playerExtras, and the plant has none of its own. No
// tick follows ChangeOwner, so the new list must be gathered within that call; waiting for a
// frame's end would leave the old owner's queue in place.
TEST(ProductionOverlay, AnOwnerChangeGathersTheQueuesAtOnce) {
    OverlayWorld o;
    auto ownerQueue = std::make_shared<ProducerQueueConfig>();
    ownerQueue->QueueKind = "vehicle";
    o.q.playerExtras = {ownerQueue};
    o.Start();
    std::shared_ptr<SimEntity> plant = o.q.Make("plant", o.q.owner);
    o.q.Tick();
    ProductionOverlay& overlay = OverlayWorld::Overlay(*plant);
    EXPECT_EQ(overlay.Queues()->front(), &o.q.owner->ParticipantEntity()->Get<ProductionQueue>());
    plant->ChangeOwner(o.q.other);
    ASSERT_EQ(overlay.Queues()->size(), 1u);
    EXPECT_EQ(overlay.Queues()->front(), &o.q.other->ParticipantEntity()->Get<ProductionQueue>());
}

TEST(ProductionOverlay, PausingFreezesTheLoopShownAndDamageSwitchesItInPlace) {
    OverlayWorld o;
    o.overlay->SecondFlagExpression = std::make_shared<FlagExpression>("stopped");
    // The expression was set by hand, so the config's default result has to be worked out again
    // before Start() builds the overlay.
    o.overlay->EvaluateDefaultConditions();
    SimEntity& factory = o.Start();
    ProductionOverlay& overlay = OverlayWorld::Overlay(factory);
    EXPECT_EQ(overlay.CurrentName(), "lights") << "loops from construction on";
    o.q.Order("tank");
    o.q.Tick(2);
    ASSERT_TRUE(OverlayWorld::Shown(factory));
    const int32_t frame = overlay.Animation().CurrentFrame();
    factory.GrantFlag("stopped");
    o.q.Tick(2);
    // "lights" has four frames, so two running steps could not come back to the same frame;
    // equality means the loop stood still.
    EXPECT_EQ(overlay.Animation().CurrentFrame(), frame);
    EXPECT_TRUE(OverlayWorld::Shown(factory)) << "paused, not hidden";
    DamageEvent event;
    event.NewState = DamageState::Battered;
    // Called directly with the new state alone. The name changes to the "heavy-" variant while the
    // frame index is carried over, even though the loop is paused.
    overlay.OnDamageStateChanged(factory, event);
    EXPECT_EQ(overlay.CurrentName(), "heavy-lights");
    EXPECT_EQ(overlay.Animation().CurrentFrame(), frame);
}

TEST(ProductionOverlay, LoadsItsQueueTypesFromRulesText) {
    ProductionOverlayConfig config;
    EXPECT_EQ(config.Sequence, ProductionOverlayConfig::DefaultSequence);
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, Veltor::Testing::RulesNode({"QueueTypes: vehicle, ship", "Sequence: busy", "Offset: 0,-256,128"}));
    // The field is a set, so the order in which the text lists the kinds does not matter.
    EXPECT_EQ(config.QueueTypes, (std::set<std::string>{"ship", "vehicle"}));
    EXPECT_EQ(config.Sequence, "busy");
    EXPECT_EQ(config.Offset, Int3Offset(0, -256, 128));
}

} // namespace ProductionOverlayTests
} // namespace Veltor::Common
