// The repair and capture modules and the random flag grant: when a repair
// is ordered, which targets a capture goes after and who is sent, and the
// shared draw of the granted flag.

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/AI/Modules/AiCaptureModule.h"
#include "Veltor.Mods.Common/AI/Modules/AiCaptureModuleConfig.h"
#include "Veltor.Mods.Common/AI/Modules/AiRepairModule.h"
#include "Veltor.Mods.Common/AI/Modules/AiRepairModuleConfig.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Economy/ParticipantRepair.h"
#include "Veltor.Mods.Common/Economy/ParticipantRepairConfig.h"
#include "Veltor.Mods.Common/Engagement/EngageRule.h"
#include "Veltor.Mods.Common/Engagement/EngageRuleConfig.h"
#include "Veltor.Mods.Common/Engagement/EngageableTypeProvider.h"
#include "Veltor.Mods.Common/Engagement/RelationEventReactor.h"
#include "Veltor.Mods.Common/Flags/RandomFlagGrant.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "../SquadManagerWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AiSmallModulesTests {

using Testing::Made;
using Testing::Spot;

// A bot world whose descriptors are added by the test; units stand where
// Make puts them.
struct ModuleWorld {
    // The describe callback runs while BotWorld is being built, when the world member is still
    // null. It may use Spotted and the rules world it is given, but not Make, Bot or Issued.
    ModuleWorld(std::shared_ptr<ComponentConfig> module,
                const std::function<void(ModuleWorld&, Testing::RulesWorld&)>& describe) {
        world = std::make_unique<Testing::BotWorld>(
            std::vector<std::shared_ptr<ComponentConfig>>{Testing::ControllerOf("normal"), std::move(module)}, false,
            [&](Testing::RulesWorld& w) { describe(*this, w); });
    }
    // The recorded commands refer to entities, so they are dropped while the world still exists.
    ~ModuleWorld() { world->commands.Issued.clear(); }
    // The factory reads at and visible when an entity is created, not when the descriptor is
    // added. One descriptor can so serve many units, each with its own place and visibility.
    std::shared_ptr<ComponentConfig> Spotted() {
        return Made([this] {
            auto spot = std::make_unique<Spot>(at);
            spot->visible = visible;
            return spot;
        });
    }
    SimEntity* Make(const std::string& kind, PackedCell cell, ParticipantObject* owner, bool seen = true) {
        // Must be set before the entity is created, because the Spot component copies it then. The
        // position is the cell's centre: column 3 gives 3 * 1024 + 512 = 3584.
        at = Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0);
        visible = seen;
        TypeIndexedSet values;
        values.Add(std::make_shared<OwnerInit>(*owner));
        auto e = world->World().CreateEntityInWorld(kind, values);
        world->w.kept.push_back(e);
        world->w.index->AddOccupant(*e, nullptr);
        return e.get();
    }
    BotController& Bot() { return *world->Active(); }
    std::vector<CommandRecord>& Issued() { return world->commands.Issued; }

    Int3Position at;
    bool visible = true;
    std::unique_ptr<Testing::BotWorld> world;
};

DamageEvent Hit(SimEntity* attacker, DamageState from, DamageState to) {
    DamageEvent event;
    event.Attacker = attacker;
    event.PreviousState = from;
    event.NewState = to;
    return event;
}

TEST(RepairModule, OnlyTheStepIntoHeavyDamageByNoNeutralOrdersARepairOfAnIdleStructure) {
    auto module = std::make_shared<AiRepairModuleConfig>();
    module->EvaluateDefaultCondition();
    auto health = std::make_shared<HealthConfig>();
    health->HitPoints = 100;
    auto repair = std::make_shared<ParticipantRepairConfig>();
    repair->EvaluateDefaultCondition();
    // The hall has both health and a repair component, while the tent has neither and stands for a
    // structure that can't be repaired.
    ModuleWorld m(module, [&](ModuleWorld& self, Testing::RulesWorld& w) {
        w.AddDescriptor("hall", {self.Spotted(),
                                 Made([health] { return std::make_unique<Health>(health.get(), nullptr); }), repair});
        w.AddDescriptor("tent", {self.Spotted()});
        w.AddDescriptor("rifle", {self.Spotted()});
    });
    // The bot treats the ally as neutral from here on.
    m.world->w.enemy->SetHostileMask(1);
    SimEntity* hall = m.Make("hall", PackedCell(3, 3), m.world->w.enemy);
    SimEntity* tent = m.Make("tent", PackedCell(4, 3), m.world->w.enemy);
    SimEntity* enemy = m.Make("rifle", PackedCell(5, 5), m.world->w.viewer);
    SimEntity* neutral = m.Make("rifle", PackedCell(5, 4), m.world->w.ally);
    SimEntity* own = m.Make("rifle", PackedCell(5, 3), m.world->w.enemy);
    AiRepairModule& repairs = m.world->botEntity->Get<AiRepairModule>();
    using S = DamageState;
    // An order needs the old state below Battered and the new one at Battered or worse. Damaged to
    // Battered passes, Scratched to Damaged stops short, and Battered to Crippled fails because
    // the step was taken earlier. Of the attackers, only the neutral one prevents the order.
    struct Case {
        const char* what;
        SimEntity* victim;
        SimEntity* attacker;
        S from, to;
        bool repaired;
    };
    for (const Case& c : {Case{"light to critical", hall, enemy, S::Scratched, S::Crippled, true},
                          Case{"medium to heavy", hall, enemy, S::Damaged, S::Battered, true},
                          Case{"heavy to critical", hall, enemy, S::Battered, S::Crippled, false},
                          Case{"light to medium", hall, enemy, S::Scratched, S::Damaged, false},
                          Case{"by a neutral", hall, neutral, S::Scratched, S::Crippled, false},
                          Case{"by itself", hall, own, S::Scratched, S::Crippled, true},
                          Case{"without an attacker", hall, nullptr, S::Scratched, S::Crippled, true},
                          Case{"nothing to repair", tent, enemy, S::Scratched, S::Crippled, false}}) {
        // All cases share one world, so earlier orders must be cleared before counting. Orders are
        // only recorded and not carried out, which leaves the hall unrepaired and ready for the
        // next case.
        m.Issued().clear();
        repairs.OnAttacked(m.Bot(), *c.victim, Hit(c.attacker, c.from, c.to));
        ASSERT_EQ(m.Issued().size(), c.repaired ? 1u : 0u) << c.what;
        // Without an order there is no first element to read.
        if (!c.repaired) continue;
        const CommandRecord& order = m.Issued()[0];
        EXPECT_EQ(order.Name(), AiRepairModule::RepairCommand);
        // The order is given to the bot's entity, and the damaged structure is only its target.
        EXPECT_EQ(order.Subject().get(), m.world->botEntity);
        EXPECT_EQ(order.Target().TargetEntity().get(), hall);
        EXPECT_FALSE(order.Queued());
    }
    // A repair under way is not ordered again.
    m.Issued().clear();
    // One toggle starts the repair directly on the component, since the recorded orders never
    // reach it.
    hall->Get<ParticipantRepair>().ToggleRepairBy(*hall, *m.world->w.enemy);
    repairs.OnAttacked(m.Bot(), *hall, Hit(enemy, S::Scratched, S::Crippled));
    EXPECT_TRUE(m.Issued().empty());
}

// The bot's "spy"s capture what carries the "building" kind: "depot"s of
// the value the test gives (every depot in its world has it).
struct CaptureWorld : ModuleWorld {
    explicit CaptureWorld(const std::function<void(AiCaptureModuleConfig&)>& tune = {})
        : ModuleWorld(Rules(tune), [](ModuleWorld& self, Testing::RulesWorld& w) {
              // One reactor config is shared by the spy and both depots. What lets a spy capture a
              // depot is that the rule's types and the provider's types both hold "building".
              auto reactor = std::make_shared<RelationEventReactorConfig>();
              auto rule = std::make_shared<EngageRuleConfig>();
              rule->Types = EngageTypeSet{"building"};
              rule->StanceFlags = 7;
              rule->EvaluateDefaultCondition();
              auto provider = std::make_shared<EngageableTypeProviderConfig>();
              provider->Types = EngageTypeSet{"building"};
              provider->EvaluateDefaultCondition();
              w.AddDescriptor("spy", {self.Spotted(), reactor, rule, std::make_shared<Testing::ReachingMover>()});
              // Makes "depot5" and "depot9", which differ only in their value, so a choice between
              // them at equal ownership shows the effect of worth.
              for (int32_t value : {5, 9}) {
                  auto worth = std::make_shared<TypeValueConfig>();
                  worth->Value = value;
                  w.AddDescriptor("depot" + std::to_string(value), {self.Spotted(), reactor, provider, worth});
              }
          }) {
        // The ally is the bot's ally here: only the human is left to draw.
        world->w.enemy->SetAlliedMask(2);
        world->w.enemy->SetHostileMask(1);
    }
    // Static because it is called for an argument of the base constructor, before the object has a
    // base or members to work on. The callback runs after the capturer name is set and before the
    // config is evaluated, so a test may replace any of the values.
    static std::shared_ptr<AiCaptureModuleConfig> Rules(const std::function<void(AiCaptureModuleConfig&)>& tune) {
        auto config = std::make_shared<AiCaptureModuleConfig>();
        config->CapturerNames = {"spy"};
        if (tune) tune(*config);
        config->EvaluateDefaultCondition();
        return config;
    }
    AiCaptureModule& Module() { return world->botEntity->Get<AiCaptureModule>(); }
    // The target of each capture order, in order.
    std::vector<SimEntity*> Decide() {
        Issued().clear();
        Module().QueueCaptureCommands(Bot());
        std::vector<SimEntity*> targets;
        for (const CommandRecord& c : Issued()) {
            EXPECT_EQ(c.Name(), EngageRule::EngageCommand);
            EXPECT_TRUE(c.Queued());
            targets.push_back(c.Target().TargetEntity().get());
        }
        return targets;
    }
};

TEST(CaptureModule, TheTargetLimitIsAtLeastOneAndKeepsTheMostValuableTargets) {
    // Limits below one are raised to one, so -3 and 0 both give 1, while 5 is kept as it is.
    for (const auto& [limit, count] : std::vector<std::pair<int32_t, int32_t>>{{-3, 1}, {0, 1}, {1, 1}, {5, 5}}) {
        CaptureWorld c([limit = limit](AiCaptureModuleConfig& r) { r.TargetLimit = limit; });
        EXPECT_EQ(c.Module().TargetCount(), count) << limit;
    }
    CaptureWorld c([](AiCaptureModuleConfig& r) { r.TargetLimit = 1; });
    c.Make("spy", PackedCell(1, 1), c.world->w.enemy);
    // The cheap depot stands right beside the spy and the rich one far off at (6, 6). With room
    // for one target the worth decides, not the distance.
    c.Make("depot5", PackedCell(2, 1), c.world->w.viewer);
    SimEntity* rich = c.Make("depot9", PackedCell(6, 6), c.world->w.viewer);
    EXPECT_EQ(c.Decide(), std::vector<SimEntity*>{rich});
}

TEST(CaptureModule, AlliesAndItselfAreNeverChosenAndHiddenTargetsOnlyWhenAsked) {
    for (bool visibleOnly : {true, false}) {
        CaptureWorld c([&](AiCaptureModuleConfig& r) { r.VisibleTargetsOnly = visibleOnly; });
        c.Make("spy", PackedCell(1, 1), c.world->w.enemy);
        // The bot's own depot and the ally's are visible and worth 9, more than the hidden one, so
        // only their ownership can keep them out.
        c.Make("depot9", PackedCell(2, 2), c.world->w.enemy);
        c.Make("depot9", PackedCell(2, 3), c.world->w.ally);
        // Only this unit is hidden. Make sets the flag again on each call, and it defaults to
        // visible.
        SimEntity* hidden = c.Make("depot5", PackedCell(5, 5), c.world->w.viewer, false);
        const std::vector<SimEntity*> expected =
            visibleOnly ? std::vector<SimEntity*>{} : std::vector<SimEntity*>{hidden};
        // Several rounds guard against a result that holds for one draw only. The same target can
        // come up each time because the orders aren't carried out and the spy stays idle.
        for (int round = 0; round < 4; ++round) EXPECT_EQ(c.Decide(), expected) << visibleOnly << " " << round;
    }
}

TEST(CaptureModule, ABusyCapturerIsNotSentAgainUntilItIsIdle) {
    CaptureWorld c;
    SimEntity* spy = c.Make("spy", PackedCell(1, 1), c.world->w.enemy);
    SimEntity* depot = c.Make("depot5", PackedCell(3, 3), c.world->w.viewer);
    EXPECT_EQ(c.Decide(), std::vector<SimEntity*>{depot});
    // The spy is remembered as sent out, though it does nothing yet. The next line gives it an
    // action by hand to make it busy.
    ASSERT_EQ(c.Module().ActiveCapturers().size(), 1u);
    spy->QueueAction(false, std::make_shared<Testing::EndlessWaitAction>());
    EXPECT_TRUE(c.Decide().empty());
    // The cancel is followed by a tick so that the entity can finish with the cancelled action and
    // count as idle before the module is asked again.
    spy->CancelCurrentAction();
    spy->Tick();
    EXPECT_EQ(c.Decide(), std::vector<SimEntity*>{depot});
}

TEST(RandomFlagGrant, OneNameAlwaysWinsAnEmptyListDrawsNothingAndDrawsFollowCreationOrder) {
    auto one = std::make_shared<RandomFlagGrantConfig>();
    one->FlagNames = {"striped"};
    auto none = std::make_shared<RandomFlagGrantConfig>();
    auto many = std::make_shared<RandomFlagGrantConfig>();
    many->FlagNames = {"a", "b", "c", "d", "e"};
    // A flag that was never granted has no entry, which is read here as level 0.
    auto level = [](const SimEntity* e, const std::string& flag) {
        const int32_t* found = e->FlagLevels().Find(flag);
        return found == nullptr ? 0 : *found;
    };
    auto describe = [&](ModuleWorld& self, Testing::RulesWorld& w) {
        w.AddDescriptor("one", {self.Spotted(), one});
        w.AddDescriptor("none", {self.Spotted(), none});
        w.AddDescriptor("many", {self.Spotted(), many});
    };
    ModuleWorld m(Testing::ModuleEvery(1000), describe);
    MtRandom& shared = m.world->World().SharedRandom();
    // Units of "one" and "none" must leave this count unchanged. A choice among fewer than two
    // names takes nothing from the shared generator, so later draws don't shift.
    const int32_t before = shared.TotalCount();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(level(m.Make("one", PackedCell(2, 2), m.world->w.viewer), "striped"), 1);
    m.Make("none", PackedCell(2, 2), m.world->w.viewer);
    EXPECT_EQ(shared.TotalCount(), before);

    // Another world of the same seed draws the same names, in creation
    // order, from its shared generator.
    ModuleWorld twin(Testing::ModuleEvery(1000), describe);
    // The twin makes no units and draws straight from its generator. Its sequence lines up with
    // the first world's only because the four units made there so far used no draws. Next(5) gives
    // an index into the five names.
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i)
        expected.push_back(many->FlagNames[static_cast<std::size_t>(twin.world->World().SharedRandom().Next(5))]);
    for (const std::string& name : expected)
        EXPECT_EQ(level(m.Make("many", PackedCell(3, 3), m.world->w.ally), name), 1);
    // Six units of "many" were made, and each used exactly one draw.
    EXPECT_EQ(shared.TotalCount(), before + 6);
}

} // namespace AiSmallModulesTests
} // namespace Veltor::Common
