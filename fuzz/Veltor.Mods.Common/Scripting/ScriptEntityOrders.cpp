// Bytes as a sequence of calls of the script groups that give an entity
// orders and change its state (the action queue, fighting moves, the
// ground mover, hit points, ammunition, flags and experience), with
// arguments drawn from pools (pool, flag and tag names exactly and nearly
// right, cells, counts at the edges of int32), mixed with world ticks. Only
// the groups' documented errors may come out of a call, nothing unwinds
// out of the world's tick, and the same sequence run twice on two fresh
// worlds ends with the same sync hash.

#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/AmmoPoolGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/EntityActionQueueGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/ExperienceGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ExternalFlagGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/GroundMoverGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/HealthGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/ScanMoveGroup.h"

#include "FuzzSupport.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"
#include "Veltor.Mods.Common/Movement/GroundWorld.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// Unknown names, negative experience, nil targets and a script call of a number.
using CallErrors = Fuzzing::ErrorKinds<ScriptError, ArgumentError, InvalidCastError>;

// The first four names match the pools and flags in Settings exactly. The others miss by case, by
// a trailing space, by being empty or by holding control characters, so lookups have to cope with
// near misses as well as hits.
const std::array<std::string, 8> Names = {"shells", "rockets", "boost", "shield", "Shells", "", "boost ", "x\n\x01"};
constexpr std::array<int32_t, 8> Counts = {0, 1, 3, 25, -1, -25, INT32_MIN, INT32_MAX};

// Configuration behind the unit's parts, several of which are built from the addresses of these
// members. An instance therefore has to outlive the world that holds those parts, which is why
// RunSequence declares it before the world.
struct Settings {
    Settings() {
        health.HitPoints = 500;
        shells.PoolName = "shells";
        // The ammunition check after each step in RunSequence repeats this 5 as its upper bound,
        // so the two have to change together.
        shells.RoundCapacity = 5;
        shells.RoundFlagName = "shell";
        rockets.PoolName = "rockets";
        rockets.RoundCapacity = 2;
        rockets.RoundFlagName = "rocket";
        boost.FlagName = "boost";
        boost.PerSourceCap = 1;
        shield.FlagName = "shield";
        shield.TotalCap = 3;
        levels.Levels.Add(200, "a");
        levels.Levels.Add(400, "b");
        levels.ValueFactor = 1000;
    }
    HealthConfig health;
    AmmoPoolConfig shells;
    AmmoPoolConfig rockets;
    ExternalFlagGranterConfig boost;
    ExternalFlagGranterConfig shield;
    ExperienceLevelsConfig levels;
};

// Plays the input as one-byte operations, each followed by the argument bytes it draws, and
// returns the world's sync hash. Everything it changes is built anew on each call, so two calls
// with the same bytes can be compared.
int32_t RunSequence(const uint8_t* data, std::size_t size) {
    Settings settings;
    ::Veltor::Testing::RecordingManager commands; // a fatal script error pauses the game through it
    // Declared outside the block because it is returned after the context and the world are gone.
    // Settings and the command recorder also sit outside, so they outlast both.
    int32_t hash = 0;
    {
        Common::Testing::GroundWorld w(false, false, {}, &commands);
        TypeRegistry types;
        ScriptContextOptions options;
        options.ReadFile = [](std::string_view) { return std::string(); };
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [](std::string_view) {};
        ScriptContext context(w.World(), nullptr, types, {}, std::move(options));
        // The unit takes ownership of these parts through the move below; afterwards they are
        // reached only through the script groups.
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Health>(&settings.health, nullptr));
        parts.push_back(std::make_unique<AmmoPool>(settings.shells));
        parts.push_back(std::make_unique<AmmoPool>(settings.rockets));
        parts.push_back(std::make_unique<ExternalFlagGranter>(&settings.boost));
        parts.push_back(std::make_unique<ExternalFlagGranter>(&settings.shield));
        parts.push_back(std::make_unique<ExperienceLevels>(&settings.levels, 0));
        SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2), std::move(parts));
        w.Unit(w.enemy, PackedCell(5, 5));
        // Shares ownership of the unit, so that the groups' references and the later Destroyed()
        // queries stay valid after an operation or a tick has destroyed it.
        std::shared_ptr<SimEntity> held = unit->shared_from_this();

        EntityActionQueueGroup queue(context, *unit);
        ScanMoveGroup scan(context, *unit);
        GroundMoverGroup ground(context, *unit);
        HealthGroup health(context, *unit);
        AmmoPoolGroup pools(context, *unit);
        ExternalFlagGroup flags(context, *unit);
        // A second group on the same unit: its tokens go into the same list as those of the first,
        // so a later revoke through the first group may be given a token that the second one
        // obtained.
        ExternalFlagGroup otherFlags(context, *unit);
        ExperienceGroup experience(context, *unit);
        std::vector<int32_t> tokens;

        std::size_t at = 0;
        // Past the end of the input this gives 0, so an operation cut short still gets arguments:
        // the name "shells", the count 0 or the cell (0, 0).
        auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
        auto name = [&] { return Names[next() % Names.size()]; };
        auto count = [&] { return Counts[next() % Counts.size()]; };
        // Maps a byte onto an 8 by 8 block of cells. For example, 18 gives (2, 2), where the unit
        // starts, and 45 gives (5, 5), where the enemy starts.
        auto cell = [&] {
            const uint8_t b = next();
            return PackedCell(b % 8, (b / 8) % 8);
        };
        // The step limit bounds the work for long inputs; an empty input goes straight to the
        // closing ticks.
        for (int step = 0; at < size && step < 96; ++step) {
            const uint8_t op = next();
            // Once the unit is destroyed or out of the world no group is called. Each remaining
            // byte is then read as an operation and costs one tick, including bytes that would
            // otherwise have been arguments.
            if (unit->Destroyed() || !unit->InWorld()) {
                w.World().Tick();
                continue;
            }
            // A documented error ends only the current step; whatever the call changed before
            // throwing stays, and the sequence goes on from there.
            Fuzzing::Attempt<CallErrors>([&] {
                switch (op % 24) {
                // The remainder keeps waits short but also keeps the sign: 25 becomes 1, -25
                // becomes -1 and INT32_MAX becomes 3, so slightly negative durations are tried
                // too.
                case 0: queue.QueueWait(count() % 4); break;
                case 1: queue.QueueRelocateToCell(cell()); break;
                case 2: queue.CancelActions(); break;
                case 3: queue.AddTag(name()); break;
                case 4: queue.QueueDestroySelf(); break;
                case 5: scan.ScanMoveToCell(cell(), count() % 3); break;
                case 6: scan.SweepWaypoints({cell(), cell()}, (next() & 1) != 0, count() % 3); break;
                case 7: ground.MoveToCell(cell(), count() % 4); break;
                case 8: ground.QueueGroundWait(count() % 5); break;
                case 9: ground.SlideIntoCell(cell()); break;
                case 10: ground.ReplaceWithMoverCommandAction(); break;
                case 11: health.SetHitPoints(count() / 2); break;
                case 12: health.SetHitPoints(count()); break;
                case 13: (void)pools.AdjustAmmo(name(), count()); break;
                case 14: (void)pools.AmmoCount(name()); break;
                case 15: tokens.push_back(flags.GrantFlag(name(), count())); break;
                // Halving rounds toward zero, so -1 sets 0 hit points and 25 sets 12, while the
                // next case passes the pool's extremes undivided.
                case 16: tokens.push_back(otherFlags.GrantFlag(name(), count())); break;
                case 17:
                    // The guard avoids a remainder by zero and leaves the argument byte unread.
                    // Tokens stay in the list after use, so the same one can be revoked
                    // repeatedly.
                    if (!tokens.empty()) flags.RevokeFlag(tokens[next() % tokens.size()]);
                    break;
                case 18: (void)flags.CanGrantFlag(name()); break;
                case 19: experience.GainExperience(count(), (next() & 1) != 0); break;
                case 20: experience.GainLevels(count(), (next() & 1) != 0); break;
                case 21: queue.QueueScriptCall(ScriptValue::Integer(next())); break;
                // Remainders 22 and 23 land here. The loop counts down to and including 0, so an
                // argument of 0 gives one tick and 7 gives eight.
                default:
                    for (int t = next() % 8; t >= 0; --t) w.World().Tick();
                    break;
                }
            });
            // The bounds below are checked only while the unit lives; one that has left the world
            // without being destroyed is still checked.
            if (unit->Destroyed()) continue;
            Fuzzing::Check(experience.Level() >= 0 && experience.Level() <= experience.LevelCount());
            Fuzzing::Check(pools.AmmoCount("shells") >= 0 && pools.AmmoCount("shells") <= 5);
            Fuzzing::Check(health.HitPoints() >= 0 && health.HitPoints() <= health.MaxHitPoints());
        }
        // Lets orders still queued at the end of the input take effect before the hash. These
        // ticks run outside Attempt, so no error kind is accepted from them.
        for (int frame = 0; frame < 8; ++frame) w.World().Tick();
        // Taken before the cleanup, so that cancelling actions cannot influence the compared
        // value.
        hash = w.World().SyncHash();
        // Actions are cancelled and released while the script context is still usable, since a
        // queued script call holds a script value; disposing of the context comes after.
        for (const auto& e : w.kept) {
            e->CancelCurrentAction();
            e->ReleaseActions();
        }
        context.Dispose();
    }
    return hash;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    // Two separate runs have to agree, so a result that depends on anything besides the input,
    // such as state left over from the first run, shows up as a differing hash.
    Fuzzing::Check(RunSequence(data, size) == RunSequence(data, size));
    return 0;
}
