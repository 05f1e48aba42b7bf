// Arbitrary bytes as data-tree text of the components that react to combat
// or act on a timer: each top-level entry named after one of them loads into
// its configuration. Loading may refuse the text with the data-tree errors,
// and the rules-loaded checks (weapon names, ranges, triggers) with a
// ContentError. A unit made of the accepted configurations then takes hits,
// alarms, flag changes and ticks chosen by the input's bytes: a tick never
// raises, and a hit only with the OverflowError of stacked damage
// percentages.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Combat/Damage/SelfRepair.h"
#include "Veltor.Mods.Common/Combat/Damage/TerrainDamagePercent.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Combat/Experience/PeriodicExperience.h"
#include "Veltor.Mods.Common/Combat/Reactions/CoverStance.h"
#include "Veltor.Mods.Common/Combat/Reactions/DamageStateWeapon.h"
#include "Veltor.Mods.Common/Combat/Reactions/DeathBlast.h"
#include "Veltor.Mods.Common/Combat/Reactions/PanicResponse.h"
#include "Veltor.Mods.Common/Combat/Reactions/PeriodicWeapon.h"
#include "Veltor.Mods.Common/Combat/Reactions/WeaponVolleyComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitter.h"
#include "Veltor.Mods.Common/Combat/Weapons/TimedAmmoReloadConfig.h"
#include "Veltor.Mods.Common/Economy/PeriodicCashGrant.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Modifiers/ModifierListComponent.h"
#include "Veltor.Mods.Common/Movement/Layers/TerrainOverride.h"
#include "Veltor.Mods.Common/Spawners/RemainsSpawnComponentConfig.h"

#include "FuzzSupport.h"
#include "NamedConfigs.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

// Builds one unit out of many separately configured combat components and plays a short script of
// events on it. The input is read first as text that fills the configurations, then from its first
// byte again as the script. Before the script starts, two mutually hostile participants are set
// up, each with a resource account, so the unit has a working owner whichever side it is moved to.
// Post supplies the unit's position. The configurations are declared ahead of the world and so
// outlive it, which matters because the components are given their addresses.
class Post final : public Object, public PositionSource {
public:
    // Matches CenterPosition() for cells 1024 wide: 2 * 1024 + 512 = 2560.
    PackedCell Location() const override { return PackedCell(2, 2, 0); }
    Int3Position CenterPosition() const override { return Int3Position(2560, 2560, 0); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Post>("ReactionFuzzPost").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Weapons the text may name: "boom" and the death blast's default.
std::shared_ptr<const RuleSet> Rules() {
    // Made once and reused by later inputs. The weapons are default-constructed: they exist so
    // that a name can be found, and nothing here gives them a projectile or warheads.
    static const std::shared_ptr<const RuleSet> rules = [] {
        auto weapons = std::make_shared<RuleSet::WeaponTable>();
        weapons->Add("boom", std::make_shared<WeaponDefinition>());
        weapons->Add("unitexplodesmall", std::make_shared<WeaponDefinition>());
        auto none = std::make_shared<const RuleSet::Table>();
        return RuleSet::Create(std::make_shared<RuleSet::DescriptorTable>(), none, none, none, none, nullptr,
                               std::make_shared<const RuleSet::RawTable>(), weapons);
    }();
    return rules;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    DeathBlastConfig blast;
    PeriodicWeaponConfig periodic;
    WeaponVolleyComponentConfig volley;
    DamageStateWeaponConfig stateWeapon;
    PanicResponseConfig panic;
    CoverStanceConfig cover;
    TerrainDamagePercentConfig terrain;
    ModifierListComponentConfig reach;
    PeriodicExperienceConfig experience;
    PeriodicCashGrantConfig cash;
    SelfRepairConfig repair;
    TerrainOverrideConfig override_;
    MountedEmitterConfig emitter;
    // Loaded only: their checks need descriptors this rule set lacks.
    RemainsSpawnComponentConfig remains;
    TimedAmmoReloadConfig timedReload;
    std::shared_ptr<const RuleSet> rules = Rules();
    // Loading and checking share one attempt, so a refusal at either stage ends the input before a
    // world is built.
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        Fuzzing::LoadNamedConfigs(text, {{"DeathBlast", &blast},
                                         {"PeriodicWeapon", &periodic},
                                         {"WeaponVolley", &volley},
                                         {"DamageStateWeapon", &stateWeapon},
                                         {"PanicResponse", &panic},
                                         {"CoverStance", &cover},
                                         {"TerrainDamagePercent", &terrain},
                                         {"ModifierList", &reach},
                                         {"PeriodicExperience", &experience},
                                         {"PeriodicCashGrant", &cash},
                                         {"SelfRepair", &repair},
                                         {"TerrainOverride", &override_},
                                         {"MountedEmitter", &emitter},
                                         {"RemainsSpawn", &remains},
                                         {"TimedAmmoReload", &timedReload}});
        const RuleSetHookOwner owner{"fuzz", nullptr, nullptr};
        // These run whether or not the text named the entry, since defaults go into the unit too.
        // The panic, terrain and override_ configurations are fitted to the unit without this
        // call.
        for (ConditionalComponentConfig* c : std::initializer_list<ConditionalComponentConfig*>{
                 &blast, &periodic, &volley, &stateWeapon, &cover, &reach, &experience, &cash, &repair, &emitter})
            c->RuleSetLoaded(*rules, owner);
    });
    if (!loaded) return 0;

    SimulationWorld world;
    std::vector<std::unique_ptr<ParticipantObject>> all;
    // One bit for each participant, so that a mask can name either of them alone.
    for (uint64_t mask : {1ULL, 2ULL}) {
        ParticipantSetup setup;
        setup.OwnMask = mask;
        all.push_back(std::make_unique<ParticipantObject>(world, setup));
    }
    // The raw pointers are taken before the list is moved into the world. Moving a unique_ptr
    // leaves the object where it is, so they stay valid afterwards.
    std::vector<ParticipantObject*> owners{all[0].get(), all[1].get()};
    // Each hostile mask is the other participant's own bit: the first, with bit 1, is hostile to
    // 2, and the second, with bit 2, is hostile to 1.
    owners[0]->SetHostileMask(2);
    owners[1]->SetHostileMask(1);
    world.SetParticipants(std::move(all), owners[0]);
    ResourceAccountConfig accountConfig;
    // An entity without components that has two uses: the accounts of both participants are
    // constructed with it, and later it is passed as the source of the hits.
    std::shared_ptr<SimEntity> holder = world.CreateEntityInWorld("holder", std::vector<std::unique_ptr<Object>>{});
    holder->SetOwner(owners[0]);
    // Both participants need an account, because a script step can hand the unit to either of
    // them.
    for (ParticipantObject* owner : owners) {
        std::vector<std::unique_ptr<Object>> own;
        own.push_back(std::make_unique<ResourceAccount>(&accountConfig, *holder));
        owner->BuildParticipantEntity(std::move(own));
    }

    // Health, levels and model frame are not offered to the loader, so the text cannot change them
    // and accepted inputs start from the same 1000 hit points.
    HealthConfig health;
    health.HitPoints = 1000;
    ExperienceLevelsConfig levels;
    levels.Levels.Add(100, "veteran");
    // The cover stance is a mount, and a mount needs a model frame.
    ModelFrameConfig frame;
    frame.FacingCount = 0;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Post>());
    parts.push_back(std::make_unique<ModelFrameView>(frame, nullptr, ""));
    parts.push_back(std::make_unique<Health>(&health, nullptr));
    parts.push_back(std::make_unique<ExperienceLevels>(&levels, 0));
    // From here down, each part works on a configuration the text may have filled. A new entry in
    // the load list needs a part here as well, or it is only loaded, as remains and timedReload
    // are.
    parts.push_back(std::make_unique<DeathBlast>(&blast));
    parts.push_back(std::make_unique<PeriodicWeapon>(&periodic));
    parts.push_back(std::make_unique<WeaponVolleyComponent>(&volley));
    parts.push_back(std::make_unique<DamageStateWeapon>(&stateWeapon));
    parts.push_back(std::make_unique<PanicResponse>(&panic));
    parts.push_back(std::make_unique<CoverStance>(&cover));
    parts.push_back(std::make_unique<TerrainDamagePercent>(&terrain));
    parts.push_back(std::make_unique<ModifierListComponent>(&reach));
    parts.push_back(std::make_unique<PeriodicExperience>(&experience));
    parts.push_back(std::make_unique<PeriodicCashGrant>(&cash));
    parts.push_back(std::make_unique<SelfRepair>(&repair));
    parts.push_back(std::make_unique<TerrainOverride>(&override_));
    parts.push_back(std::make_unique<MountedEmitter>(&emitter));
    // Creation and entry into the world are separate steps here. The unit then gets its first
    // owner through ChangeOwner, the same call the script uses later.
    std::shared_ptr<SimEntity> unit = world.CreateEntity(false, "unit", std::move(parts));
    world.AddEntity(*unit);
    unit->ChangeOwner(owners[0]);
    // One hit can be as large as 1784 against 1000 hit points. The unit must outlast its death,
    // because the remaining steps still look up its components.
    unit->Get<Health>().SetDestroyOnDeath(false);

    Fuzzing::ByteReader input{data, size};
    // At most 64 steps run, and fewer when the bytes run out. A hit or an owner change takes a
    // second byte, so steps and bytes do not match one to one.
    for (int step = 0; step < 64 && input.More(); ++step) {
        const uint8_t op = input.Byte();
        // The low three bits choose the step: two of the eight values are hits, and 6 and 7 both
        // fall to the world tick. Text starting with "De" first changes owner: 'D' is 0x44, low
        // bits 4, and 'e' is 101, odd, so owners[1] takes the unit.
        switch (op & 7) {
        case 0:
        case 1:
            // Only the hit is wrapped, so an error from another step is not absorbed. The result
            // is dropped on purpose: an overflow ends this hit and the script goes on.
            Fuzzing::Attempt<Fuzzing::ErrorKinds<OverflowError>>([&] {
                // Amounts run from -256 for byte 0 through 0 for byte 32 up to 1784 for byte 255,
                // so negative damage is covered too. Text starting with "Pe" opens with a hit of
                // 101 * 8 - 256 = 552.
                unit->ApplyDamage(holder.get(), DamageRecord({}, static_cast<int32_t>(input.Byte()) * 8 - 256));
            });
            break;
        case 2: unit->Get<PanicResponse>().OnAlarm(*unit); break;
        // Bit 3 lies outside the step selector, so it is free to pick the flag: byte 3 grants "b",
        // byte 11 grants "a". The script has no step that revokes them.
        case 3: unit->GrantFlag((op & 8) ? "a" : "b"); break;
        // The chosen participant may already be the owner, so a change to the same owner is
        // exercised as well.
        case 4: unit->ChangeOwner(owners[input.Byte() % 2]); break;
        // The offsets are not used; the call is made only to show that computing them raises
        // nothing.
        case 5: unit->Get<MountedEmitter>().WorldOffsets(*unit); break;
        default: world.Tick(); break;
        }
    }
    return 0;
}
