/*
 * Puts a dispatch ability, its charge timers and a few kinds of producer into a small rules world,
 * carries the ability out and checks what came of it. DispatchWorld is built, may then have its
 * ability config changed, and has to be started before the world is used. A command goes through
 * the viewer's timer manager; after a tick, listeners on the producers tell who made something,
 * and a component on the made entities tells for which faction. Loading of the rules is checked
 * apart, without that world.
 */
#include "Veltor.Mods.Common/Abilities/ProducerDispatchAbility.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionListeners.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"

#include "../AI/BotWorld.h"
#include "../Helpers/NoticeLog.h"
#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ProducerDispatchAbilityTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;
using Log = std::vector<std::string>;

// What a produced entity was made with: its faction.
class Made final : public Object {
public:
    explicit Made(const TypeIndexedSet& inits) {
        if (auto* v = inits.Get<FactionInit>()) Faction = v->Value();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Made>("DispatchTestMade");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::string Faction;
};

// Makes an entity countable without giving it a place in the world, so even a producer without an
// exit takes it. PlacedConfig inherits Create, so both kinds leave a Made behind.
class MadeConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<Made>(context.Inits());
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MadeConfig>("DispatchTestMadeConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Entities of this take a place in the world: a producer without an exit
// refuses them.
class PlacedConfig final : public MadeConfig, public MoverConfig {
public:
    bool CanEnterCell(const SimulationWorld&, PackedCell, uint8_t, const SimEntity*, int32_t) const override {
        return true;
    }
    bool UsesSlots() const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PlacedConfig>("DispatchTestPlacedConfig").Base<MadeConfig>().Interface<MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Writes "<producer id> <produced>" for every production it hears of.
class Ears final : public Object, public OwnProductionListener {
public:
    // Holds the address of a log it does not own. The producers all write to the same one,
    // DispatchWorld::heard, so its lines stand in the order the productions were heard.
    explicit Ears(Log& log) : log_(&log) {}
    // A tank from the producer with ID 7 gives "7 tank". The ID ends at the first space, which the
    // test relies on when it cuts the line.
    void Produced(SimEntity& producer, SimEntity& produced, PackedCell) override {
        log_->push_back(std::to_string(producer.ID()) + " " + produced.DescriptorName());
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Ears>("DispatchTestEars").Interface<OwnProductionListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
};

// The viewer ("Multi0", faction "east") holds the charge timers; its
// "beacon" carries the ability, ready at once. "yard" producers make
// "vehicle"s, with an exit or without ("shed"); "dock" producers make
// "ship"s; "gated" yards are disabled.
struct DispatchWorld {
    // Sets up what a test may still change before Start. The part lambdas ask for w.World() when
    // they are run, not here, because the world is only started later.
    DispatchWorld() {
        w.viewerFaction = "east";
        w.commands = &issued;
        ability = std::make_shared<ProducerDispatchAbilityConfig>();
        ability->BeginsReady = true;
        ability->EntityNames = {"tank", "upgrade"};
        ability->ProductionType = "vehicle";
        ability->SuccessSpeech = "sent";
        ability->SuccessLine = "Units sent.";
        ability->FailureSpeech = "none sent";
        ability->FailureLine = "No units sent.";
        w.worldParts.push_back([] { return std::make_unique<Testing::NoticeLog>(); });
        w.viewerParts.push_back([this] { return std::make_unique<PrerequisiteRegistry>(w.World()); });
        w.viewerParts.push_back([] { return std::make_unique<DeveloperOptions>(false); });
        w.viewerParts.push_back([this] { return std::make_unique<ChargeTimerManager>(w.World()); });
        // A forced faction on one of the two entities tells the sources apart: the viewer is
        // "east", so "upgrade west" shows that the forced one wins.
        auto forced = std::make_shared<ProducibleConfig>();
        forced->ForcedFaction = "west";
        // The tank needs a place and the upgrade does not, so a "shed" refuses the first and takes
        // the second. That gives the case of a list taken in part.
        w.AddDescriptor("tank", {std::make_shared<PlacedConfig>()});
        w.AddDescriptor("upgrade", {std::make_shared<MadeConfig>(), forced});
    }
    // Finishes the setup in a fixed order: the ability's settings are final before its conditions
    // are evaluated, the descriptors are added before the world starts, and the pointers are
    // fetched once the entities they come from exist.
    void Start() {
        ability->EvaluateDefaultConditions();
        w.AddDescriptor("beacon", {ability});
        Producer("yard", "vehicle", true, false);
        Producer("shed", "vehicle", false, false);
        Producer("gated", "vehicle", true, true);
        Producer("dock", "ship", true, false);
        w.Start();
        manager = &w.viewer->ParticipantEntity()->Get<ChargeTimerManager>();
        notices = &w.World().WorldEntity()->Get<Testing::NoticeLog>();
        beacon = &Make("beacon", w.viewer);
        w.World().Tick();
    }
    // Adds a descriptor that produces one type. The yard and the shed differ in the exit alone,
    // the yard and the gated one in the condition alone, so a case shows the effect of a single
    // setting.
    void Producer(const std::string& name, const std::string& type, bool withExit, bool disabled) {
        auto spawner = std::make_shared<ProductionExitSpawnerConfig>();
        spawner->ProducedTypes = {type};
        if (disabled) spawner->Condition = std::make_shared<FlagExpression>("on");
        spawner->EvaluateDefaultConditions();
        // Every producer stands at the same spot, 3 * 1024 + 512 = 3584 on both axes, so their
        // order in a case cannot come from their positions.
        std::vector<std::shared_ptr<ComponentConfig>> configs = {
            std::make_shared<MadeBy>(
                [] { return std::make_unique<Spot>(Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0)); }),
            std::make_shared<MadeBy>([this] { return std::make_unique<Ears>(heard); })};
        if (withExit) {
            auto exit = std::make_shared<ExitPointConfig>();
            exit->ExitCell = {1, 0};
            configs.push_back(exit);
        }
        configs.push_back(spawner);
        w.AddDescriptor(name, configs);
    }
    // Creates an entity for the given owner. The reference stays good as long as w.kept holds its
    // share of the entity.
    SimEntity& Make(const std::string& descriptor, ParticipantObject* owner) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        auto e = w.World().CreateEntity(true, descriptor, inits);
        w.kept.push_back(e);
        return *e;
    }
    ProducerDispatchAbility& Ability() { return beacon->Get<ProducerDispatchAbility>(); }
    // Carries the ability out through the viewer's timers and runs the
    // frame's end.
    void Use() {
        // Stops with an exception if the timer is missing or still charging, instead of going on
        // to check a dispatch that never took place.
        ChargeTimer* timer = manager->TimerFor(ability->CommandName);
        if (timer == nullptr || !timer->IsReady()) throw InvalidOperationError("The dispatch is not ready.");
        manager->ReceiveCommand(
            *w.viewer->ParticipantEntity(),
            CommandRecord::CreateBasic(ability->CommandName, w.viewer->ParticipantEntity()->shared_from_this(), false));
        w.World().Tick();
    }
    Log Produced() {
        Log made;
        for (const auto& [entity, component] : w.World().Components().All<Made>())
            made.push_back(entity->DescriptorName() + " " + component->Faction);
        return made;
    }

    RulesWorld w;
    Testing::IssuedCommands issued;
    std::shared_ptr<ProducerDispatchAbilityConfig> ability;
    ChargeTimerManager* manager = nullptr;
    Testing::NoticeLog* notices = nullptr;
    SimEntity* beacon = nullptr;
    Log heard;
};

// The producers are tried in order until one takes at least one entry, and later ones are not
// asked for the rest. With a shed, a yard and the list tank, upgrade, the shed refuses the tank
// and makes the upgrade: the yard stays idle, the tank is never made, and the dispatch still
// counts as a success.
TEST(ProducerDispatchAbilityTest, TheFirstProducerThatTakesAnythingProducesTheWholeList) {
    struct Case {
        const char* what;
        std::vector<std::string> producers; // made in this order, for the viewer unless "ally:"
        std::vector<std::string> names;
        std::vector<int> askedIndex; // which producer made each entity
        Log made;
    };
    const Log success = {"Multi0 hears sent", "Multi0 reads Units sent."};
    // An empty list ends here too, although a willing yard stands by, since nothing was made.
    const Log failure = {"Multi0 hears none sent", "Multi0 reads No units sent."};
    const std::vector<Case> cases = {
        {"no producer of the type", {"dock"}, {"tank", "upgrade"}, {}, {}},
        {"two that accept: only the first",
         {"yard", "yard"},
         {"tank", "upgrade"},
         {0, 0},
         {"tank east", "upgrade west"}},
        {"one that refuses all is skipped", {"shed", "yard"}, {"tank", "tank"}, {1, 1}, {"tank east", "tank east"}},
        {"one that takes a part is enough", {"shed", "yard"}, {"tank", "upgrade"}, {0}, {"upgrade west"}},
        {"an ally's and a disabled producer are never asked", {"ally:yard", "gated", "shed"}, {"tank"}, {}, {}},
        {"an empty list", {"yard"}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        DispatchWorld t;
        t.ability->EntityNames = c.names;
        t.Start();
        std::vector<SimEntity*> producers;
        for (const std::string& p : c.producers) {
            const bool ally = p.rfind("ally:", 0) == 0;
            producers.push_back(&t.Make(ally ? p.substr(5) : p, ally ? t.w.ally : t.w.viewer));
        }
        t.Use();
        Log heard;
        // IDs are known only once the producers exist, so a case gives positions: {1, 1} becomes
        // the second producer's ID twice.
        for (int index : c.askedIndex) heard.push_back(std::to_string(producers[index]->ID()));
        Log got;
        for (const std::string& line : t.heard) got.push_back(line.substr(0, line.find(' ')));
        EXPECT_EQ(got, heard) << c.what;
        EXPECT_EQ(t.Produced(), c.made) << c.what;
        EXPECT_EQ(t.notices->Heard, c.made.empty() ? failure : success) << c.what;
    }
}

// There is nothing to point at, so BeginAiming sends the command itself and leaves the world
// without an input mode, which would otherwise wait for a click that is not needed.
TEST(ProducerDispatchAbilityTest, ChoosingItIssuesTheCommandAtOnceWithoutAnInputMode) {
    DispatchWorld t;
    t.Start();
    ChargeTimer& timer = *t.manager->TimerFor(t.ability->CommandName);
    ASSERT_TRUE(timer.IsReady());
    BeginAiming(timer);
    EXPECT_EQ(t.w.World().InputMode(), nullptr);
    ASSERT_EQ(t.issued.Issued.size(), 1u);
    const CommandRecord& command = t.issued.Issued[0];
    EXPECT_EQ(command.Name(), t.ability->CommandName);
    // The command is addressed to the viewer's own entity, which holds the timers, not to the
    // beacon that carries the ability.
    EXPECT_EQ(command.Subject().get(), t.w.viewer->ParticipantEntity());
    EXPECT_EQ(command.Target().Kind(), TargetKind::None);
    EXPECT_FALSE(command.Queued());
}

// The first beacon is made with an owner alone and falls back to the viewer's "east". The second
// has both sources, and its own FactionInit wins.
TEST(ProducerDispatchAbilityTest, TheFactionIsTheEntitysOwnOrElseItsOwners) {
    DispatchWorld t;
    t.Start();
    EXPECT_EQ(t.Ability().FactionName(), "east");
    TypeIndexedSet inits;
    inits.Add(std::make_shared<OwnerInit>(*t.w.viewer));
    inits.Add(std::make_shared<FactionInit>("north"));
    auto other = t.w.World().CreateEntity(true, "beacon", inits);
    t.w.kept.push_back(other);
    EXPECT_EQ(other->Get<ProducerDispatchAbility>().FactionName(), "north");
}

// Names are lower-cased in the config when the rules load. A repeated name is kept, so {"Tank",
// "tank"} becomes two tanks to produce.
TEST(ProducerDispatchAbilityTest, TheRulesMustKnowEveryListedName) {
    struct Case {
        std::vector<std::string> names;
        const char* error; // none: loads
    };
    const std::vector<Case> cases = {
        {{"Tank", "tank"}, nullptr},
        {{"tank", "zeppelin"}, "lists 'zeppelin', which is no entity type"},
    };
    for (const Case& c : cases) {
        auto config = std::make_shared<ProducerDispatchAbilityConfig>();
        config->EntityNames = c.names;
        auto table = std::make_shared<RuleSet::DescriptorTable>();
        table->Add("tank", EntityDescriptor::FromConfigs("tank", {}));
        table->Add("beacon", EntityDescriptor::FromConfigs("beacon", {config}));
        auto none = std::make_shared<const RuleSet::Table>();
        try {
            // Create itself leads to the check of the ability's config; the test calls no hook by
            // hand.
            RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
            EXPECT_EQ(c.error, nullptr);
            EXPECT_EQ(config->EntityNames, (std::vector<std::string>{"tank", "tank"}));
        } catch (const ContentError& e) {
            // Has to end the test before the next line, since searching for a null string is
            // undefined.
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("beacon"), std::string::npos) << e.what();
        }
    }
}

} // namespace ProducerDispatchAbilityTests
} // namespace Veltor::Common
