/*
 * Checks a progress bar that follows a production queue. The fixture adds the bar to the factory
 * of a QueueWorld; a test may declare more item types, then starts the world, places orders and
 * ticks. Fill is the share last computed, while Value is what the bar shows, and the two part ways
 * when the bar is disabled.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/QueueProgressBar.h"

#include "Veltor.Mods.Common/Drawing/Decorations/QueueProgressBarConfig.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"

#include "../../Production/QueueWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Common {
namespace QueueProgressBarTests {

using Testing::QueueWorld;

// The queue world's factory with a bar of its vehicle queue.
struct BarredFactory {
    explicit BarredFactory(const std::string& condition = "") {
        bar->QueueType = "vehicle";
        if (!condition.empty()) bar->Condition = std::make_shared<FlagExpression>(condition);
        // Has to follow the assignment of Condition, on which the result depends.
        bar->EvaluateDefaultCondition();
        q.factoryExtras.push_back(bar);
    }
    // Usable only after q.Start(), which the tests call themselves.
    QueueProgressBar& Bar() { return q.factory->Get<QueueProgressBar>(); }
    // The bar's tick after the world's, so that it sees this tick's queue.
    void Tick(int frames = 1) {
        q.Tick(frames);
        Bar().Tick(*q.factory);
    }
    std::shared_ptr<QueueProgressBarConfig> bar = std::make_shared<QueueProgressBarConfig>();
    QueueWorld q;
};

// With a price of 800 and 600 left the share is 0.25. The casts avoid an integer division, and the
// price must not be zero.
float PaidShare(const ProductionItem& item) {
    return 1.0f - static_cast<float>(item.PriceLeft()) / static_cast<float>(item.Price());
}

TEST(QueueProgressBar, ShowsThePaidShareOfTheStartedItemNearestToCompletion) {
    BarredFactory b;
    b.q.Type("free", 0, 3);
    b.q.Start();
    EXPECT_EQ(b.Bar().Queue(), b.q.queue);
    EXPECT_EQ(b.Bar().ProgressColour(), ArgbColor(0xFF87CEEBu));
    b.Tick();
    EXPECT_FLOAT_EQ(b.Bar().Value(), 0.0f) << "nothing queued";

    b.q.Order("tank");
    b.Tick();
    const ProductionItem& tank = b.q.queue->QueuedItems().front();
    ASSERT_TRUE(tank.TimeFixed());
    ASSERT_GT(tank.PriceLeft(), 0);
    EXPECT_FLOAT_EQ(b.Bar().Fill(), PaidShare(tank));
    EXPECT_FLOAT_EQ(b.Bar().Value(), b.Bar().Fill()) << "the viewer is allied with the owner";
}

TEST(QueueProgressBar, AnItemThatCostsNothingShowsFull) {
    BarredFactory b;
    b.q.Type("free", 0, 3);
    b.q.Start();
    b.q.Order("free");
    b.Tick();
    // Confirms that the item has started. Its price of zero allows no paid share to be computed,
    // so the bar counts it as full.
    ASSERT_TRUE(b.q.queue->QueuedItems().front().TimeFixed());
    EXPECT_FLOAT_EQ(b.Bar().Value(), 1.0f);
}

TEST(QueueProgressBar, WhileDisabledShowsNothingAndKeepsItsFill) {
    BarredFactory b("watching");
    b.q.Start();
    b.q.Order("tank");
    b.Tick();
    EXPECT_FLOAT_EQ(b.Bar().Fill(), 0.0f) << "not updated while disabled";
    const int32_t watching = b.q.factory->GrantFlag("watching");
    // The fill is only brought up to date in a tick, so granting the flag needs one before it
    // shows.
    b.Tick();
    const float fill = b.Bar().Fill();
    EXPECT_GT(fill, 0.0f);
    EXPECT_FLOAT_EQ(b.Bar().Value(), fill);
    // Revokes by the token that GrantFlag returned. The world's tick still runs afterwards, yet
    // the fill keeps its earlier number.
    b.q.factory->RevokeFlag(watching);
    b.Tick();
    EXPECT_FLOAT_EQ(b.Bar().Value(), 0.0f);
    EXPECT_FLOAT_EQ(b.Bar().Fill(), fill) << "kept while disabled";
}

TEST(QueueProgressBar, FallsBackToTheOwnersQueueAndFollowsANewOwner) {
    BarredFactory b;
    // Gives the participants' own entities a queue. The watcher has none itself, so its bar has to
    // look there.
    b.q.playerExtras.push_back(b.q.queueConfig);
    b.q.w.AddDescriptor("watcher", {b.bar});
    b.q.Start();
    const std::shared_ptr<SimEntity> watcher = b.q.Make("watcher", b.q.owner);
    const QueueProgressBar& bar = watcher->Get<QueueProgressBar>();
    const ProductionQueue* ownersQueue = b.q.owner->ParticipantEntity()->GetOrDefault<ProductionQueue>();
    // Without this, two null pointers would pass the next comparison.
    ASSERT_NE(ownersQueue, nullptr);
    EXPECT_EQ(bar.Queue(), ownersQueue);
    watcher->ChangeOwner(b.q.other);
    EXPECT_EQ(bar.Queue(), b.q.other->ParticipantEntity()->GetOrDefault<ProductionQueue>());
    EXPECT_NE(bar.Queue(), ownersQueue);
}

} // namespace QueueProgressBarTests
} // namespace Veltor::Common
