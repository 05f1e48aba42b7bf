// Arbitrary bytes as data-tree text of the state-flag components: each
// top-level entry named after one of them loads into its configuration.
// Loading may refuse the text with the data-tree errors; a stacking flag's
// and a hit-point range's own checks may refuse it with a ContentError. A
// unit made of the accepted configurations then takes hits, owner changes,
// events, attacks and ticks chosen by the input's bytes, and nothing may
// raise there; a flag's level never goes below 0.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Flags/DamageStateFlag.h"
#include "Veltor.Mods.Common/Flags/FactionFlag.h"
#include "Veltor.Mods.Common/Flags/FlagWhileEnabled.h"
#include "Veltor.Mods.Common/Flags/HealthRangeFlag.h"
#include "Veltor.Mods.Common/Flags/LingeringEventFlag.h"
#include "Veltor.Mods.Common/Flags/OwnerFlags.h"
#include "Veltor.Mods.Common/Flags/OwnerStockFlags.h"
#include "Veltor.Mods.Common/Flags/StackingAttackFlag.h"
#include "Veltor.Mods.Common/Flags/TimedEventFlag.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Spawners/DelayedKillComponent.h"

#include "FuzzSupport.h"
#include "NamedConfigs.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

// The same bytes serve twice: first as the text that fills the configurations, then from their
// first byte again as the list of steps that drive the unit. In between, the accepted
// configurations become the parts of one entity in a new world with three participants. The
// configurations are declared ahead of the world and the parts, so they are destroyed last and
// outlive every component built from them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    HealthConfig health;
    // No entry of the text names the health configuration, so this 100 holds for the whole run and
    // is the value the hit-point range is checked against.
    health.HitPoints = 100;
    DamageStateFlagConfig damageState;
    FlagWhileEnabledConfig whileEnabled;
    BotTypeFlagConfig botType;
    LingeringEventFlagConfig lingering;
    CombatantOwnerFlagConfig combatant;
    FactionFlagConfig faction;
    HealthRangeFlagConfig range;
    TimedEventFlagConfig timed;
    StoredResourcesFlagConfig stored;
    SupplyStateFlagConfig supply;
    DelayedKillComponentConfig delayedKill;
    StackingAttackFlagConfig stacking;
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        Fuzzing::LoadNamedConfigs(text, {{"DamageStateFlag", &damageState},
                                         {"FlagWhileEnabled", &whileEnabled},
                                         {"BotTypeFlag", &botType},
                                         {"LingeringEventFlag", &lingering},
                                         {"CombatantOwnerFlag", &combatant},
                                         {"FactionFlag", &faction},
                                         {"HealthRangeFlag", &range},
                                         {"TimedEventFlag", &timed},
                                         {"StoredResourcesFlag", &stored},
                                         {"SupplyStateFlag", &supply},
                                         {"DelayedKillComponent", &delayedKill},
                                         {"StackingAttackFlag", &stacking}});
        // These two checks run inside the attempt so that their ContentError counts as a refusal
        // of the text, and they run after loading because they judge the loaded values.
        range.CheckHitPoints(health.HitPoints);
        stacking.Check();
    });
    if (!loaded) return 0;
    // Conditions are evaluated once the text has been loaded and before a component is built from
    // these configurations.
    for (ConditionalComponentConfig* c :
         std::initializer_list<ConditionalComponentConfig*>{&whileEnabled, &faction, &supply, &delayedKill, &stacking})
        c->EvaluateDefaultCondition();

    SimulationWorld world;
    std::vector<std::unique_ptr<ParticipantObject>> all;
    // Each mask is a single bit, so the three owners stay distinct. They differ in what the flags
    // look at: 1 is a plain "north" combatant, 2 is "south" with the "hard" bot type, and 4 is
    // "north" but a non-combatant.
    for (uint64_t mask : {1ULL, 2ULL, 4ULL}) {
        ParticipantSetup setup;
        setup.OwnMask = mask;
        setup.FactionName = mask == 2 ? "south" : "north";
        if (mask == 2) setup.BotType = "hard";
        setup.NonCombatant = mask == 4;
        all.push_back(std::make_unique<ParticipantObject>(world, setup));
    }
    // The raw pointers are taken before the move below empties the vector. They stay valid because
    // only the owning pointers move, not the participants.
    std::vector<ParticipantObject*> owners{all[0].get(), all[1].get(), all[2].get()};
    world.SetParticipants(std::move(all), owners[0]);

    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Health>(&health, nullptr));
    parts.push_back(std::make_unique<DamageStateFlag>(damageState));
    parts.push_back(std::make_unique<FlagWhileEnabled>(whileEnabled));
    parts.push_back(std::make_unique<BotTypeFlag>(botType));
    auto linger = std::make_unique<LingeringEventFlag>(lingering);
    // The pointer must be read before ownership moves into the parts; it then stays usable while
    // the unit keeps the component. The event flag, the delayed kill and the stacking flag below
    // follow the same pattern.
    LingeringEventFlag* lingerFlag = linger.get();
    parts.push_back(std::move(linger));
    parts.push_back(std::make_unique<CombatantOwnerFlag>(combatant));
    parts.push_back(std::make_unique<FactionFlag>(faction));
    parts.push_back(std::make_unique<HealthRangeFlag>(range, nullptr));
    auto event = std::make_unique<TimedEventFlag>(timed);
    TimedEventFlag* eventFlag = event.get();
    parts.push_back(std::move(event));
    parts.push_back(std::make_unique<StoredResourcesFlag>(stored));
    parts.push_back(std::make_unique<SupplyStateFlag>(supply));
    auto kill = std::make_unique<DelayedKillComponent>(delayedKill);
    DelayedKillComponent* killer = kill.get();
    parts.push_back(std::move(kill));
    auto stack = std::make_unique<StackingAttackFlag>(&stacking);
    StackingAttackFlag* stacker = stack.get();
    parts.push_back(std::move(stack));
    std::shared_ptr<SimEntity> unit = world.CreateEntityInWorld("unit", std::move(parts));
    // A lethal hit must not destroy the unit, because later steps go on using it and the pointers
    // kept to its parts.
    unit->Get<Health>().SetDestroyOnDeath(false);

    Fuzzing::ByteReader input{data, size};
    // At most 64 steps run, which bounds the time a long input takes.
    for (int step = 0; step < 64 && input.More(); ++step) {
        const uint8_t op = input.Byte();
        // The low three bits choose the step and bit 3 chooses its variant: op 10 gives 10 & 7 = 2
        // with bit 3 set, so the lingering flag starts with "gun".
        switch (op & 7) {
        // The amount runs from -64 to 191, so it covers negative damage, zero, and hits above the
        // 100 hit points.
        case 0: unit->ApplyDamage(nullptr, DamageRecord({}, input.Byte() - 64)); break;
        case 1: unit->ChangeOwner(owners[input.Byte() % 3]); break;
        case 2: (op & 8) ? lingerFlag->OnStart(*unit, "gun") : lingerFlag->OnStop(*unit); break;
        case 3: eventFlag->OnEvent(*unit, (op & 8) ? "gun" : "laser"); break;
        case 4: killer->Schedule(*unit, nullptr, input.Byte() % 4, {}); break;
        // The high four bits give an X from 0 to 15: op 53 is step 5 with X = 3.
        case 5: stacker->OnAttack(*unit, CommandTarget::Position(Int3Position(op >> 4, 0, 0)), "primary"); break;
        case 6:
            (op & 8) ? static_cast<void>(unit->GrantFlag(input.Byte() & 1 ? "a" : "b")) : static_cast<void>(0);
            break;
        default:
            for (TickingComponent& ticking : unit->All<TickingComponent>()) ticking.Tick(*unit);
            break;
        }
        // Levels are checked after every step, so a failure points at the step that caused it.
        for (const auto& [name, level] : unit->FlagLevels()) Fuzzing::Check(level >= 0);
    }
    return 0;
}
