// Arbitrary bytes as data-tree text of the second game's component rules:
// a section per configuration, "Spawner", "Offset", "Docking" and
// "Launching" for the spawners, "Link", "OffsetLink" and "ReturningLink"
// for the children's links, "Hold" and "Carried" for carriers and their
// passengers, "Flight" for a flying body. Each section loads or is refused
// with the data-tree errors, and each spawner and the flying body are valid
// or refused with a ContentError. A valid flying body is launched at a
// point the bytes choose over flat and raised ground and flies up to 2000
// ticks: it either arrives and is killed there, or is still flying; an
// ended flight never leaves the body standing. "TetherBeam" and "Tethered"
// give a tether between a truck and a rifleman, which the bytes attach,
// pull, release and drop for 100 ticks; a held tether always shows its
// flag, and a released one never. "Jumper" gives a truck that the bytes
// order to jump to cells, stop and block for 100 ticks; its generation never
// falls and a target it waits for is always inside the map. "Deploy" gives a
// truck a timed deploy that the bytes order, queue and pause for 200 ticks;
// its progress is always a number from 0 to 1, and it holds its deployed
// flag exactly while deployed. "Wreck" and "Detonation" give a wreck of a
// 2 x 2 footprint that spawns the harness's pilot for each actor and
// detonates on death; killed by a blow of kinds the bytes choose, it brings
// out all its actors or none, and detonates not at all, once at its centre
// or once on each footprint cell. A 16 x 16 world of the valid ones (the harness names the
// child types, at most eight a spawner) then runs 100 ticks, the rest of
// the bytes choosing what happens before each: attacks, replenishing,
// releases, the parent's attack stopping, kills and captures of parents and children, returns
// home. Nothing raises.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntityConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHoldConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawner.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/ReturnToParentAction.h"
#include "Veltor.Mods.Yarv2/Children/ReturningChildLinkConfig.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"
#include "Veltor.Mods.Yarv2/Control/TetherBeam.h"
#include "Veltor.Mods.Yarv2/Control/TetherBeamConfig.h"
#include "Veltor.Mods.Yarv2/Control/Tethered.h"
#include "Veltor.Mods.Yarv2/Control/TetheredConfig.h"
#include "Veltor.Mods.Yarv2/Deploy/TimedDeploy.h"
#include "Veltor.Mods.Yarv2/Deploy/TimedDeployConfig.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathDetonationConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathSpawnConfig.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMove.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMoveConfig.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"
#include "Veltor.Mods.Yarv2/Flight/FlightWorld.h"
#include "Veltor.Mods.Common/Combat/ReactionWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Yarv2;

// The harness's own child types, as many as the rules listed (at most 8).
template <class Config>
void NameChildren(Config& config, const char* type) {
    const std::size_t count = std::min<std::size_t>(config.ChildTypes.size(), 8);
    config.ChildTypes.assign(count, type);
    if constexpr (requires { config.SpawnOffsets; })
        if (config.SpawnOffsets.size() > count) config.SpawnOffsets.resize(count);
    config.InitialCount = std::clamp(config.InitialCount, -1, static_cast<int32_t>(count));
}

bool Valid(const auto& config) {
    return Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { config.Validate("fuzz"); });
}

void FlyBody(std::shared_ptr<AltitudeComponentConfig> rules, Fuzzing::ByteReader& in) {
    Yarv2::Testing::FlightWorld t(0, std::move(rules));
    const Int3Position from(in.Int32() % 20000, in.Int32() % 20000, in.Int32() % 8000);
    const Int3Position to(in.Int32() % 20000, in.Int32() % 20000, in.Int32() % 8000);
    SimEntity& body = t.Launch(from, to, TurnAngle(in.Int32()));
    for (int tick = 0; tick < 2000 && !body.Disposed(); ++tick) t.Tick();
    if (body.Disposed()) return;
    const ModeAction* flight = Yarv2::Testing::FlightWorld::FlightOf(body);
    if (flight == nullptr || flight->State() == EntityActionState::Done) std::abort();
}

void DragVictim(std::shared_ptr<TetherBeamConfig> beam, std::shared_ptr<TetheredConfig> tethered,
                Fuzzing::ByteReader& in) {
    beam->EvaluateDefaultCondition();
    auto granter = std::make_shared<Common::ExternalFlagGranterConfig>();
    granter->FlagName = tethered->TetherFlag;
    Yarv2::Testing::CarrierWorld t({beam}, {granter, tethered});
    SimEntity& truck = t.Make("truck", t.viewer, PackedCell(3 + in.Byte() % 10, 3 + in.Byte() % 10));
    SimEntity& rifle = t.Make("rifle", t.enemy, PackedCell(3 + in.Byte() % 10, 3 + in.Byte() % 10));
    for (int tick = 0; tick < 100; ++tick) {
        if (rifle.Disposed() || truck.Disposed()) break;
        Tethered& tether = rifle.Get<Tethered>();
        switch (in.Byte() % 6) {
        case 0:
            truck.Get<TetherBeam>().OnAttacking(truck, CommandTarget::Entity(rifle.shared_from_this()),
                                                in.Byte() % 2 == 0 ? beam->Armament : std::string("other"));
            break;
        case 1: tether.Follow(rifle, truck); break;
        case 2: tether.Release(rifle, in.Byte() % 2 == 0); break;
        case 3:
            if (truck.InWorld() && in.Byte() % 4 == 0) t.World().RemoveEntity(truck);
            break;
        default: break;
        }
        if (!tether.IsTetherable()) break;
        if (tether.IsTethered() != (Yarv2::Testing::CarrierWorld::Level(rifle, tethered->TetherFlag) > 0)) std::abort();
        t.Tick();
    }
}

void JumpAbout(std::shared_ptr<PendingCellMoveConfig> jump, Fuzzing::ByteReader& in) {
    Yarv2::Testing::CarrierWorld t({jump});
    SimEntity& truck = t.Make("truck", t.viewer, PackedCell(3 + in.Byte() % 10, 3 + in.Byte() % 10));
    int32_t generation = truck.Generation();
    for (int tick = 0; tick < 100; ++tick) {
        const PackedCell cell(1 + in.Byte() % 14, 1 + in.Byte() % 14);
        switch (in.Byte() % 5) {
        case 0:
        case 1:
            truck.DeliverCommand(CommandRecord::CreateWithTarget(
                std::string(PendingCellMoveConfig::JumpCommand), truck.shared_from_this(),
                CommandTarget::Position(t.World().Map()->CellCentre(cell) + Int3Offset(in.Byte(), in.Byte(), 0)),
                false));
            break;
        case 2: truck.DeliverCommand(CommandRecord::CreateBasic("Stop", truck.shared_from_this(), false)); break;
        case 3:
            if (in.Byte() % 4 == 0) t.Make("blocker", t.ally, cell);
            break;
        default: break;
        }
        t.Tick();
        if (truck.Generation() < generation) std::abort();
        generation = truck.Generation();
        const std::optional<PackedCell>& waiting = truck.Get<PendingCellMove>().Cell();
        if (waiting && !t.World().Map()->Contains(*waiting)) std::abort();
    }
}

void DeployAbout(std::shared_ptr<TimedDeployConfig> deploy, Fuzzing::ByteReader& in) {
    // Conditions the harness cannot satisfy are dropped, but the pause flag
    // is the bytes' to raise.
    deploy->Condition = nullptr;
    deploy->SecondFlagExpression = std::make_shared<FlagExpression>("fuzz-paused");
    deploy->EvaluateDefaultConditions();
    Yarv2::Testing::CarrierWorld t({deploy});
    SimEntity& truck = t.Make("truck", t.viewer, PackedCell(3 + in.Byte() % 10, 3 + in.Byte() % 10));
    int32_t paused = NoFlagToken;
    const bool flagged = deploy->DeployedFlag.has_value() && !deploy->DeployedFlag->empty();
    for (int tick = 0; tick < 200; ++tick) {
        switch (in.Byte() % 6) {
        case 0:
        case 1:
            truck.DeliverCommand(CommandRecord::CreateBasic(std::string(TimedDeploy::DeployCommandName),
                                                            truck.shared_from_this(), in.Byte() % 2 == 0));
            break;
        case 2:
            if (paused == NoFlagToken)
                paused = truck.GrantFlag("fuzz-paused");
            else
                paused = truck.RevokeFlag(paused);
            break;
        case 3: truck.DeliverCommand(CommandRecord::CreateBasic("Stop", truck.shared_from_this(), false)); break;
        default: break;
        }
        t.Tick();
        const TimedDeploy& timed = truck.Get<TimedDeploy>();
        const float progress = timed.ProgressValue();
        if (std::isnan(progress) || progress < 0.0f || progress > 1.0f) std::abort();
        if (flagged && (timed.DeployedToken() != NoFlagToken) != (timed.CurrentState() == TimedDeploy::DeployedState))
            std::abort();
    }
}

// A footprint of 2 x 2 cells from cell (4, 4) that also places the wreck.
class WreckFootprint final : public Common::FootprintComponentConfig {
public:
    WreckFootprint() {
        Cells = Common::FootprintCellMap();
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 2; ++x) Cells.Add(CellOffset(x, y), Common::FootprintCellKind::Solid);
    }
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        return std::make_unique<Common::Testing::Spot>(Int3Position(4 * 1024 + 512, 4 * 1024 + 512, 0));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<WreckFootprint>("FuzzWreckFootprint").Base<Common::FootprintComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

void WreckAbout(std::shared_ptr<DeathSpawnConfig> spawn, std::shared_ptr<DeathDetonationConfig> blast,
                Fuzzing::ByteReader& in) {
    spawn->Actors.assign(std::min<std::size_t>(spawn->Actors.size(), 8), "pilot");
    spawn->EvaluateDefaultCondition();
    blast->EvaluateDefaultCondition();
    Common::Testing::LoggedWeapon main;
    Common::Testing::LoggedWeapon alternate;
    blast->SetBlastWeaponDefinition(main.Weapon.get());
    blast->SetEmptyBlastWeaponDefinition(alternate.Weapon.get());
    auto health = std::make_shared<Common::HealthConfig>();
    health->HitPoints = 100;
    Common::Testing::RulesWorld w;
    w.mapSize = 16;
    w.bounds = "1,1,14,14";
    w.AddDescriptor("wreck", {std::make_shared<WreckFootprint>(), health, spawn, blast});
    w.AddDescriptor("pilot", {std::make_shared<Common::Testing::MadeBy>(
                                 [] { return std::make_unique<Common::Testing::Spot>(Int3Position(2048, 2048, 0)); })});
    w.Start();
    SimEntity* wreck = w.Described("wreck", w.viewer);
    static const char* const kinds[] = {"fire", "crush", "bullet"};
    std::vector<std::string> chosen;
    for (const char* kind : kinds)
        if (in.Byte() % 2 == 0) chosen.emplace_back(kind);
    wreck->ApplyDamage(nullptr, DamageRecord(DamageKindSet(chosen), 10 + in.Byte()));
    for (int tick = 0; tick < 3; ++tick) w.World().Tick();
    std::size_t pilots = 0;
    for (const auto& [entity, spot] : w.World().Components().All<Common::Testing::Spot>())
        if (entity->DescriptorName() == "pilot") ++pilots;
    if (pilots != 0 && pilots != spawn->Actors.size()) std::abort();
    const std::size_t hits = main.Log->Hits.size() + alternate.Log->Hits.size();
    if (hits != 0 && hits != 1 && hits != 4) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto plain = std::make_shared<ChildSpawnerConfig>();
    auto offset = std::make_shared<OffsetChildSpawnerConfig>();
    auto docking = std::make_shared<DockingChildSpawnerConfig>();
    auto launching = std::make_shared<OffsetLaunchingSpawnerConfig>();
    auto link = std::make_shared<ChildLinkConfig>();
    auto offsetLink = std::make_shared<OffsetChildLinkConfig>();
    auto returningLink = std::make_shared<ReturningChildLinkConfig>();
    auto hold = std::make_shared<CarrierHoldConfig>();
    auto carried = std::make_shared<CarriedEntityConfig>();
    auto flying = std::make_shared<AltitudeComponentConfig>();
    bool hasFlying = false;
    auto beam = std::make_shared<TetherBeamConfig>();
    auto tethered = std::make_shared<TetheredConfig>();
    bool hasTether = false;
    auto jump = std::make_shared<PendingCellMoveConfig>();
    bool hasJump = false;
    auto deploy = std::make_shared<TimedDeployConfig>();
    bool hasDeploy = false;
    auto spawn = std::make_shared<DeathSpawnConfig>();
    auto blast = std::make_shared<DeathDetonationConfig>();
    bool hasWreck = false;
    for (auto* types : {&plain->ChildTypes, &docking->ChildTypes}) *types = {"a"};
    for (auto* types : {&offset->ChildTypes, &launching->ChildTypes}) *types = {"a"};
    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError>>;
    const bool loaded = Fuzzing::Attempt<LoadErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            if (key == "Spawner") TypedObjectLoader::LoadFieldsFromTextNode(*plain, entry.Node());
            if (key == "Offset") TypedObjectLoader::LoadFieldsFromTextNode(*offset, entry.Node());
            if (key == "Docking") TypedObjectLoader::LoadFieldsFromTextNode(*docking, entry.Node());
            if (key == "Launching") TypedObjectLoader::LoadFieldsFromTextNode(*launching, entry.Node());
            if (key == "Link") TypedObjectLoader::LoadFieldsFromTextNode(*link, entry.Node());
            if (key == "OffsetLink") TypedObjectLoader::LoadFieldsFromTextNode(*offsetLink, entry.Node());
            if (key == "ReturningLink") TypedObjectLoader::LoadFieldsFromTextNode(*returningLink, entry.Node());
            if (key == "Hold") TypedObjectLoader::LoadFieldsFromTextNode(*hold, entry.Node());
            if (key == "Carried") TypedObjectLoader::LoadFieldsFromTextNode(*carried, entry.Node());
            if (key == "Flight") {
                TypedObjectLoader::LoadFieldsFromTextNode(*flying, entry.Node());
                hasFlying = true;
            }
            if (key == "TetherBeam" || key == "Tethered") {
                if (key == "TetherBeam") TypedObjectLoader::LoadFieldsFromTextNode(*beam, entry.Node());
                if (key == "Tethered") TypedObjectLoader::LoadFieldsFromTextNode(*tethered, entry.Node());
                hasTether = true;
            }
            if (key == "Jumper") {
                TypedObjectLoader::LoadFieldsFromTextNode(*jump, entry.Node());
                hasJump = true;
            }
            if (key == "Wreck" || key == "Detonation") {
                if (key == "Wreck") TypedObjectLoader::LoadFieldsFromTextNode(*spawn, entry.Node());
                if (key == "Detonation") TypedObjectLoader::LoadFieldsFromTextNode(*blast, entry.Node());
                hasWreck = true;
            }
            if (key == "Deploy") {
                TypedObjectLoader::LoadFieldsFromTextNode(*deploy, entry.Node());
                hasDeploy = true;
            }
        }
    });
    if (!loaded) return 0;
    if (hasFlying && Valid(*flying)) {
        Fuzzing::ByteReader flightBytes{data, size};
        FlyBody(flying, flightBytes);
    }
    if (hasTether && !tethered->TetherFlag.empty()) {
        Fuzzing::ByteReader tetherBytes{data, size};
        DragVictim(beam, tethered, tetherBytes);
    }
    if (hasJump) {
        Fuzzing::ByteReader jumpBytes{data, size};
        JumpAbout(jump, jumpBytes);
    }
    if (hasDeploy) {
        Fuzzing::ByteReader deployBytes{data, size};
        DeployAbout(deploy, deployBytes);
    }
    if (hasWreck) {
        Fuzzing::ByteReader wreckBytes{data, size};
        WreckAbout(spawn, blast, wreckBytes);
    }
    // The carriers' flag names go to the rule checks as they were loaded.
    if (hold->GrantedFlagNames().size() != hold->PassengerTypeFlags.Count()) std::abort();
    if (carried->GrantedFlagNames().size() != carried->CarrierTypeFlags.Count()) std::abort();
    if (!Valid(*plain) || !Valid(*offset) || !Valid(*docking) || !Valid(*launching)) return 0;
    NameChildren(*plain, "pawn");
    NameChildren(*offset, "rocket");
    NameChildren(*docking, "drone");
    NameChildren(*launching, "rocket");
    // Conditions the harness cannot satisfy are dropped: every spawner acts.
    plain->EvaluateDefaultCondition();
    docking->EvaluateDefaultCondition();
    offset->EvaluateDefaultConditions();
    launching->EvaluateDefaultConditions();

    Yarv2::Testing::ChildWorld t;
    t.AddChild("pawn", link);
    t.AddChild("rocket", offsetLink);
    t.AddChild("drone", returningLink);
    t.AddParent("plain", plain);
    t.AddParent("offset", offset);
    t.AddParent("carrier", docking);
    t.AddParent("launcher", launching);
    t.w.Start();
    std::vector<SimEntity*> parents;
    for (const char* name : {"plain", "offset", "carrier", "launcher"}) parents.push_back(&t.Make(name, t.w.viewer));
    SimEntity* enemy = t.Enemy(Int3Position(9000, 9000, 0));

    Fuzzing::ByteReader in{data, size};
    auto children = [&](SimEntity& parent) {
        std::vector<std::shared_ptr<SimEntity>> all;
        if (auto* s = parent.GetOrDefault<ChildSpawner>())
            for (const auto& entry : s->Entries()) all.push_back(entry->Child);
        if (auto* s = parent.GetOrDefault<OffsetChildSpawner>())
            for (const auto& entry : s->Entries()) all.push_back(entry->Child);
        std::erase(all, nullptr);
        return all;
    };
    for (int tick = 0; tick < 100; ++tick) {
        SimEntity& parent = *parents[in.Byte() % parents.size()];
        const CommandTarget target = in.Byte() % 2 == 0
                                         ? CommandTarget::Entity(enemy->shared_from_this())
                                         : CommandTarget::Position(Int3Position(in.Int32() % 20000, 4000, 0));
        if (parent.Destroyed()) { // its components are gone with it
            t.Tick();
            continue;
        }
        std::vector<std::shared_ptr<SimEntity>> own = children(parent);
        std::shared_ptr<SimEntity> child = own.empty() ? nullptr : own[in.Byte() % own.size()];
        const bool alive = !parent.IsDead() && !parent.Disposed();
        switch (in.Byte() % 10) {
        case 0:
        case 1:
            if (!alive) break;
            if (auto* mount = parent.GetOrDefault<Common::WeaponMount>()) {
                if (auto* s = parent.GetOrDefault<DockingChildSpawner>()) s->OnAttacking(parent, target, *mount);
                if (auto* s = parent.GetOrDefault<OffsetLaunchingSpawner>()) s->OnAttacking(parent, target, *mount);
            }
            break;
        case 2:
            if (!alive) break;
            if (auto* s = parent.GetOrDefault<ChildSpawner>()) s->Replenish(parent);
            if (auto* s = parent.GetOrDefault<OffsetChildSpawner>()) s->Replenish(parent);
            break;
        case 3:
            if (!alive || child == nullptr || child->IsDead() || child->InWorld()) break;
            if (parent.GetOrDefault<DockingChildSpawner>() != nullptr) break; // launched by attacks only
            if (auto* s = parent.GetOrDefault<ChildSpawner>()) s->ReleaseChild(parent, *child, parent.CenterPosition());
            if (auto* s = parent.GetOrDefault<OffsetChildSpawner>())
                s->ReleaseChild(parent, *child, parent.CenterPosition());
            break;
        case 4:
            if (!alive) break;
            if (auto* s = parent.GetOrDefault<ChildSpawner>()) s->OnStop(parent);
            if (auto* s = parent.GetOrDefault<OffsetChildSpawner>()) s->OnStop(parent);
            break;
        case 5:
            if (child != nullptr && !child->IsDead()) Common::KillEntity(*child, in.Byte() % 2 == 0 ? enemy : nullptr);
            break;
        case 6:
            if (child != nullptr && !child->IsDead() && child->InWorld())
                child->ChangeOwner(in.Byte() % 2 == 0 ? t.w.enemy : t.w.ally);
            break;
        case 7:
            if (alive && child != nullptr && !child->IsDead() && child->InWorld())
                if (auto* s = parent.GetOrDefault<DockingChildSpawner>())
                    std::make_shared<ReturnToParentAction>(*child, parent, s)->OnArrived(*child);
            break;
        case 8:
            if (alive && in.Byte() % 8 == 0) Common::KillEntity(parent, in.Byte() % 2 == 0 ? enemy : nullptr);
            break;
        default:
            if (alive && in.Byte() % 8 == 0) parent.ChangeOwner(t.w.enemy);
            break;
        }
        t.Tick();
    }
    return 0;
}
