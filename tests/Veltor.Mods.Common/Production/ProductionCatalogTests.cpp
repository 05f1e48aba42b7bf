/*
 * Checks what a production queue offers and on what terms: which types are listed and unlocked,
 * what they cost, how long they take and whether one more may be enlisted. A QueueWorld supplies
 * the owner, the queue and the configs. The listing depends on reports from the prerequisite
 * registry, while prices, times and enlist answers are worked out when asked for, so the tests
 * change configs and cash between calls.
 */
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/ProductionPercentConfig.h"

#include "QueueWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ProductionCatalogTests {

using Testing::QueueWorld;
using Names = std::vector<std::string>;

// Keeps the order of the descriptors, so the comparisons check the order of the listing as well.
Names NamesOf(const std::vector<const EntityDescriptor*>& descriptors) {
    Names names;
    for (const EntityDescriptor* d : descriptors) names.push_back(d->Name());
    return names;
}

TEST(ProductionCatalogTest, EntriesStartListedAndLockedUntilTheRegistryReports) {
    QueueWorld t;
    t.w.AddDescriptor("radar", {std::make_shared<PrerequisiteSourceConfig>()});
    t.Type("tank", 100, 3);
    // Two types the catalogue must leave out: a name starting with "^", and the boat below, which
    // belongs to another queue type.
    t.Type("^template", 10, 1);
    t.Type("boat", 10, 1)->QueueTypes = {"naval"};
    // The "~" makes this a hiding prerequisite: while no radar is owned, the entry is not even
    // listed.
    t.Type("secret", 10, 1)->Prerequisites = {"~radar"};
    t.Start();
    // Start let the registry report; look at a queue made afresh.
    std::shared_ptr<SimEntity> second = t.Make("factory", t.owner);
    const ProductionQueue& fresh = second->Get<ProductionQueue>();
    // Before a report arrives even "secret" is listed, as nothing has yet said that its
    // prerequisite is missing, but nothing can be built.
    EXPECT_EQ(NamesOf(fresh.ListedTypes()), (Names{"tank", "secret"}));
    EXPECT_TRUE(fresh.UnlockedTypes().empty());
    EXPECT_FALSE(fresh.HasUnlockedTypes());

    EXPECT_EQ(NamesOf(t.queue->ListedTypes()), (Names{"tank"})) << "the hiding prerequisite is not met";
    EXPECT_EQ(NamesOf(t.queue->UnlockedTypes()), (Names{"tank"}));
    // This unlocks the entry without meeting its prerequisite. An unlocked entry is listed even
    // while hidden; a type outside the catalogue, such as the boat, throws.
    t.queue->SwitchOn("secret");
    EXPECT_EQ(NamesOf(t.queue->ListedTypes()), (Names{"tank", "secret"})) << "hidden but unlocked";
    EXPECT_THROW(t.queue->SwitchOn("boat"), InvalidOperationError);

    // Unlocking everything reaches the other queue too, but just for types in its catalogue, so
    // the boat stays locked.
    t.UnlockAll();
    EXPECT_EQ(NamesOf(second->Get<ProductionQueue>().UnlockedTypes()), (Names{"tank", "secret"}));
    EXPECT_TRUE(second->Get<ProductionQueue>().IsUnlocked(t.Descriptor("secret")));
    EXPECT_FALSE(second->Get<ProductionQueue>().IsUnlocked(t.Descriptor("boat")));
}

TEST(ProductionCatalogTest, BuildTimesFollowThePriceAndThePercentages) {
    struct Case {
        int32_t Duration;
        int32_t QueueTimePercent;
        int32_t DurationPercent;
        bool Instant;
        int32_t Frames;
    };
    // A duration of -1 takes the price as the number of frames: 1000, or 500 at a queue time of 50
    // percent. A set duration ignores the price: 10 frames at 250 percent give 25.
    const std::vector<Case> cases = {
        {-1, 100, 100, false, 1000},
        {-1, 50, 100, false, 500},
        {10, 100, 250, false, 25},
        {-1, 100, 100, true, 0},
    };
    for (const Case& c : cases) {
        QueueWorld t;
        t.queueConfig->QueueTimePercent = c.QueueTimePercent;
        t.Type("tank", 1000, c.Duration)->BuildDurationPercent = c.DurationPercent;
        t.debugConfig->InstantProductionDefault = c.Instant;
        t.Start();
        t.Debug(t.owner).SetEnabled(true);
        const EntityDescriptor& tank = t.Descriptor("tank");
        EXPECT_EQ(t.queue->FramesFor(tank, tank.GetConfig<ProducibleConfig>()), c.Frames) << c.Duration;
        t.Order("tank", 1);
        // The item works out its build time in its first tick, so its total can't be checked
        // before. It is at least 1, even where FramesFor gives 0.
        t.Tick();
        EXPECT_EQ(t.queue->HeadItem()->FramesTotal(), std::max(c.Frames, 1));
    }
}

TEST(ProductionCatalogTest, PercentSourcesChangeThePriceAndTheTimeWhileTheirPrerequisitesAreMet) {
    QueueWorld t;
    t.w.AddDescriptor("radar", {std::make_shared<PrerequisiteSourceConfig>()});
    auto discount = std::make_shared<ProductionPercentConfig>();
    discount->Prerequisites = {"radar"};
    discount->CostPercent = 50;
    discount->DurationPercent = 200;
    t.Type("tank", 1000, 10, {discount});
    // A price of -1 stands for no charge, and PriceOf reports it as 0.
    t.Type("free", -1, 10);
    t.Start();
    const EntityDescriptor& tank = t.Descriptor("tank");
    const ProducibleConfig& producible = tank.GetConfig<ProducibleConfig>();
    EXPECT_EQ(t.queue->PriceOf(tank), 1000);
    EXPECT_EQ(t.queue->FramesFor(tank, producible), 10);
    // Owning a radar meets the prerequisite: 1000 at 50 percent is 500, and 10 frames at 200
    // percent are 20.
    t.Make("radar", t.owner);
    EXPECT_EQ(t.queue->PriceOf(tank), 500);
    EXPECT_EQ(t.queue->FramesFor(tank, producible), 20);
    // The queue reads the percentages when asked, so this change to the shared config shows at
    // once, with no new report or tick.
    discount->QueueTypes = {"naval"};
    EXPECT_EQ(t.queue->PriceOf(tank), 1000) << "for another queue type";
    EXPECT_EQ(t.queue->PriceOf(t.Descriptor("free")), 0);
}

TEST(ProductionCatalogTest, PaidWhenQueuedAnUnaffordableEntryIsOfferedOnlyWhileQueued) {
    QueueWorld t;
    t.queueConfig->ChargeWhenQueued = true;
    t.Start();
    t.Account(t.owner).SetCash(50);
    // Money filters the unlocked list but not HasUnlockedTypes, so a poor owner's queue still
    // counts as having something to build.
    EXPECT_TRUE(t.queue->UnlockedTypes().empty());
    EXPECT_TRUE(t.queue->HasUnlockedTypes());
    t.Account(t.owner).SetCash(100);
    // The cash pays for one tank at 100, so the second of the three is refused.
    t.Order("tank", 3);
    EXPECT_EQ(t.queue->QueuedItems().size(), 1u) << "the loop stops at the first it cannot pay";
    EXPECT_EQ(t.Cash(), 0);
    // The tank can no longer be paid for, yet it stays on offer because one is in the queue.
    EXPECT_EQ(NamesOf(t.queue->UnlockedTypes()), (Names{"tank"}));
}

TEST(ProductionCatalogTest, CheckEnlistAnswersWithTheNoticeToGive) {
    struct Case {
        const char* What;
        int32_t LengthCap;
        int32_t PerTypeCap;
        int32_t BuildLimit;
        bool ChargeWhenQueued;
        bool UnlockAll;
        bool Allowed;
        const char* Voice;
    };
    const std::vector<Case> cases = {
        {"room", 0, 999, 0, false, false, true, "Building"},
        {"length cap", 1, 999, 0, false, false, false, "Full"},
        {"per-type cap", 0, 1, 0, false, false, false, "Full"},
        {"build limit", 0, 999, 2, false, false, false, "Blocked"},
        {"unaffordable", 0, 999, 0, true, false, false, "Blocked"},
        {"unlock-all", 1, 1, 1, true, true, true, "Building"},
    };
    for (const Case& c : cases) {
        QueueWorld t;
        t.queueConfig->LengthCap = c.LengthCap;
        t.queueConfig->PerTypeCap = c.PerTypeCap;
        t.Type("tank", 100, 3)->BuildLimit = c.BuildLimit;
        // A type with no price and no queue, to show that cost 0 passes even where the tank can't
        // be paid for.
        t.Type("rock", -1, 3)->QueueTypes.clear();
        t.Start();
        t.Order("tank", 1);
        // Set after the order, so the first tank is enlisted under the same terms in every case.
        t.queueConfig->ChargeWhenQueued = c.ChargeWhenQueued;
        // Together with the queued tank this makes two, which is what reaches the build limit of
        // 2.
        t.Make("tank", t.owner);
        t.Account(t.owner).SetCash(50);
        // With everything unlocked the caps, the build limit and the missing cash no longer
        // matter.
        if (c.UnlockAll) t.UnlockAll();
        std::string voice;
        std::string line;
        EXPECT_EQ(t.queue->CheckEnlist(t.Descriptor("tank"), voice, line), c.Allowed) << c.What;
        EXPECT_EQ(voice, c.Voice) << c.What;
        // The length cap counts items of any type, so the queued tank would block the rock as
        // well.
        if (c.LengthCap == 0) {
            EXPECT_TRUE(t.queue->CheckEnlist(t.Descriptor("rock"), voice, line)) << "no price: cost 0; " << c.What;
        }
    }
    QueueWorld t;
    // This type has a price but no producible config, so the queue can't build it and answers with
    // the text notice.
    t.w.AddDescriptor("stone", {std::make_shared<PriceConfig>()});
    t.Start();
    std::string voice;
    std::string line;
    EXPECT_FALSE(t.queue->CheckEnlist(t.Descriptor("stone"), voice, line));
    EXPECT_EQ(line, "Unable to build.");
}

TEST(ProductionCatalogTest, AShortSupplyPercentageOfZeroOrBelowIsRefused) {
    for (int32_t percent : {0, -5}) {
        ProductionQueueConfig config;
        config.ShortSupplyTimePercent = percent;
        EXPECT_THROW(config.Validate(), ArgumentError) << percent;
    }
    ProductionQueueConfig config;
    // The lowest percentage that passes, directly above the refused 0.
    config.ShortSupplyTimePercent = 1;
    EXPECT_NO_THROW(config.Validate());
}

} // namespace ProductionCatalogTests
} // namespace Veltor::Common
