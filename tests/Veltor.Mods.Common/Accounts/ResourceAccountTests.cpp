/*
 * Checks how a ResourceAccount takes, stores and reports money, by setting balances and reading
 * them back after each call. The starting-cash test builds a bare world per case, because the
 * option text is taken from the lobby manager the world is given. The other tests share a fixture
 * whose rules world holds a notice recorder on the world entity. Each scenario makes its own
 * account, so balances and totals don't carry over between them.
 */
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include "../Helpers/RulesWorld.h"
#include "TestSupport/Worlds/LobbyOptionsManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ResourceAccountTests {

// Stands in for the notice output: calls are kept as text in call order, so a test can count them
// and compare their wording.
class RecordedNotices final : public Object, public ParticipantNotices {
public:
    void PlayNotification(const ParticipantObject&, std::string_view channel, std::string_view name,
                          std::string_view) override {
        // The channel is kept with the name, giving "Speech:LowFunds"; the participant and the
        // last argument are dropped.
        spoken.push_back(std::string(channel) + ":" + std::string(name));
    }
    void ShowTextNotification(const ParticipantObject&, std::string_view text) override {
        shown.push_back(std::string(text));
    }
    // ParticipantNotices is declared here as an interface of the type, besides the C++
    // inheritance. The static reference makes each call return the same description.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RecordedNotices>("RecordedNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> spoken;
    std::vector<std::string> shown;
};

// The recorder is queued before Start, since the world parts must be known when the world is
// built. Accounts keep working with the address of config, so an account must not outlive the
// fixture.
struct AccountFixture : ::testing::Test {
    AccountFixture() {
        rules.worldParts.push_back([] { return std::make_unique<RecordedNotices>(); });
        rules.Start();
        notices = rules.World().WorldEntity()->GetOrDefault<RecordedNotices>();
        config.LowFundsNotification = "LowFunds";
        config.LowFundsTextNotification = "Insufficient funds.";
        holder = rules.Unit(rules.viewer, Int3Position(2048, 2048, 0));
    }
    // Capacity is set before resources, so the stored amount is never set against whatever
    // capacity a new account begins with.
    std::unique_ptr<ResourceAccount> Make(int32_t cash, int32_t resources, int32_t capacity) {
        auto account = std::make_unique<ResourceAccount>(&config, *holder);
        account->SetCash(cash);
        account->SetCapacity(capacity);
        account->SetResources(resources);
        return account;
    }
    Testing::RulesWorld rules;
    ResourceAccountConfig config;
    RecordedNotices* notices = nullptr;
    SimEntity* holder = nullptr;
};

TEST(ResourceAccountStartTests, StartingCashComesFromTheMatchOptionWhenItParses) {
    struct Case {
        std::optional<std::string> Option;
        int32_t Cash;
    };
    // The host sends the text: only a whole decimal int32 counts.
    const Case cases[] = {{"12000", 12000},
                          {" 750 ", 5000},
                          {"+750", 5000},
                          {"lots", 5000},
                          {"", 5000},
                          {"99999999999", 5000},
                          {"2147483647", 2147483647},
                          {std::nullopt, 5000}};
    for (const Case& c : cases) {
        ::Veltor::Testing::LobbyOptionsManager manager;
        // A case without a value leaves the key out altogether, which is a different path from a
        // text that fails to parse; both must end at the default of 5000.
        if (c.Option) manager.Options.emplace(ResourceAccountConfig::StartingCashOptionId, *c.Option);
        ReadOnlyLookup::Table table;
        table.Set("world", EntityDescriptor::FromConfigs("world", {}));
        ReadOnlyLookup lookup(table);
        ::Veltor::Testing::DescriptorMapContent content(lookup);
        SimulationWorld world(::Veltor::Testing::LoadTestMap(content, 8, 8, "1,1,6,6"), &manager, WorldKind::Match);
        auto entity = world.CreateEntity(false, "");
        ResourceAccountConfig config;
        // Nothing is called between construction and Cash(), so the constructor itself must have
        // read the option.
        EXPECT_EQ(ResourceAccount(&config, *entity).Cash(), c.Cash) << c.Option.value_or("(none)");
    }
}

TEST_F(AccountFixture, TakingUsesResourcesFirstAndFailingChangesNothing) {
    auto a = Make(100, 50, 100);
    // 120 is met by all 50 resources and then 70 of the cash, which leaves 30; Spent counts both
    // parts.
    EXPECT_TRUE(a->TakeCash(120));
    EXPECT_EQ(a->Resources(), 0);
    EXPECT_EQ(a->Cash(), 30);
    EXPECT_EQ(a->Spent(), 120);

    auto b = Make(100, 50, 100);
    // 200 is more than the 150 held, so the call must refuse before it touches either balance or
    // the spent total.
    EXPECT_FALSE(b->TakeCash(200));
    EXPECT_EQ(b->Cash(), 100);
    EXPECT_EQ(b->Resources(), 50);
    EXPECT_EQ(b->Spent(), 0);

    auto c = Make(100, 50, 100);
    // Unlike TakeCash, ChangeCash takes what is there: asked for 500 with 150 held, it empties
    // both balances and returns the change really made, -150.
    EXPECT_EQ(c->ChangeCash(-500), -150);
    EXPECT_EQ(c->Cash(), 0);
    EXPECT_EQ(c->Resources(), 0);
    EXPECT_EQ(c->ChangeCash(70), 70);
    EXPECT_EQ(c->Cash(), 70);

    // Below zero nothing is held: a debit takes nothing and credits nothing.
    auto e = Make(-100, 0, 100);
    EXPECT_EQ(e->ChangeCash(-50), 0);
    EXPECT_EQ(e->Cash(), -100);
    EXPECT_EQ(e->Resources(), 0);

    auto d = Make(0, 20, 100);
    // TakeResources draws on resources alone and is all or nothing: 21 of 20 is refused, exactly
    // 20 goes through.
    EXPECT_FALSE(d->TakeResources(21));
    EXPECT_TRUE(d->TakeResources(20));
    EXPECT_EQ(d->Spent(), 20);
}

TEST_F(AccountFixture, StorageStopsAtCapacityAndOnlyStoredResourcesCountAsEarned) {
    auto a = Make(0, 90, 100);
    EXPECT_TRUE(a->CanStoreResources(10));
    EXPECT_FALSE(a->CanStoreResources(11));
    // With 90 of 100 stored, 10 of the 30 fit; the other 20 are lost and don't count as earned.
    a->GiveResources(30);
    EXPECT_EQ(a->Resources(), 100);
    EXPECT_EQ(a->Earned(), 10);
    // Lowering capacity to 60 cuts the stored 100 down to 60, and raising it again doesn't bring
    // the cut 40 back.
    a->RemoveCapacity(40);
    EXPECT_EQ(a->Capacity(), 60);
    EXPECT_EQ(a->Resources(), 60);
    a->AddCapacity(40);
    EXPECT_EQ(a->Resources(), 60);

    // Capacity stops at the limit instead of wrapping below what is stored.
    auto b = Make(0, 10, std::numeric_limits<int32_t>::max() - 5);
    b->AddCapacity(100);
    EXPECT_EQ(b->Capacity(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(b->Resources(), 10);
}

TEST_F(AccountFixture, CashAndTotalsStopAtTheInt32Limit) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    auto a = Make(Max, 0, 100);
    a->GiveCash(1000);
    EXPECT_EQ(a->Cash(), Max);
    EXPECT_TRUE(a->TakeCash(5));
    EXPECT_EQ(a->Cash(), Max - 5);
    a->GiveCash(1000);
    EXPECT_EQ(a->Cash(), Max);

    // Held above the int32 range still pays, and ChangeCash takes it all.
    auto b = Make(Max, 100, 100);
    EXPECT_EQ(b->TotalHeld(), Max);
    // The 100 resources go first, then Max - 100 of the cash, so 100 cash remains.
    EXPECT_TRUE(b->TakeCash(Max));
    EXPECT_EQ(b->Cash(), 100);
    EXPECT_EQ(b->Resources(), 0);
    auto c = Make(Max, 100, 100);
    // The int32 minimum asks for Max + 1, one more than int32 can hold as a positive number, so
    // negating it in 32 bits would overflow. Of the Max + 100 held, 99 remains; the expected value
    // is summed in 64 bits for the same reason.
    EXPECT_EQ(c->ChangeCash(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(c->Cash(), Max + int64_t{100} + std::numeric_limits<int32_t>::min());
}

// At 40 ms a frame, frame 250 is 10 s and must still be silent, while frame 751 is 30.04 s and
// must speak again. A "last notice" time that simply began at zero would wrongly hold back the
// very first notice at frame 0.
TEST_F(AccountFixture, LowFundsNoticesAreThrottledAndTheFirstComesAtTimeZero) {
    rules.World().SetTimestep(40);
    auto a = Make(0, 0, 0);
    EXPECT_FALSE(a->TakeCash(10, true));
    ASSERT_EQ(notices->spoken.size(), 1u);
    EXPECT_EQ(notices->spoken[0], "Speech:LowFunds");
    EXPECT_EQ(notices->shown, std::vector<std::string>{"Insufficient funds."});
    rules.World().SetFrameNumber(250); // 10 s later
    EXPECT_FALSE(a->TakeCash(10, true));
    // Fails like the others, but with the notice flag off.
    EXPECT_FALSE(a->TakeCash(10, false));
    EXPECT_EQ(notices->spoken.size(), 1u);
    rules.World().SetFrameNumber(751); // 30.04 s after the first
    EXPECT_FALSE(a->TakeCash(10, true));
    EXPECT_EQ(notices->spoken.size(), 2u);
}

} // namespace ResourceAccountTests
} // namespace Veltor::Common
