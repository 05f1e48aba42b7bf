// Arbitrary bytes as data-tree text of structure rules: "Repair"
// (participant-funded repair: bonus table, costs, steps), "Intake"
// (resource intake), "Value" (the structure's worth), "Options" (the switch
// and choice option with its registry default) and "Spawner" (a one-shot
// spawner). The text loads into the configurations or is refused with the
// data-tree errors; a rule set made of them loads or is refused with a
// ContentError. A loaded structure is then repaired by two participants
// and fed deliveries for ticks chosen by the input's bytes: nothing may
// raise there, and the hit points stay within 0 and the maximum.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Economy/ParticipantRepair.h"
#include "Veltor.Mods.Common/Economy/ResourceIntake.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Match/SwitchAndChoiceOptionConfig.h"
#include "Veltor.Mods.Common/Spawners/OneShotSpawnerConfig.h"

#include "FuzzSupport.h"
#include "TwoSides.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

} // namespace

// The input is used twice: first whole as text, then through a ByteReader that drives the
// simulation. So the bytes that spell the rules also choose the hit points, cash and steps, and a
// run gets that far only when both the text and the rule set load.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto repair = std::make_shared<ParticipantRepairConfig>();
    auto intake = std::make_shared<ResourceIntakeConfig>();
    auto worth = std::make_shared<TypeValueConfig>();
    auto options = std::make_shared<SwitchAndChoiceOptionConfig>();
    auto spawner = std::make_shared<OneShotSpawnerConfig>();
    // Set before the load, so that text which names no spawn type keeps one that the descriptor
    // table below holds. The text may still replace it.
    spawner->SpawnType = "depot";
    auto health = std::make_shared<HealthConfig>();
    // No section of the text loads into this config, so the structure's hit points don't depend on
    // the input's rules.
    health->HitPoints = 100;
    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError>>;
    const bool loaded = Fuzzing::Attempt<LoadErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            // The tests are independent and have no fallback: an entry with another key is
            // skipped, and a key met twice loads twice into the same object.
            if (key == "Repair") TypedObjectLoader::LoadFieldsFromTextNode(*repair, entry.Node());
            if (key == "Intake") TypedObjectLoader::LoadFieldsFromTextNode(*intake, entry.Node());
            if (key == "Value") TypedObjectLoader::LoadFieldsFromTextNode(*worth, entry.Node());
            if (key == "Options") TypedObjectLoader::LoadFieldsFromTextNode(*options, entry.Node());
            if (key == "Spawner") TypedObjectLoader::LoadFieldsFromTextNode(*spawner, entry.Node());
        }
    });
    // An error part of the way through leaves earlier sections already filled in, so the
    // half-loaded configs are dropped here.
    if (!loaded) return 0;

    auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
    descriptors->Add("depot", EntityDescriptor::FromConfigs("depot", {health, worth, repair, intake}));
    descriptors->Add("world", EntityDescriptor::FromConfigs("world", {options, spawner}));
    auto none = std::make_shared<const RuleSet::Table>();
    const bool rulesLoaded = Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
        // The rule set itself is discarded; only whether building it raises matters. The
        // simulation below uses its own lookup over the same config objects.
        RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>(),
                        std::make_shared<RuleSet::WeaponTable>());
    });
    if (!rulesLoaded) return 0;

    ReadOnlyLookup::Table table;
    table.Add("depot", EntityDescriptor::FromConfigs("depot", {health, worth, repair, intake}));
    // The world is handed a bare pointer to this lookup, so it is declared first and outlives the
    // world.
    const ReadOnlyLookup lookup(table);
    SimulationWorld world;
    world.UseEntityDescriptors(&lookup);
    const auto sides = Fuzzing::SetTwoHostileSides(world);
    // Both sides get the same allied mask, 3 (binary 11), and an empty hostile mask, replacing the
    // relations the helper set up. The second side's repair toggles then come from an ally of the
    // owner.
    sides.first->SetAlliedMask(3);
    sides.second->SetAlliedMask(3);
    sides.first->SetHostileMask(0);
    sides.second->SetHostileMask(0);
    ResourceAccountConfig accountConfig;
    // Only ore has a value here, so a delivery of gems below tries a resource the accounts have no
    // value for.
    accountConfig.ResourceValues.Add("ore", 25);
    std::shared_ptr<SimEntity> holder = world.CreateEntity(false, "holder");
    std::vector<ResourceAccount*> accounts;
    for (ParticipantObject* p : {sides.first, sides.second}) {
        std::vector<std::unique_ptr<Object>> parts;
        auto account = std::make_unique<ResourceAccount>(&accountConfig, *holder);
        // The raw pointer is taken before the move, which empties the unique_ptr. The account
        // stays at the same address under its new owner.
        accounts.push_back(account.get());
        parts.push_back(std::move(account));
        p->BuildParticipantEntity(std::move(parts));
    }

    Fuzzing::ByteReader input{data, size};
    TypeIndexedSet inits;
    inits.Add(std::make_shared<OwnerInit>(*sides.first));
    std::shared_ptr<SimEntity> depot = world.CreateEntity(true, "depot", inits);
    Health& hp = depot->Get<Health>();
    // Starts between 1 and 100, never at zero: a byte of 199 gives 1 + 99 = 100.
    hp.SetHitPoints(1 + input.Byte() % 100);
    ParticipantRepair& repairing = depot->Get<ParticipantRepair>();
    ResourceIntake& taking = depot->Get<ResourceIntake>();
    // Cash and capacity take the full int32 range, negative values included.
    accounts[0]->SetCash(input.Int32());
    accounts[1]->SetCash(input.Int32());
    accounts[0]->SetCapacity(input.Int32());
    for (int step = 0; step < 64 && input.More(); ++step) {
        switch (input.Byte() % 4) {
        case 0: repairing.ToggleRepairBy(*depot, *sides.first); break;
        case 1: repairing.ToggleRepairBy(*depot, *sides.second); break;
        // The remainder keeps its sign, so amounts run from -999 to 999: -2500 becomes -500.
        case 2: (void)taking.Deliver(*depot, input.Byte() % 2 == 0 ? "ore" : "gems", input.Int32() % 1000); break;
        default:
            // The world itself is never ticked; time passes for these two components only when a
            // step picks this case.
            repairing.Tick(*depot);
            taking.Tick(*depot);
            break;
        }
        // Checked after every step, so a failure points at the step that broke the range.
        if (hp.HitPoints() < 0 || hp.HitPoints() > hp.MaxHitPoints()) std::abort();
    }
    (void)repairing.SyncHash();
    return 0;
}
