// Arbitrary bytes as data-tree text of the second game's component rules
// that play small worlds of their own (the spawners, carriers and shots are
// the target Yarv2ComponentRules): a section per configuration, each loaded
// or refused with the data-tree errors, and the rules each world checks are
// valid or refused as below; the world of the first section alone is then
// played, so that an input plays one world. "Flight" gives a flying body, valid
// or refused with a ContentError; a valid one is launched at a point the
// bytes choose over flat and raised ground and flies up to 2000 ticks: it
// either arrives and is killed there, or is still flying; an ended flight
// never leaves the body standing. "TetherBeam" and "Tethered" give a tether
// between a truck and a rifleman, which the bytes attach, pull, release and
// drop for 100 ticks; a held tether always shows its flag, and a released
// one never. "ControlSource" and "Controlled" give a controller truck and
// riflemen, which the bytes hit, capture by other means, release and move on
// for 100 ticks: at every frame end each entity the controller lists names
// it as its master, and a controller with a flag holds it once per listed
// entity. "Concealment" gives concealed trucks that the bytes move, damage,
// heal and reveal for 100 ticks: a concealed one always holds its flag, a
// revealed one never. "Contact" and "Slot" give divers whose contact attacks
// the bytes drive at hosts for 100 ticks: a slot never holds more than its
// one occupant, and that occupant is out of the world. "Jumper" gives a
// truck that the bytes order to jump to cells, stop and block for 100 ticks;
// its generation never falls and a target it waits for is always inside the
// map. "Deploy" gives a truck a timed deploy that the bytes order, queue and
// pause for 200 ticks; its progress is always a number from 0 to 1, and it
// holds its deployed flag exactly while deployed. "Wreck" and "Detonation"
// give a wreck of a 2 x 2 footprint that spawns the harness's pilot for each
// actor and detonates on death; killed by a blow of kinds the bytes choose,
// it brings out all its actors or none, and detonates not at all, once at
// its centre or once on each footprint cell. "ContaminationLayer",
// "Contamination" (the warhead) and "ContaminationDamage" give contaminated
// ground: valid rules or a ContentError, and then impacts at points the
// bytes choose, decay, visual updates and the damage of a walker for 100
// ticks, every level read within 0..MaxLevel. "Seeker" and "IdleWatch" give
// an idle gatherer on resource cells the bytes lay, which searches, walks
// and restarts for 100 ticks. "Marker" gives a ground mover that marks both
// ends of its moves, sent to cells the bytes choose for 60 ticks, unless the
// world's sequence check refuses the sequences it names; every mark stands
// inside the bounds. Nothing raises.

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
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"
#include "Veltor.Mods.Yarv2/Deploy/TimedDeploy.h"
#include "Veltor.Mods.Yarv2/Deploy/TimedDeployConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathDetonationConfig.h"
#include "Veltor.Mods.Yarv2/Lifecycle/DeathSpawnConfig.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMove.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMoveConfig.h"
#include "Veltor.Mods.Yarv2/Relocation/OriginDestinationEffects.h"
#include "Veltor.Mods.Yarv2/Relocation/OriginDestinationEffectsConfig.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Helpers/OfferedSequences.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/SequenceReferenceCheck.h"
#include "Veltor.Mods.Common/Movement/GroundWorld.h"
#include "Veltor.Mods.Common/DrawItems/ColourDrawer.h"
#include "Veltor.Mods.Yarv2/DrawItems/ArcBeamDrawItem.h"
#include "Veltor.Mods.Yarv2/DrawItems/WaveBeamDrawItem.h"
#include "Veltor.Mods.Yarv2/DrawItems/ZigzagBoltDrawItem.h"
#include "Veltor.Mods.Yarv2/Drawing/AirborneModelFramesConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/CellOverlayConfig.h"
#include "Veltor.Mods.Yarv2/Effects/PaletteFlashConfig.h"
#include "Veltor.Mods.Yarv2/Projectiles/ArcBeamProjectileConfig.h"
#include "Veltor.Mods.Yarv2/Projectiles/WaveBeamProjectileConfig.h"
#include "Veltor.Mods.Yarv2/Projectiles/ZigzagBoltProjectileConfig.h"
#include "Veltor.Mods.Yarv2/Weapons/PeriodicWeaponConfig.h"
#include "Veltor.Mods.Yarv2/Weapons/WeaponStormPowerConfig.h"
#include "TestSupport/Graphics/PlainDrawView.h"
#include "Veltor.Mods.Yarv2/Concealment/Concealment.h"
#include "Veltor.Mods.Yarv2/Concealment/ConcealmentConfig.h"
#include "Veltor.Mods.Yarv2/Control/ControlSource.h"
#include "Veltor.Mods.Yarv2/Control/ControlSourceConfig.h"
#include "Veltor.Mods.Yarv2/Control/ControlledEntity.h"
#include "Veltor.Mods.Yarv2/Control/ControlledEntityConfig.h"
#include "Veltor.Mods.Yarv2/Control/OccupantSlot.h"
#include "Veltor.Mods.Yarv2/Control/OccupantSlotConfig.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactAttackAction.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactFlagAttack.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactFlagAttackConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayerConfig.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationDamageConfig.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationWarhead.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceIdleWatchConfig.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceSeekerConfig.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"
#include "Veltor.Mods.Yarv2/Flight/FlightWorld.h"
#include "Veltor.Mods.Common/Combat/ReactionWorld.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationWorld.h"
#include "Veltor.Mods.Yarv2/Idle/IdleWorld.h"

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

void ContaminateGround(std::shared_ptr<CellContaminationLayerConfig> layerRules, ContaminationWarhead& warhead,
                       ContaminationDamageConfig& damage, Fuzzing::ByteReader& in) {
    // Each ring walks its circle per impact: a few dozen rings are plenty.
    if (warhead.Range.has_value() && warhead.Range->size() > 32) return;
    Yarv2::Testing::ContaminationWorld t({layerRules});
    t.SeeAll();
    damage.LayerName = layerRules->Name;
    warhead.LayerName = layerRules->Name;
    damage.EvaluateDefaultCondition();
    t.Walker(PackedCell(2 + in.Byte() % 12, 2 + in.Byte() % 12), damage);
    CellContaminationLayer& layer = t.Layer(layerRules->Name);
    for (int tick = 0; tick < 100; ++tick) {
        switch (in.Byte() % 4) {
        case 0: warhead.Impact(Int3Position(in.Int32() % 20000, in.Int32() % 20000, 0), t.World()); break;
        case 1: layer.AddLevel(PackedCell(in.Byte() % 16, in.Byte() % 16), in.Int32(), in.Int32()); break;
        case 2: layer.UpdateVisuals(*t.World().WorldEntity()); break;
        default: break;
        }
        t.World().Tick();
        for (const auto& [cell, entry] : layer.Cells()) {
            const int32_t level = layer.LevelAt(cell);
            if (level < 0 || level > layerRules->MaxLevel) std::abort();
        }
    }
}

void SeekResources(ResourceSeekerConfig& seeker, ResourceIdleWatchConfig& watch, Fuzzing::ByteReader& in) {
    Yarv2::Testing::IdleWorld t;
    for (int i = in.Byte() % 12; i > 0; --i)
        t.Lay(PackedCell(1 + in.Byte() % 14, 1 + in.Byte() % 14), in.Byte() % 2 == 0 ? "ore" : "gems");
    std::vector<std::unique_ptr<Object>> more;
    more.push_back(std::make_unique<ResourceSeeker>(seeker));
    more.push_back(std::make_unique<ResourceIdleWatch>(watch));
    t.Gatherer(PackedCell(1 + in.Byte() % 14, 1 + in.Byte() % 14), std::move(more));
    for (int tick = 0; tick < 100; ++tick) {
        if (in.Byte() % 16 == 0) t.Field().cells.clear();
        t.Tick();
    }
}

void ControlRiflemen(std::shared_ptr<ControlSourceConfig> source, std::shared_ptr<ControlledEntityConfig> controlled,
                     Fuzzing::ByteReader& in) {
    source->EvaluateDefaultConditions();
    controlled->EvaluateDefaultCondition();
    const std::string armament = source->Armaments.empty() ? std::string("none") : *source->Armaments.begin();
    Yarv2::Testing::CarrierWorld t({source}, {controlled});
    SimEntity& truck = t.Make("truck", t.viewer, PackedCell(6, 6));
    std::vector<SimEntity*> rifles;
    for (int i = 0; i < 4; ++i) rifles.push_back(&t.Make("rifle", t.enemy, PackedCell(3 + 2 * i, 9)));
    ParticipantObject* owners[] = {t.viewer, t.ally, t.enemy};
    for (int tick = 0; tick < 100 && !truck.Disposed(); ++tick) {
        SimEntity& rifle = *rifles[in.Byte() % rifles.size()];
        if (rifle.Disposed()) break;
        ControlSource& control = truck.Get<ControlSource>();
        switch (in.Byte() % 6) {
        case 0:
        case 1:
            control.OnAttacking(truck, CommandTarget::Entity(rifle.shared_from_this()),
                                in.Byte() % 4 == 0 ? std::string("other") : armament);
            break;
        case 2: rifle.ChangeOwner(owners[in.Byte() % 3]); break;
        case 3: control.ReleaseAll(truck); break;
        case 4: rifle.Get<ControlledEntity>().Revert(rifle); break;
        default:
            if (in.Byte() % 8 == 0) truck.ChangeOwner(owners[in.Byte() % 3]);
            break;
        }
        t.Tick();
        const std::vector<std::shared_ptr<SimEntity>> listed = control.Controlled();
        for (const std::shared_ptr<SimEntity>& e : listed)
            if (e->Get<ControlledEntity>().Master().get() != &truck) std::abort();
        if (!source->ControllingFlag.empty() && control.Tokens().Size() != listed.size()) std::abort();
    }
}

void HideTrucks(std::shared_ptr<ConcealmentConfig> conceal, Fuzzing::ByteReader& in) {
    conceal->EvaluateDefaultConditions();
    conceal->InitialDelay = std::clamp(conceal->InitialDelay, -5, 200);
    conceal->RevealDelay = std::clamp(conceal->RevealDelay, -5, 200);
    Yarv2::Testing::CarrierWorld t({conceal}, {});
    std::vector<SimEntity*> trucks;
    for (int i = 0; i < 3; ++i)
        trucks.push_back(&t.Make("truck", i == 0 ? t.enemy : t.viewer, PackedCell(3 + 3 * i, 6)));
    for (int tick = 0; tick < 100; ++tick) {
        SimEntity& truck = *trucks[in.Byte() % trucks.size()];
        Concealment& c = truck.Get<Concealment>();
        switch (in.Byte() % 6) {
        case 0:
            if (auto placement = Common::PassengerCellPlacement::Of(truck))
                placement->PlaceInCell(PackedCell(2 + in.Byte() % 12, 2 + in.Byte() % 12),
                                       Common::PassengerCellPlacement::AnySubCell);
            break;
        case 1: {
            Common::DamageEvent event;
            event.Damage = DamageRecord({}, static_cast<int32_t>(in.Byte()) - 128);
            event.Attacker = in.Byte() % 2 == 0 ? &truck : trucks[0];
            c.OnDamaged(truck, event);
            break;
        }
        case 2: c.RevealOnBit(1 << (in.Byte() % 9)); break;
        case 3: c.RevealFor(static_cast<int32_t>(in.Byte()) - 16); break;
        default: break;
        }
        t.Tick();
        if (!conceal->ConcealedFlag.empty() &&
            c.IsConcealed() != (Yarv2::Testing::CarrierWorld::Level(truck, conceal->ConcealedFlag) > 0))
            std::abort();
        if (c.IsActive() && c.ApparentOwner() == nullptr) std::abort();
    }
}

void DiveIntoHosts(std::shared_ptr<ContactFlagAttackConfig> attack, std::shared_ptr<OccupantSlotConfig> slot,
                   Fuzzing::ByteReader& in) {
    attack->EvaluateDefaultConditions();
    slot->EvaluateDefaultCondition();
    Yarv2::Testing::ChildWorld t;
    using Common::Testing::Made;
    using Yarv2::Testing::StandIn;
    t.w.AddDescriptor("diver", {Made([] { return std::make_unique<StandIn>(Int3Position{}); }), t.health,
                                Common::Testing::MountOf(Common::Testing::HittingWeapon(5)), attack});
    t.w.AddDescriptor("host",
                      {Made([] { return std::make_unique<StandIn>(Int3Position{}); }), t.health,
                       Made([] { return std::make_unique<Common::Testing::Kinds>(TargetTypeSet{"Ground"}); }), slot});
    t.w.Start();
    auto at = [&](const char* kind, ParticipantObject* owner) -> SimEntity& {
        SimEntity& e = t.Make(kind, owner);
        e.Get<StandIn>().SetCenterPosition(
            Int3Position(2048 + 1024 * (in.Byte() % 8), 2048 + 1024 * (in.Byte() % 8), 0));
        return e;
    };
    std::vector<SimEntity*> divers;
    std::vector<SimEntity*> hosts;
    for (int i = 0; i < 3; ++i) divers.push_back(&at("diver", t.w.viewer));
    for (int i = 0; i < 2; ++i) hosts.push_back(&at("host", t.w.enemy));
    for (int tick = 0; tick < 100; ++tick) {
        SimEntity& diver = *divers[in.Byte() % divers.size()];
        SimEntity& host = *hosts[in.Byte() % hosts.size()];
        if (diver.Destroyed() || host.Destroyed()) break;
        const CommandTarget target = CommandTarget::Entity(host.shared_from_this());
        switch (in.Byte() % 6) {
        case 0:
        case 1:
            if (diver.InWorld() && !diver.IsDead())
                diver.Get<ContactFlagAttack>().AttackTarget(target, Common::AttackSource::Command, in.Byte() % 2 == 0,
                                                            true, false, std::nullopt);
            break;
        case 2:
            if (diver.InWorld() && !diver.IsDead()) {
                auto action = std::make_shared<ContactAttackAction>(diver, target, 0, std::nullopt,
                                                                    diver.Get<ContactFlagAttack>());
                if (action->CanContinue(diver, host)) action->OnArrived(diver, host);
            }
            break;
        case 3:
            if (!diver.IsDead() && in.Byte() % 4 == 0) Common::KillEntity(diver, nullptr);
            break;
        case 4:
            if (!host.IsDead() && in.Byte() % 8 == 0) Common::KillEntity(host, nullptr);
            break;
        default: break;
        }
        t.Tick();
        for (SimEntity* h : hosts) {
            if (h->Destroyed()) continue;
            const std::shared_ptr<SimEntity> occupant = h->Get<OccupantSlot>().Occupant();
            if (occupant != nullptr && occupant->InWorld()) std::abort();
        }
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

void MarkMoves(OriginDestinationEffectsConfig& marker, Fuzzing::ByteReader& in) {
    // The ground settings the harness cannot satisfy are its own; the
    // marks are the bytes'.
    marker.Speed = 256;
    Common::Testing::OfferedSequences sequences("warp:\n    vanish:\n        Length: 2\n"
                                                "unit:\n    vanish:\n        Length: 2\n");
    // A sequence the sprites lack is refused as the world's sequences load
    // (an image they lack raises there), and such rules never reach a tick.
    bool refused = false;
    const bool checked = Fuzzing::Attempt<Fuzzing::ErrorKinds<InvalidOperationError>>([&] {
        Common::SequenceReferenceCheck::CheckConfiguration([&refused](std::string_view) { refused = true; },
                                                           [](std::string_view) {}, marker, "unit", {},
                                                           sequences.Cache());
    });
    if (refused || !checked) return;
    Common::Testing::GroundWorld w(false, false, {[&sequences] { return sequences.Part(); }});
    Common::GroundMoverStart start;
    start.Cell = PackedCell(1 + in.Byte() % 6, 1 + in.Byte() % 6);
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(
        std::make_unique<OriginDestinationEffects>(marker, *w.rules, w.occupancy, w.pathFinder.get(), start));
    parts.push_back(std::make_unique<Common::Testing::Sight>());
    std::shared_ptr<SimEntity> unit = w.World().CreateEntity(false, "unit", std::move(parts));
    unit->SetOwner(w.viewer);
    w.World().AddEntity(*unit);
    w.kept.push_back(unit);
    Common::GroundMover& mover = *Common::GroundMover::Of(*unit);
    for (int tick = 0; tick < 60; ++tick) {
        if (in.Byte() % 3 == 0) {
            const PackedCell cell(1 + in.Byte() % 6, 1 + in.Byte() % 6);
            unit->QueueAction(in.Byte() % 2 == 0,
                              mover.MoveTo(cell, in.Byte() % 3, nullptr, in.Byte() % 2 == 0, std::nullopt));
        }
        w.Tick();
        // A mark stands inside the bounds: where the entity stood or on the
        // centre of a cell it was sent to.
        for (const std::unique_ptr<WorldEffect>& e : w.World().Effects())
            if (const auto* mark = dynamic_cast<const Common::PositionedSpriteEffect*>(e.get()))
                if (!w.Map().Contains(w.Map().CellOfPosition(mark->Position()))) std::abort();
    }
}

void DeployAbout(std::shared_ptr<TimedDeployConfig> deploy, Fuzzing::ByteReader& in) {
    // Conditions the harness cannot satisfy are dropped, but the pause flag
    // is the bytes' to raise.
    deploy->Condition = nullptr;
    deploy->SecondFlagExpression = std::make_shared<FlagExpression>("fuzzpaused");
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
                paused = truck.GrantFlag("fuzzpaused");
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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::KeepRareFeaturesFew(argc, argv);
    Fuzzing::SettleTraceRing();
    return 0;
}
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto flying = std::make_shared<AltitudeComponentConfig>();
    bool hasFlying = false;
    auto beam = std::make_shared<TetherBeamConfig>();
    auto tethered = std::make_shared<TetheredConfig>();
    bool hasTether = false;
    auto jump = std::make_shared<PendingCellMoveConfig>();
    bool hasJump = false;
    OriginDestinationEffectsConfig marker;
    bool hasMarker = false;
    auto deploy = std::make_shared<TimedDeployConfig>();
    bool hasDeploy = false;
    auto spawn = std::make_shared<DeathSpawnConfig>();
    auto blast = std::make_shared<DeathDetonationConfig>();
    bool hasWreck = false;
    auto controlSource = std::make_shared<ControlSourceConfig>();
    auto controlled = std::make_shared<ControlledEntityConfig>();
    bool hasControl = false;
    auto conceal = std::make_shared<ConcealmentConfig>();
    bool hasConcealment = false;
    auto contact = std::make_shared<ContactFlagAttackConfig>();
    auto slot = std::make_shared<OccupantSlotConfig>();
    bool hasContact = false;
    auto layerRules = std::make_shared<CellContaminationLayerConfig>();
    ContaminationWarhead warhead;
    ContaminationDamageConfig damage;
    bool hasContamination = false;
    ResourceSeekerConfig seeker;
    ResourceIdleWatchConfig watch;
    bool hasSeeker = false;
    // Every section loads, but an input plays the world of its first one
    // alone: one world an input, whichever the bytes put first.
    const bool* played = nullptr;
    auto Play = [&played](bool& has) {
        has = true;
        if (played == nullptr) played = &has;
    };
    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError>>;
    const bool loaded = Fuzzing::Attempt<LoadErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            if (key == "Flight") {
                TypedObjectLoader::LoadFieldsFromTextNode(*flying, entry.Node());
                Play(hasFlying);
            }
            if (key == "TetherBeam" || key == "Tethered") {
                if (key == "TetherBeam") TypedObjectLoader::LoadFieldsFromTextNode(*beam, entry.Node());
                if (key == "Tethered") TypedObjectLoader::LoadFieldsFromTextNode(*tethered, entry.Node());
                Play(hasTether);
            }
            if (key == "ContaminationLayer" || key == "Contamination" || key == "ContaminationDamage") {
                if (key == "ContaminationLayer") TypedObjectLoader::LoadFieldsFromTextNode(*layerRules, entry.Node());
                if (key == "Contamination") TypedObjectLoader::LoadFieldsFromTextNode(warhead, entry.Node());
                if (key == "ContaminationDamage") TypedObjectLoader::LoadFieldsFromTextNode(damage, entry.Node());
                Play(hasContamination);
            }
            if (key == "Seeker" || key == "IdleWatch") {
                if (key == "Seeker") TypedObjectLoader::LoadFieldsFromTextNode(seeker, entry.Node());
                if (key == "IdleWatch") TypedObjectLoader::LoadFieldsFromTextNode(watch, entry.Node());
                Play(hasSeeker);
            }
            if (key == "ControlSource" || key == "Controlled") {
                if (key == "ControlSource") TypedObjectLoader::LoadFieldsFromTextNode(*controlSource, entry.Node());
                if (key == "Controlled") TypedObjectLoader::LoadFieldsFromTextNode(*controlled, entry.Node());
                Play(hasControl);
            }
            if (key == "Concealment") {
                TypedObjectLoader::LoadFieldsFromTextNode(*conceal, entry.Node());
                Play(hasConcealment);
            }
            if (key == "Contact" || key == "Slot") {
                if (key == "Contact") TypedObjectLoader::LoadFieldsFromTextNode(*contact, entry.Node());
                if (key == "Slot") TypedObjectLoader::LoadFieldsFromTextNode(*slot, entry.Node());
                Play(hasContact);
            }
            if (key == "Jumper") {
                TypedObjectLoader::LoadFieldsFromTextNode(*jump, entry.Node());
                Play(hasJump);
            }
            if (key == "Marker") {
                TypedObjectLoader::LoadFieldsFromTextNode(marker, entry.Node());
                Play(hasMarker);
            }
            if (key == "Wreck" || key == "Detonation") {
                if (key == "Wreck") TypedObjectLoader::LoadFieldsFromTextNode(*spawn, entry.Node());
                if (key == "Detonation") TypedObjectLoader::LoadFieldsFromTextNode(*blast, entry.Node());
                Play(hasWreck);
            }
            if (key == "Deploy") {
                TypedObjectLoader::LoadFieldsFromTextNode(*deploy, entry.Node());
                Play(hasDeploy);
            }
        }
    });
    if (!loaded) return 0;
    if (hasFlying && Valid(*flying) && played == &hasFlying) {
        Fuzzing::ByteReader flightBytes{data, size};
        FlyBody(flying, flightBytes);
    }
    if (hasTether && !tethered->TetherFlag.empty() && played == &hasTether) {
        Fuzzing::ByteReader tetherBytes{data, size};
        DragVictim(beam, tethered, tetherBytes);
    }
    if (hasContamination && Valid(*layerRules) && Valid(damage) &&
        Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { warhead.RulesLoaded(); }) &&
        played == &hasContamination) {
        Fuzzing::ByteReader groundBytes{data, size};
        ContaminateGround(layerRules, warhead, damage, groundBytes);
    }
    if (hasSeeker && Valid(seeker) && Valid(watch) && played == &hasSeeker) {
        Fuzzing::ByteReader seekBytes{data, size};
        SeekResources(seeker, watch, seekBytes);
    }
    if (hasControl && played == &hasControl) {
        Fuzzing::ByteReader controlBytes{data, size};
        ControlRiflemen(controlSource, controlled, controlBytes);
    }
    if (hasConcealment && played == &hasConcealment) {
        Fuzzing::ByteReader concealBytes{data, size};
        HideTrucks(conceal, concealBytes);
    }
    if (hasContact && played == &hasContact) {
        Fuzzing::ByteReader contactBytes{data, size};
        DiveIntoHosts(contact, slot, contactBytes);
    }
    if (hasJump && played == &hasJump) {
        Fuzzing::ByteReader jumpBytes{data, size};
        JumpAbout(jump, jumpBytes);
    }
    if (hasMarker && played == &hasMarker) {
        Fuzzing::ByteReader markBytes{data, size};
        MarkMoves(marker, markBytes);
    }
    if (hasDeploy && played == &hasDeploy) {
        Fuzzing::ByteReader deployBytes{data, size};
        DeployAbout(deploy, deployBytes);
    }
    if (hasWreck && played == &hasWreck) {
        Fuzzing::ByteReader wreckBytes{data, size};
        WreckAbout(spawn, blast, wreckBytes);
    }
    return 0;
}
