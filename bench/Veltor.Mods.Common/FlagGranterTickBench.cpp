// Per-tick cost of the state-flag components: 2000 entities, each with a
// timed event flag, a stored resources flag and a stacking attack flag, all
// ticked once per iteration, with an event and an attack on every eighth
// entity. The reference does the same tests on plain structs and raises
// the same flags on the same kind of entity, so the ratio is the overhead
// of the components themselves.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Flags/OwnerStockFlags.h"
#include "Veltor.Mods.Common/Flags/StackingAttackFlag.h"
#include "Veltor.Mods.Common/Flags/TimedEventFlag.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace FlagGranterTickBench {

using namespace Veltor;
using namespace Veltor::Common;

// Two benchmarks run the same event pattern, each building its own configs, world and owning
// participant before its timed loop starts. One drives real flag components through their event,
// attack and tick calls; the other keeps tokens and countdowns in a plain struct and calls
// GrantFlag and RevokeFlag itself. Both take the duration, threshold and stack limits from Configs
// and move an account between 50 and 0, so a changed setting reaches both sides. The flag names
// and the per-tick rules are repeated by hand in the reference and have to be kept in step.
constexpr int EntityCount = 2000;

struct Configs {
    Configs() {
        timed.FlagName = "alert";
        timed.Duration = 5;
        stored.FlagName = "rich";
        stored.Threshold = 10;
        stacking.FlagName = "fury";
        stacking.MaxStacks = 3;
        stacking.QuietTicks = 6;
        stacking.EvaluateDefaultCondition();
    }
    TimedEventFlagConfig timed;
    StoredResourcesFlagConfig stored;
    StackingAttackFlagConfig stacking;
    ResourceAccountConfig account;
};

// The participant that the component benchmark's units are handed to, with a resource account on
// its own entity. The raw pointers are views: the world is given the participant and the
// participant's entity is given the account.
struct Owner {
    explicit Owner(SimulationWorld& world, const Configs& configs) {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        ParticipantSetup setup;
        setup.OwnMask = 1;
        all.push_back(std::make_unique<ParticipantObject>(world, setup));
        // Taken before the vector is moved into the world, because all is no longer usable for it
        // afterwards.
        participant = all[0].get();
        world.SetParticipants(std::move(all), participant);
        // The account is constructed against this entity, so the struct keeps a reference to it
        // for as long as the account is in use.
        scratch = world.CreateEntity(false, "");
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ResourceAccount>(&configs.account, *scratch));
        account = static_cast<ResourceAccount*>(parts.back().get());
        participant->BuildParticipantEntity(std::move(parts));
        // 50 is above the threshold of 10, so the first tick already sees a rich owner.
        account->SetResources(50);
    }
    ParticipantObject* participant = nullptr;
    std::shared_ptr<SimEntity> scratch;
    ResourceAccount* account = nullptr;
};

void BM_FlagTickOurs(benchmark::State& state) {
    // Declared before the world so that it is destroyed after it: the stacking flags and the
    // account are given pointers into these configs.
    Configs configs;
    SimulationWorld world;
    Owner owner(world, configs);
    struct Unit {
        std::shared_ptr<SimEntity> entity;
        TimedEventFlag* timed;
        StackingAttackFlag* stacking;
    };
    std::vector<Unit> units;
    std::vector<TickingComponent*> ticking;
    for (int i = 0; i < EntityCount; ++i) {
        std::vector<std::unique_ptr<Object>> parts;
        auto timed = std::make_unique<TimedEventFlag>(configs.timed);
        auto stacking = std::make_unique<StackingAttackFlag>(&configs.stacking);
        // The typed pointers are read out before the unique_ptrs move into parts; the entity is
        // filled in once it exists.
        Unit u{nullptr, timed.get(), stacking.get()};
        parts.push_back(std::move(timed));
        parts.push_back(std::make_unique<StoredResourcesFlag>(configs.stored));
        parts.push_back(std::move(stacking));
        u.entity = world.CreateEntityInWorld("unit", std::move(parts));
        u.entity->ChangeOwner(owner.participant);
        // Flattens the ticking components of all units into one list, entity by entity, so the
        // timed loop does no component lookup.
        for (TickingComponent& t : u.entity->All<TickingComponent>()) ticking.push_back(&t);
        units.push_back(std::move(u));
    }
    const CommandTarget target = CommandTarget::Position(Int3Position(1024, 1024, 0));
    int tick = 0;
    for (auto _ : state) {
        // The start moves on by one each iteration, so an entity is hit once in eight ticks:
        // entity 3 at ticks 3, 11, 19. That gap is longer than both the duration of 5 and the
        // quiet time of 6, which lets flags lapse between hits.
        for (int i = tick % 8; i < EntityCount; i += 8) {
            units[static_cast<std::size_t>(i)].timed->OnEvent(*units[static_cast<std::size_t>(i)].entity, "any");
            units[static_cast<std::size_t>(i)].stacking->OnAttack(*units[static_cast<std::size_t>(i)].entity, target,
                                                                  "primary");
        }
        // Walks the flat list in step with units and counts on exactly three ticking components
        // per entity. Adding or removing one in the setup without changing the 3 would tick
        // components with the wrong entity.
        std::size_t k = 0;
        for (const Unit& u : units)
            for (int c = 0; c < 3; ++c) ticking[k++]->Tick(*u.entity);
        // Set after the ticks, so it takes effect in the next iteration: tick 8 writes 0 and tick
        // 9 is the first to see it. The rich flag thus changes on all entities every eight
        // iterations.
        owner.account->SetResources(tick % 16 < 8 ? 50 : 0);
        ++tick;
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

// The same rules on plain data.
void BM_FlagTickReference(benchmark::State& state) {
    Configs configs;
    SimulationWorld world;
    Owner owner(world, configs);
    struct Plain {
        std::shared_ptr<SimEntity> entity;
        int32_t timedToken = -1, remaining = 0;
        int32_t richToken = -1;
        std::vector<int32_t> stacks;
        int32_t quiet = 0, counter = 0;
    };
    std::vector<Plain> units(EntityCount);
    for (Plain& p : units) p.entity = world.CreateEntityInWorld("unit", std::vector<std::unique_ptr<Object>>{});
    int tick = 0;
    for (auto _ : state) {
        for (int i = tick % 8; i < EntityCount; i += 8) {
            Plain& p = units[static_cast<std::size_t>(i)];
            // An event on a flag that is already up only renews the countdown; a second grant
            // would lose the first token.
            if (p.timedToken < 0) p.timedToken = p.entity->GrantFlag("alert");
            p.remaining = configs.timed.Duration;
            p.quiet = configs.stacking.QuietTicks;
            // The counter moves only while there is room for another stack, and with a limit of 1
            // each such attack grants one.
            if (static_cast<int32_t>(p.stacks.size()) < configs.stacking.MaxStacks && ++p.counter >= 1) {
                p.stacks.push_back(p.entity->GrantFlag("fury"));
                p.counter = 0;
            }
        }
        for (Plain& p : units) {
            // With a duration of 5 the countdown goes 4, 3, 2, 1, 0, -1, so the flag falls on the
            // sixth tick, counting the one of the event. The result of RevokeFlag becomes the new
            // token and has to be negative, or the flag would never be granted again.
            if (p.timedToken >= 0 && --p.remaining < 0) p.timedToken = p.entity->RevokeFlag(p.timedToken);
            if (owner.account->Resources() > configs.stored.Threshold) {
                if (p.richToken < 0) p.richToken = p.entity->GrantFlag("rich");
            } else if (p.richToken >= 0) {
                p.richToken = p.entity->RevokeFlag(p.richToken);
            }
            // Six quiet ticks drop the newest stack and restart the count, so several stacks would
            // go one at a time. An empty list leaves quiet untouched.
            if (!p.stacks.empty() && --p.quiet == 0) {
                p.quiet = configs.stacking.QuietTicks;
                p.counter = 0;
                p.entity->RevokeFlag(p.stacks.back());
                p.stacks.pop_back();
            }
        }
        owner.account->SetResources(tick % 16 < 8 ? 50 : 0);
        ++tick;
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

BENCHMARK(BM_FlagTickOurs)->Name("FlagGranters.Tick/Ours");
BENCHMARK(BM_FlagTickReference)->Name("FlagGranters.Tick/Reference");

} // namespace FlagGranterTickBench
