/*
 * Checks how a resource intake turns delivered units into stored resources or cash on its owner's
 * account, which listeners hear of it, and when the floating sum appears. The fixture gathers
 * component factories first and starts the world later, so a test changes the intake settings,
 * creates the refinery, then delivers. Listeners write to one shared log that the tests compare as
 * strings.
 */
#include "Veltor.Mods.Common/Economy/ResourceIntake.h"

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceIntakeInterfaces.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Interfaces/ResourceAcceptor.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ResourceIntakeTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// Writes one line per call, for example "refinery ore 10 300": the listener's descriptor, the
// kind, the units and their value.
class Tally final : public Object, public ResourcesAcceptedListener {
public:
    explicit Tally(std::vector<std::string>& log) : log_(log) {}
    void ResourcesAccepted(SimEntity& listener, SimEntity&, const std::string& kind, int32_t amount,
                           int32_t value) override {
        log_.push_back(listener.DescriptorName() + " " + kind + " " + std::to_string(amount) + " " +
                       std::to_string(value));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Tally>("IntakeTestTally").Interface<ResourcesAcceptedListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>& log_;
};

// Scales the value in percent: with 120, ten ore worth 250 count as 300.
class Bonus final : public Object, public ResourceValueModifierSource {
public:
    explicit Bonus(int32_t percent) : percent_(percent) {}
    int32_t ResourceValuePercent() const override { return percent_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Bonus>("IntakeTestBonus").Interface<ResourceValueModifierSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t percent_;
};

// A refinery of the viewer at (3, 3); "ore" is worth 25 a unit.
struct IntakeWorld {
    // The factories capture this, so a fixture must stay where it was constructed. A bonus of 100
    // adds no modifier part at all.
    explicit IntakeWorld(int32_t bonus = 100) {
        accountConfig.ResourceValues.Add("ore", 25);
        intake = std::make_shared<ResourceIntakeConfig>();
        // Positions use 1024 units a cell, so 3 * 1024 + 512 = 3584 is the middle of cell 3.
        std::vector<std::shared_ptr<ComponentConfig>> parts = {
            std::make_shared<MadeBy>(
                [] { return std::make_unique<Spot>(Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0)); }),
            std::make_shared<MadeBy>([this] { return std::make_unique<Tally>(log); })};
        if (bonus != 100) parts.push_back(std::make_shared<MadeBy>([bonus] { return std::make_unique<Bonus>(bonus); }));
        // The intake member keeps the same object, so tests can still alter its settings after the
        // descriptor is registered.
        parts.push_back(intake);
        w.AddDescriptor("refinery", parts);
        w.AddDescriptor("outpost", {std::make_shared<MadeBy>([this] { return std::make_unique<Tally>(log); })});
        // The raw pointer is saved before ownership passes to the caller of the factory.
        w.viewerParts.push_back([this] {
            auto account = std::make_unique<ResourceAccount>(&accountConfig, *w.World().WorldEntity());
            viewerAccount = account.get();
            return account;
        });
    }
    // Starts the world, so settings belong before this call and Deliver() after it. The owner is a
    // pointer to member because it must be read after Start(); a plain argument would be evaluated
    // before.
    SimEntity& Refinery(ParticipantObject*(RulesWorld::*owner) = &RulesWorld::viewer) {
        w.Start();
        viewerAccount->SetCash(0);
        viewerAccount->SetResources(0);
        viewerAccount->SetCapacity(100);
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*(w.*owner)));
        refinery = w.World().CreateEntity(true, "refinery", inits);
        // A listener of the same owner elsewhere, and one of another owner.
        w.Described("outpost", w.*owner);
        w.Described("outpost", w.enemy);
        return *refinery;
    }
    int32_t Deliver(const std::string& kind, int32_t amount) {
        return refinery->Get<ResourceIntake>().Deliver(*refinery, kind, amount);
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& effect : w.World().Effects())
            if (auto* text = dynamic_cast<const FloatingTextEffect*>(effect.get())) texts.push_back(text->Text());
        return texts;
    }

    RulesWorld w;
    ResourceAccountConfig accountConfig;
    ResourceAccount* viewerAccount = nullptr;
    std::shared_ptr<ResourceIntakeConfig> intake;
    std::shared_ptr<SimEntity> refinery;
    std::vector<std::string> log;
};

TEST(ResourceIntakeTest, StorageTakesWhatFitsOrDropsTheOverflow) {
    struct Case {
        bool dropOverflow;
        int32_t stored, amount, accepted, resources;
    };
    // With 90 stored, one more ore would make 115, over the room of 100, so it is refused; three
    // ore on an empty account make 75 and fit.
    const std::vector<Case> cases = {
        {false, 0, 10, 4, 100},   // ten units are worth 250; four fit
        {true, 0, 10, 10, 100},   // all taken, 150 thrown away
        {false, 100, 10, 0, 100}, // full: nothing fits
        {false, 90, 1, 0, 90},    {false, 0, 3, 3, 75},
    };
    for (const Case& c : cases) {
        IntakeWorld t;
        t.intake->DropOverflow = c.dropOverflow;
        t.Refinery();
        // Has to follow Refinery(), which sets the account to zero.
        t.viewerAccount->SetResources(c.stored);
        EXPECT_EQ(t.Deliver("ore", c.amount), c.accepted) << c.dropOverflow << " " << c.stored << " " << c.amount;
        EXPECT_EQ(t.viewerAccount->Resources(), c.resources);
        // Overflow thrown away does not count as earned: the second case takes units worth 250 but
        // earns 100.
        EXPECT_EQ(t.viewerAccount->Earned(), c.resources - c.stored);
        EXPECT_EQ(t.viewerAccount->Cash(), 0);
    }
}

TEST(ResourceIntakeTest, CashIntakeIsScaledAndTheOwnersListenersHear) {
    IntakeWorld t(120);
    t.intake->IntoStorage = false;
    t.Refinery();
    EXPECT_EQ(t.Deliver("ore", 10), 10);
    EXPECT_EQ(t.viewerAccount->Cash(), 300);
    EXPECT_EQ(t.viewerAccount->Resources(), 0);
    // The refinery itself and the owner's outpost hear the scaled value, 10 * 25 * 120 / 100 =
    // 300; the enemy's outpost adds no line.
    EXPECT_EQ(t.log, (std::vector<std::string>{"refinery ore 10 300", "outpost ore 10 300"}));
}

// Gatherers unload through the host's resource acceptor: that is the intake.
TEST(ResourceIntakeTest, WhatAGathererUnloadsIsDelivered) {
    IntakeWorld t;
    t.intake->IntoStorage = false;
    SimEntity& refinery = t.Refinery();
    ResourceAcceptor* acceptor = refinery.GetOrDefault<ResourceAcceptor>();
    ASSERT_NE(acceptor, nullptr);
    EXPECT_EQ(acceptor->Accept(refinery, "ore", 4), 4);
    EXPECT_EQ(t.viewerAccount->Cash(), 100);
    // No value is set for gems, so none are taken and the log still holds the ore delivery alone.
    EXPECT_EQ(acceptor->Accept(refinery, "gems", 4), 0);
    EXPECT_EQ(t.log, (std::vector<std::string>{"refinery ore 4 100", "outpost ore 4 100"}));
}

TEST(ResourceIntakeTest, AnUnknownKindIsRefusedAndNobodyHears) {
    IntakeWorld t;
    t.Refinery();
    EXPECT_EQ(t.Deliver("gems", 10), 0);
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(t.viewerAccount->Resources(), 0);
    EXPECT_EQ(t.refinery->Get<ResourceIntake>().PendingDisplayValue(), 0);
}

TEST(ResourceIntakeTest, DeliveriesOfOneIntervalShowAsOneSumToAlliedViewersOnly) {
    for (bool allied : {true, false}) {
        IntakeWorld t;
        t.intake->IntoStorage = false;
        t.intake->ShowInterval = 4;
        ResourceAccount* account = nullptr;
        if (allied) {
            t.Refinery();
            account = t.viewerAccount;
        } else {
            // The fixture gives an account to the viewer, so the enemy's is built by hand before
            // its refinery is created.
            t.w.Start();
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<ResourceAccount>(&t.accountConfig, *t.w.World().WorldEntity()));
            // Read before the vector is moved from; the pointer stays valid because the object
            // itself does not move.
            account = static_cast<ResourceAccount*>(parts.back().get());
            t.w.enemy->BuildParticipantEntity(std::move(parts));
            TypeIndexedSet inits;
            inits.Add(std::make_shared<OwnerInit>(*t.w.enemy));
            t.refinery = t.w.World().CreateEntity(true, "refinery", inits);
        }
        account->SetCash(0);
        auto& intake = t.refinery->Get<ResourceIntake>();
        for (int i = 0; i < 10; ++i) intake.Deliver(*t.refinery, "ore", 1);
        EXPECT_EQ(account->Cash(), 250);
        // Three ticks are one short of the interval of 4, so the sum of ten deliveries is still
        // pending; the fourth clears it whether or not the viewer may see the text.
        for (int tick = 0; tick < 3; ++tick) t.w.World().Tick();
        EXPECT_TRUE(t.Texts().empty()) << allied;
        EXPECT_EQ(intake.PendingDisplayValue(), 250);
        t.w.World().Tick();
        EXPECT_EQ(intake.PendingDisplayValue(), 0) << "reset for every viewer";
        t.w.World().Tick();
        EXPECT_EQ(t.Texts(), allied ? std::vector<std::string>{"+$250"} : std::vector<std::string>{}) << allied;
        // Two more intervals pass without a delivery; the one text counted is the earlier one,
        // still in the effect list.
        for (int tick = 0; tick < 8; ++tick) t.w.World().Tick();
        EXPECT_EQ(t.Texts().size(), allied ? 1u : 0u) << "nothing new without deliveries";
    }
}

} // namespace ResourceIntakeTests
} // namespace Veltor::Common
