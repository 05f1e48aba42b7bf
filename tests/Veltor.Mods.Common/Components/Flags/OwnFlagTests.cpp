/*
 * Tests components that hold a flag on their entity for as long as a health state, an owner, a
 * condition or a recent event calls for it. The tests change that cause and read the flag's level,
 * where 1 means granted once and 2 would mean a token was stacked by mistake. FlagWorld offers two
 * ways to make an entity: Unit creates it first and then hands it to an owner, so its components
 * live through an owner change, while Born has the owner in place during creation. Choosing
 * between them decides which path of a component is tested.
 */
#include "Veltor.Mods.Common/Components/Flags/DamageStateFlag.h"
#include "Veltor.Mods.Common/Components/Flags/FactionFlag.h"
#include "Veltor.Mods.Common/Components/Flags/FlagWhileEnabled.h"
#include "Veltor.Mods.Common/Components/Flags/LingeringEventFlag.h"
#include "Veltor.Mods.Common/Components/Flags/OwnerFlags.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/DamageRecord.h"
#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Health.h"
#include "Veltor.Mods.Common/Combat/HealthConfig.h"

#include "../../Movement/MovementFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace {

// Installed first, it gives the entity its owner before the other
// components hear of the creation (as an owner init would).
class OwnerAtCreation final : public Object, public CreatedListener {
public:
    explicit OwnerAtCreation(ParticipantObject* owner) : owner_(owner) {}
    void Created(SimEntity& entity) override { entity.SetOwner(owner_); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<OwnerAtCreation>("OwnFlagTestOwnerAtCreation").Interface<CreatedListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Not owned: the world holds the participants.
    ParticipantObject* owner_;
};

// Participants: a human of faction "north", a bot of type "hard" and faction
// "south", and a non-combatant of faction "north".
struct FlagWorld {
    // The participants are gathered first and handed to the world together. The masks 1, 2 and 4
    // are separate bits, so no two participants share one.
    FlagWorld() {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        auto add = [&](const char* name, uint64_t mask, const char* faction, std::optional<std::string> bot,
                       bool nonCombatant) {
            ParticipantSetup setup;
            setup.InternalName = name;
            setup.OwnMask = mask;
            setup.FactionName = faction;
            setup.BotType = std::move(bot);
            setup.NonCombatant = nonCombatant;
            all.push_back(std::make_unique<ParticipantObject>(world, setup));
            // The plain pointer stays valid when the vector grows and when it is moved into the
            // world, because only the unique pointers move and not the objects.
            return all.back().get();
        };
        human = add("human", 1, "north", std::nullopt, false);
        bot = add("bot", 2, "south", "hard", false);
        neutral = add("neutral", 4, "north", std::nullopt, true);
        world.SetParticipants(std::move(all), human);
    }

    SimEntity& Unit(ParticipantObject* owner, std::vector<std::unique_ptr<Object>> parts) {
        auto e = world.CreateEntityInWorld("unit", std::move(parts));
        // The change comes after the creation, so components first see the entity without this
        // owner. A null owner skips it and leaves the entity as created.
        if (owner != nullptr) e->ChangeOwner(owner);
        // Keeps the entity alive, so the returned reference is good for as long as the FlagWorld.
        kept.push_back(e);
        return *e;
    }

    static int32_t Level(const SimEntity& entity, const char* flag = "mark") {
        // A flag with no entry counts as level 0, so tests need not tell a flag never granted from
        // one taken back.
        const int32_t* level = entity.FlagLevels().Find(flag);
        return level == nullptr ? 0 : *level;
    }

    // An entity that has its owner when it is created.
    std::shared_ptr<SimEntity> Born(ParticipantObject* owner, std::vector<std::unique_ptr<Object>> parts) {
        // Has to be the first part: components in front of it would hear of the creation while
        // there is no owner yet.
        parts.insert(parts.begin(), std::make_unique<OwnerAtCreation>(owner));
        auto e = world.CreateEntityInWorld("unit", std::move(parts));
        kept.push_back(e);
        return e;
    }

    SimulationWorld world;
    ParticipantObject* human = nullptr;
    ParticipantObject* bot = nullptr;
    ParticipantObject* neutral = nullptr;
    // Declared after world, so it is destroyed first and lets go of the entities while the world
    // still exists.
    std::vector<std::shared_ptr<SimEntity>> kept;
};

// Builds the list by moving, since an initializer list would have to copy the unique pointers. The
// fold runs from left to right, so the parts keep the order of the arguments, on which the
// creation order rests.
template <class... T>
std::vector<std::unique_ptr<Object>> Parts(std::unique_ptr<T>... parts) {
    std::vector<std::unique_ptr<Object>> all;
    (all.push_back(std::move(parts)), ...);
    return all;
}

template <class Config>
void SetCondition(Config& config, const char* expression) {
    config.Condition = std::make_shared<FlagExpression>(expression);
    // Setting the expression alone does not work out the default result, so this has to follow the
    // assignment.
    static_cast<ConditionalComponentConfig&>(config).EvaluateDefaultCondition();
}

// In the first row the step from 40 to 20 goes from one state of the set to another, and the level
// has to stay 1. The last row jumps from 100 to 20 and back to 90, so the states between are never
// visited.
TEST(DamageStateFlag, FollowsTheStatesOfItsSet) {
    // 100 hit points: 40 is Battered, 20 Crippled, 60 Damaged.
    struct Case {
        const char* name;
        bool keep;
        std::vector<int32_t> hitPoints; // set one after the other from 100
        std::vector<int32_t> levels;    // the flag after each
    };
    const std::vector<Case> cases = {
        {"default set", false, {60, 40, 20, 60}, {0, 1, 1, 0}},
        {"kept once granted", true, {40, 60, 100}, {1, 1, 1}},
        {"straight into the set and out", false, {20, 90}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlagWorld w;
        HealthConfig health;
        health.HitPoints = 100;
        DamageStateFlagConfig config;
        config.FlagName = "mark";
        config.KeepOnceGranted = c.keep;
        auto flag = std::make_unique<DamageStateFlag>(config);
        // Taken before the move below, which leaves flag null. The entity then owns the component.
        DamageStateFlag* component = flag.get();
        SimEntity& unit = w.Unit(w.human, Parts(std::make_unique<Health>(&health, nullptr), std::move(flag)));
        EXPECT_EQ(FlagWorld::Level(unit), 0);
        int32_t hp = 100;
        for (std::size_t i = 0; i < c.hitPoints.size(); ++i) {
            // Damage is the difference to the wanted hit points: 100 to 60 deals 40, and 20 to 60
            // deals -40, which heals.
            unit.ApplyDamage(nullptr, DamageRecord({}, hp - c.hitPoints[i]));
            hp = c.hitPoints[i];
            EXPECT_EQ(FlagWorld::Level(unit), c.levels[i]) << "step " << i;
            // The component has to hold a token exactly while the flag is granted; a stale token
            // would show here even with the right level.
            EXPECT_EQ(component->Token() != NoFlagToken, c.levels[i] == 1) << "step " << i;
        }
    }
}

TEST(DamageStateFlag, AnEntityCreatedInTheSetHasTheFlagAtOnce) {
    FlagWorld w;
    HealthConfig health;
    health.HitPoints = 100;
    DamageStateFlagConfig config;
    config.FlagName = "mark";
    // Full health is made the granting state, so the flag has to be there with no damage event to
    // trigger it.
    config.GrantStates = static_cast<int32_t>(DamageState::Intact);
    SimEntity& unit = w.Unit(w.human, Parts(std::make_unique<Health>(&health, nullptr),
                                            std::make_unique<DamageStateFlag>(config)));
    EXPECT_EQ(FlagWorld::Level(unit), 1);
    // Down to 90 of 100, which already leaves the Intact state.
    unit.ApplyDamage(nullptr, DamageRecord({}, 10));
    EXPECT_EQ(FlagWorld::Level(unit), 0);
}

TEST(OwnerFlags, FollowTheOwnerThroughEveryChange) {
    FlagWorld w;
    BotTypeFlagConfig botConfig;
    botConfig.FlagName = "mark";
    botConfig.BotTypes = {"hard", ""};
    CombatantOwnerFlagConfig combatConfig;
    combatConfig.FlagName = "fights";
    // Starts without an owner: neither flag may be granted, and the components must cope with
    // null.
    SimEntity& unit = w.Unit(nullptr, Parts(std::make_unique<BotTypeFlag>(botConfig),
                                            std::make_unique<CombatantOwnerFlag>(combatConfig)));
    EXPECT_EQ(FlagWorld::Level(unit), 0);
    EXPECT_EQ(FlagWorld::Level(unit, "fights"), 0);

    struct Step {
        ParticipantObject* owner;
        int32_t bot, fights;
    };
    // A human never matches, not even a listed empty type.
    for (const Step& s : std::vector<Step>{{w.human, 0, 1}, {w.bot, 1, 1}, {w.neutral, 0, 0}, {w.bot, 1, 1},
                                           {w.bot, 1, 1}}) {
        // The last two steps hand the unit to the bot twice in a row, and both levels have to stay
        // 1. The neutral step takes both flags back.
        unit.ChangeOwner(s.owner);
        EXPECT_EQ(FlagWorld::Level(unit), s.bot) << s.owner->InternalName();
        EXPECT_EQ(FlagWorld::Level(unit, "fights"), s.fights) << s.owner->InternalName();
    }
}

// No owner change happens here, so the levels come from the test made at creation alone.
TEST(OwnerFlags, TestTheOwnerAtCreation) {
    FlagWorld w;
    BotTypeFlagConfig botConfig;
    botConfig.FlagName = "mark";
    botConfig.BotTypes = {"hard"};
    CombatantOwnerFlagConfig combatConfig;
    combatConfig.FlagName = "fights";
    // Each call makes new components from the same two configs, so the two entities differ only in
    // their owner.
    auto make = [&](ParticipantObject* owner) {
        return w.Born(owner, Parts(std::make_unique<BotTypeFlag>(botConfig),
                                   std::make_unique<CombatantOwnerFlag>(combatConfig)));
    };
    auto byBot = make(w.bot);
    EXPECT_EQ(FlagWorld::Level(*byBot), 1);
    EXPECT_EQ(FlagWorld::Level(*byBot, "fights"), 1);
    auto byNeutral = make(w.neutral);
    EXPECT_EQ(FlagWorld::Level(*byNeutral), 0);
    EXPECT_EQ(FlagWorld::Level(*byNeutral, "fights"), 0);
}

TEST(FlagWhileEnabled, FollowsItsConditionUnlessKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "released");
        FlagWorld w;
        FlagWhileEnabledConfig config;
        config.FlagName = "mark";
        config.KeepAfterDisable = keep;
        SetCondition(config, "powered");
        SimEntity& unit = w.Unit(w.human, Parts(std::make_unique<FlagWhileEnabled>(config)));
        EXPECT_EQ(FlagWorld::Level(unit), 0);
        // The token is kept because revoking goes by token and not by name.
        const int32_t power = unit.GrantFlag("powered");
        EXPECT_EQ(FlagWorld::Level(unit), 1);
        unit.RevokeFlag(power);
        EXPECT_EQ(FlagWorld::Level(unit), keep ? 1 : 0);
        // In the kept case the component still holds its first token when the condition turns true
        // again, and the level has to stay 1. In the released case this grants anew.
        unit.GrantFlag("powered");
        EXPECT_EQ(FlagWorld::Level(unit), 1); // never a second token
    }
}

TEST(FactionFlag, ListedFactionsGetTheFlagAndOwnerChangesTestAgain) {
    FlagWorld w;
    FactionFlagConfig config;
    config.FlagName = "mark";
    config.Factions = {"south"};
    config.FollowOwnerFaction = true;
    auto flag = std::make_unique<FactionFlag>(config);
    FactionFlag* component = flag.get();
    // Needs Born: the faction is read at creation, when the human's "north" is not in the list.
    auto e = w.Born(w.human, Parts(std::move(flag)));
    EXPECT_EQ(component->FactionName(), "north");
    EXPECT_EQ(FlagWorld::Level(*e), 0);
    e->ChangeOwner(w.bot);
    EXPECT_EQ(component->FactionName(), "south");
    EXPECT_EQ(FlagWorld::Level(*e), 1);
    // The neutral is also of "north", so the flag goes although this is a different participant
    // from the first.
    e->ChangeOwner(w.neutral);
    EXPECT_EQ(FlagWorld::Level(*e), 0);

    FactionFlagConfig fixed = config;
    // The faction found at creation now stays. The bot's "south" grants the flag, and passing to
    // the human of "north" does not take it away.
    fixed.FollowOwnerFaction = false;
    auto still = w.Born(w.bot, Parts(std::make_unique<FactionFlag>(fixed)));
    EXPECT_EQ(FlagWorld::Level(*still), 1);
    still->ChangeOwner(w.human);
    EXPECT_EQ(FlagWorld::Level(*still), 1);
}

TEST(FactionFlag, ADisabledFlagIsStillTestedAtAnOwnerChange) {
    FlagWorld w;
    FactionFlagConfig config;
    config.FlagName = "mark";
    config.Factions = {"south"};
    config.FollowOwnerFaction = true;
    SetCondition(config, "powered");
    auto flag = std::make_unique<FactionFlag>(config);
    FactionFlag* component = flag.get();
    auto e = w.Born(w.human, Parts(std::move(flag)));
    // Nobody grants "powered", so the component is disabled. Without this check the test could
    // pass on an enabled component and prove nothing.
    ASSERT_TRUE(component->IsDisabled());
    e->ChangeOwner(w.bot);
    EXPECT_EQ(FlagWorld::Level(*e), 1);
}

// With three linger ticks, the stop and the first two ticks leave the level at 1 and the third
// tick takes it to 0. In the restarted row a start after two ticks cancels the countdown, so the
// three ticks that follow release nothing. A negative linger holds the flag for good, and a stop
// without a start grants nothing.
TEST(LingeringEventFlag, StaysForItsLingerTicksAfterAStop) {
    struct Case {
        const char* name;
        int32_t linger;
        // 's' start, 'x' stop, 't' tick; the flag level after each step.
        const char* steps;
        std::vector<int32_t> levels;
    };
    const std::vector<Case> cases = {
        {"released at once", 0, "sx", {1, 0}},
        {"three ticks", 3, "sxttt", {1, 1, 1, 1, 0}},
        {"restarted while lingering", 3, "sxttsttt", {1, 1, 1, 1, 1, 1, 1, 1}},
        {"never released", -1, "sxtttt", {1, 1, 1, 1, 1, 1}},
        {"a stop without a start", 2, "xt", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlagWorld w;
        LingeringEventFlagConfig config;
        config.FlagName = "mark";
        config.LingerTicks = c.linger;
        auto flag = std::make_unique<LingeringEventFlag>(config);
        LingeringEventFlag* component = flag.get();
        SimEntity& unit = w.Unit(w.human, Parts(std::move(flag)));
        int32_t firstToken = NoFlagToken;
        for (std::size_t i = 0; c.steps[i] != '\0'; ++i) {
            switch (c.steps[i]) {
            // The config lists no accepted sources in this test, and the start is then taken from
            // "gun" as well.
            case 's': component->OnStart(unit, "gun"); break;
            case 'x': component->OnStop(unit); break;
            default: component->Tick(unit); break;
            }
            // Remembers the first token granted. A restart that revoked and granted again would
            // still show level 1, so comparing tokens is what reveals it.
            if (firstToken == NoFlagToken) firstToken = component->Token();
            if (component->Token() != NoFlagToken) {
                EXPECT_EQ(component->Token(), firstToken) << "step " << i;
            }
            EXPECT_EQ(FlagWorld::Level(unit), c.levels[i]) << "step " << i;
        }
    }
}

TEST(LingeringEventFlag, OnlyAcceptedSourcesStartIt) {
    FlagWorld w;
    // Filled from text, so this also covers reading the comma-separated sources and the tick count
    // by field name.
    LingeringEventFlagConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, Testing::ParseNode({"FlagName: mark", "AcceptedSources: gun, cannon", "LingerTicks: 2"}));
    EXPECT_EQ(config.LingerTicks, 2);
    auto flag = std::make_unique<LingeringEventFlag>(config);
    LingeringEventFlag* component = flag.get();
    SimEntity& unit = w.Unit(w.human, Parts(std::move(flag)));
    component->OnStart(unit, "laser");
    EXPECT_EQ(FlagWorld::Level(unit), 0);
    component->OnStart(unit, "cannon");
    EXPECT_EQ(FlagWorld::Level(unit), 1);
}

} // namespace
} // namespace Veltor::Common
