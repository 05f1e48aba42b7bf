/*
 * Tests selling a structure, from the command or a click to the queued sell action. A sale drops
 * the current action, plays the sounds, tells the listeners and queues the sell action, with a
 * build-up runner played backward in between when there is one and the sale is not direct. The
 * refund tooltip and the selling input mode are tested on the same small world of one shop. Each
 * test prepares its configuration before building that world, as the shop is created in the
 * constructor.
 */
#include "Veltor.Mods.Common/Commands/Structures/SellComponent.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Commands/Structures/SellAction.h"
#include "Veltor.Mods.Common/Health/HitPointsSource.h"
#include "Veltor.Mods.Common/Interfaces/SaleListener.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/UI/InputModes/SellInputMode.h"

#include "../../Flags/HeardSounds.h"
#include "../../Helpers/RulesWorld.h"
#include "../CommandFakes.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace SellComponentTests {

// Supplies the hit points the refund is scaled by and doubles as the sale's listener, so one
// component covers both. It counts only the start of a sale, which is what the tests compare.
class Hits final : public Object, public HitPointsSource, public SaleListener {
public:
    Hits(int32_t hp, int32_t max) : hp_(hp), max_(max) {}
    int32_t HitPoints() const override { return hp_; }
    int32_t MaxHitPoints() const override { return max_; }
    void BeingSold(SimEntity&) override { ++beingSold; }
    void Sold(SimEntity&) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Hits>("SellTestHits").Interface<HitPointsSource>().Interface<SaleListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int beingSold = 0;

private:
    int32_t hp_, max_;
};

struct SellWorld {
    // hp of 100; a build-up runner when asked.
    explicit SellWorld(int32_t hp = 100, bool buildUp = false, std::shared_ptr<SellComponentConfig> config = nullptr) {
        // The configuration is kept as a member shared with the shop, so a test can still change
        // it after the shop exists.
        sell = config != nullptr ? std::move(config) : std::make_shared<SellComponentConfig>();
        auto value = std::make_shared<TypeValueConfig>();
        value->Value = 1000;
        std::vector<std::shared_ptr<ComponentConfig>> configs = {
            std::make_shared<Testing::MadeBy>(
                [] { return std::make_unique<Testing::Spot>(Int3Position(2500, 2500, 0)); }),
            std::make_shared<Testing::MadeBy>([hp] { return std::make_unique<Hits>(hp, 100); }), value, sell};
        // The runner is left out by default, so a plain sale goes straight to the sell action.
        if (buildUp)
            configs.push_back(
                std::make_shared<Testing::MadeBy>([] { return std::make_unique<Testing::FakeRunner>(); }));
        w.AddDescriptor("shop", std::move(configs));
        w.Start();
        shop = w.Described("shop", w.viewer);
    }
    SellComponent& Sell() { return shop->Get<SellComponent>(); }
    // The lambda refers to the parameter and moves out of it, so it has to run before this method
    // returns.
    void Mode(std::unique_ptr<Object> mode) {
        UnsyncedRegion::Run(false, &w.World(), [&] { w.World().SetInputMode(std::move(mode)); });
    }
    CommandRecord SellCommand() {
        return CommandRecord::CreateBasic(std::string(CommandNames::Sell), shop->shared_from_this(), false);
    }

    Testing::RulesWorld w;
    std::shared_ptr<SellComponentConfig> sell;
    SimEntity* shop = nullptr;
};

TEST(SellComponentTest, TheSaleCancelsPlaysTellsAndQueuesTheSellAction) {
    auto config = std::make_shared<SellComponentConfig>();
    config->SaleSounds = {"cash", "clunk"};
    Testing::HeardSounds sounds{"cash", "clunk"};
    SellWorld w(100, false, config);
    // Gives the sale something to cancel, and gives the unrelated command something it must leave
    // alone.
    w.shop->QueueAction(false, std::make_shared<WaitAction>(100));
    auto waiting = w.shop->CurrentAction();

    w.Sell().ReceiveCommand(*w.shop, CommandRecord::CreateBasic("Stop", w.shop->shared_from_this(), false));
    EXPECT_EQ(w.shop->CurrentAction(), waiting) << "other commands are ignored";
    EXPECT_EQ(sounds.Count(), 0u);

    w.Sell().ReceiveCommand(*w.shop, w.SellCommand());
    // Both configured sounds are heard, so the list is played in full and not drawn from.
    ASSERT_EQ(sounds.Count(), 2u);
    EXPECT_EQ(sounds.output->Played[0]->Position, w.shop->CenterPosition());
    EXPECT_EQ(w.shop->Get<Hits>().beingSold, 1);
    EXPECT_NE(waiting->State(), EntityActionState::Active);
    EXPECT_NE(dynamic_cast<SellAction*>(w.shop->CurrentAction().get()), nullptr);
}

TEST(SellComponentTest, ADisabledComponentIgnoresTheSale) {
    auto config = std::make_shared<SellComponentConfig>();
    config->Condition = std::make_shared<const FlagExpression>("sellable");
    config->SaleSounds = {"cash"};
    Testing::HeardSounds sounds{"cash"};
    SellWorld w(100, false, config);
    // Nothing grants the flag, so the condition fails. The test then calls Sell directly, which
    // shows that the disabled check also holds without a command.
    ASSERT_TRUE(w.Sell().IsDisabled());
    w.shop->QueueAction(false, std::make_shared<WaitAction>(100));
    auto waiting = w.shop->CurrentAction();
    w.Sell().Sell(*w.shop);
    EXPECT_EQ(w.shop->CurrentAction(), waiting);
    EXPECT_EQ(waiting->State(), EntityActionState::Queued);
    EXPECT_EQ(sounds.Count(), 0u);
    EXPECT_EQ(w.shop->Get<Hits>().beingSold, 0);
}

TEST(SellComponentTest, TheBuildUpRunsBeforeTheSaleUnlessItIsDirect) {
    for (const bool direct : {false, true}) {
        auto config = std::make_shared<SellComponentConfig>();
        config->DirectAction = direct;
        SellWorld w(100, true, config);
        Testing::FakeRunner& runner = w.shop->Get<Testing::FakeRunner>();
        w.Sell().Sell(*w.shop);
        EXPECT_EQ(runner.starts, direct ? 0 : 1);
        EXPECT_EQ(dynamic_cast<SellAction*>(w.shop->CurrentAction().get()) != nullptr, direct);
        // A direct sale never starts the runner, so its completion is empty and calling it would
        // throw.
        if (direct) continue;
        // The fake runner only stores its callback. Calling it plays the end of the build-up, and
        // only then is the sell action queued.
        runner.completion();
        EXPECT_NE(dynamic_cast<SellAction*>(w.shop->CurrentAction().get()), nullptr);
    }
}

TEST(SellComponentTest, TheRefundTooltipShowsToTheOwnerInTheSellingMode) {
    // The shop is worth 1000 and half of that comes back at full health, scaled by hit points: 500
    // * 50 / 100 = 250, and 500 * 1 / 100 = 5.
    for (const auto& [hp, refund] : {std::pair{100, 500}, std::pair{50, 250}, std::pair{1, 5}}) {
        SellWorld w(hp);
        EXPECT_EQ(w.Sell().Refund(), refund) << hp;
        EXPECT_EQ(w.Sell().TooltipText(), std::string(SellComponent::RefundCaption) + std::to_string(refund));
    }

    SellWorld w;
    EXPECT_FALSE(w.Sell().IsTooltipVisible(w.w.viewer)) << "no mode";
    // The picker finds no entity, so the tooltip depends on the mode being active and not on what
    // lies under the pointer.
    w.Mode(std::make_unique<SellInputMode>(
        [](SimulationWorld&, const PointerInput&) { return std::vector<SimEntity*>{}; }));
    EXPECT_TRUE(w.Sell().IsTooltipVisible(w.w.viewer));
    EXPECT_TRUE(w.Sell().IsVisibleTo(w.w.viewer));
    EXPECT_FALSE(w.Sell().IsTooltipVisible(w.w.ally));
    EXPECT_FALSE(w.Sell().IsTooltipVisible(nullptr));
    // The shop shares this configuration, so the switch takes effect at once, with the mode and
    // the viewer unchanged.
    w.sell->TooltipEnabled = false;
    EXPECT_FALSE(w.Sell().IsTooltipVisible(w.w.viewer));
}

TEST(SellComponentTest, TheSellingModeSellsOwnEntitiesWithAnEnabledComponent) {
    SellWorld w;
    SimEntity* other = w.w.Unit(w.w.viewer, Int3Position(3000, 3000, 0));
    SimEntity* hit = nullptr;
    // The picker captures by reference, so assigning hit later changes what the mode finds. It is
    // still null here and must be set before the mode is asked for commands.
    SellInputMode mode([&](SimulationWorld&, const PointerInput&) { return std::vector<SimEntity*>{other, hit}; });
    EXPECT_TRUE(mode.IsOwnSuitableEntity(w.w.World(), *w.shop));
    EXPECT_FALSE(mode.IsOwnSuitableEntity(w.w.World(), *other));
    hit = w.shop;
    PointerInput click;
    click.Buttons = PointerButtons::Left;
    std::vector<CommandRecord> records;
    for (const CommandRecord& r : mode.CommandsFor(w.w.World(), PackedCell(0, 0), Int2Pair(0, 0), click))
        records.push_back(r);
    // The picker returns two entities of the viewer, but the one without a sell component yields
    // no record, even though it comes first.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Name(), CommandNames::Sell);
    EXPECT_EQ(records[0].Subject().get(), w.shop);
}

} // namespace SellComponentTests
} // namespace Veltor::Common
