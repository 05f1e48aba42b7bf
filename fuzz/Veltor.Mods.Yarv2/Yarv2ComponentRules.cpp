// Arbitrary bytes as data-tree text of the second game's component rules:
// a section per configuration, "Spawner", "Offset", "Docking" and
// "Launching" for the spawners, "Link", "OffsetLink" and "ReturningLink"
// for the children's links, "Hold" and "Carried" for carriers and their
// passengers. Each section loads or is refused with the data-tree errors,
// and each spawner is valid or refused with a ContentError. "ZigzagBolt",
// "WaveBeam" and "ArcBeam" load the shots' rules, which are valid or refused
// with a ContentError; valid ones draw a bolt, a wave and an arc along
// vectors the bytes choose (a wave never draws more than its cap of
// segments). "PeriodicWeapon", "WeaponStorm", "PaletteFlash", "CellOverlay"
// and "AirborneFrames" load, and a storm's scatter ranges are valid or
// refused. A 16 x 16 world of the valid spawners (the harness names the
// child types, at most eight a spawner) then runs 100 ticks, the rest of
// the bytes choosing what happens before each: attacks, replenishing,
// releases, the parent's attack stopping, kills and captures of parents and
// children, returns home. Nothing raises. The sections that play small
// worlds of their own (a flying body, tethers, control, concealment and the
// like) are the target Yarv2ComponentWorlds, so that an input here plays
// one world.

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

// The harness's own child types, as many as the rules listed (at most 8).
template <class Config>
void NameChildren(Config& config, const char* type) {
    // At most eight children a spawner, however long the loaded list is: 12 names give a count of
    // 8, 3 names stay 3. Each type can become an entity, so this bounds the size of the world.
    const std::size_t count = std::min<std::size_t>(config.ChildTypes.size(), 8);
    // The loaded names are thrown away and just their number is kept, because the world knows no
    // types but the ones the harness registers.
    config.ChildTypes.assign(count, type);
    // The test on the member lets one template serve configurations with and without spawn
    // offsets. Offsets beyond the cut list are dropped; a list shorter than the count is left as
    // loaded.
    if constexpr (requires { config.SpawnOffsets; })
        if (config.SpawnOffsets.size() > count) config.SpawnOffsets.resize(count);
    // The count must be held to the list as already cut: with 3 types a loaded 50 becomes 3 and -7
    // becomes -1, while -1 itself passes unchanged.
    config.InitialCount = std::clamp(config.InitialCount, -1, static_cast<int32_t>(count));
}

// True when Validate accepts the rules, false when it refuses them with a ContentError, the one
// kind that counts as a refusal here. The parameter is generic, so the spawner configurations need
// no common base for it.
bool Valid(const auto& config) {
    return Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { config.Validate("fuzz"); });
}

// Counts the lines the shots' items draw.
class CountingLines final : public Common::ColourDrawer {
public:
    // A plain line and a gradient line each count as one, whatever their length, width or colour.
    void DrawLine(Float3Vector, Float3Vector, float, ArgbColor) override { ++lines; }
    void DrawGradientLine(Float3Vector, Float3Vector, float, ArgbColor, ArgbColor) override { ++lines; }
    // Fills, rectangles and polygons are accepted but not counted, so the limit in DrawShots is on
    // lines and polylines.
    void FillQuad(Float3Vector, Float3Vector, Float3Vector, Float3Vector, ArgbColor) override {}
    void FillRect(Float3Vector, Float3Vector, ArgbColor) override {}
    void DrawRect(Float3Vector, Float3Vector, float, ArgbColor) override {}
    // A polyline counts its points, which is never less than its segments: 5 points add 5, though
    // an open line through them has 4.
    void DrawPolyline(std::span<const Float3Vector> points, float, ArgbColor, bool) override {
        lines += static_cast<int64_t>(points.size());
    }
    void DrawPolygon(std::span<const Float3Vector>, float, ArgbColor) override {}
    // A running total over everything drawn into this object; nothing resets it, so a limit on one
    // item has to be checked before the next one adds to it.
    int64_t lines = 0;
};

// Draws one bolt, one wave and one arc between two points taken from the bytes. The caller must
// have had all three rules accepted by RulesLoaded first, since nothing is validated again here.
void DrawShots(const ZigzagBoltProjectileConfig& bolt, const WaveBeamProjectileConfig& wave,
               const ArcBeamProjectileConfig& arc, Fuzzing::ByteReader& in) {
    // The remainder keeps the sign of the value, so x and y run from -199999 to 199999 and z from
    // -19999 to 19999.
    const Int3Position from(in.Int32() % 200000, in.Int32() % 200000, in.Int32() % 20000);
    // With both ends in these ranges the difference to - from, which the wave takes, stays within
    // 399998 either way and cannot overflow 32 bits.
    const Int3Position to(in.Int32() % 200000, in.Int32() % 200000, in.Int32() % 20000);
    ::Veltor::Testing::PlainDrawView view;
    CountingLines world, screen;
    // The bolt takes a shared list of points rather than two ends; two points make it a single
    // stretch.
    auto points = std::make_shared<std::vector<Int3Position>>(std::vector<Int3Position>{from, to});
    ZigzagBoltDrawItem(points, bolt.DepthOffset, bolt.Width, ArgbColor(0xFFFFFFFFu)).Draw(view, world, screen);
    // The wave takes its start and the vector to its end, while the arc below takes both end
    // points.
    WaveBeamDrawItem(from, wave.DepthOffset, to - from, wave.Width, wave.Colour, wave.Amplitude.Length,
                     wave.Wavelength.Length, wave.SegmentsPerWave)
        .Draw(view, world, screen);
    // The allowance is 2 for the bolt's two points plus the wave's own cap. The check must stand
    // before the arc, which draws into the same counter and would use up the allowance with its
    // own segments.
    if (world.lines > 2 + WaveBeamDrawItem::MaxSegments) std::abort();
    // The rules may ask for any accepted number of segments, so the harness cuts it for speed:
    // 1000000 becomes 4096, and smaller values pass unchanged.
    ArcBeamDrawItem(from, to, arc.DepthOffset, arc.LaunchAngle, arc.Colour, arc.Width, std::min(arc.Segments, 4096))
        .Draw(view, world, screen);
}
} // namespace

// libFuzzer calls this once, before the first input, and passes its arguments by pointer so that
// they can be changed. Work placed here is not repeated for each input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::KeepRareFeaturesFew(argc, argv);
    Fuzzing::SettleTraceRing();
    return 0;
}
// Plays one input in stages: load every section, draw the shots, check the remaining rules, then
// run the spawners' world. A refusal while loading or validating spawners ends the input early.
// Every exit returns 0, so refused inputs may still be kept in the corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    // A view of the fuzzer's own buffer, not a copy: it has no terminating zero and is valid for
    // this call alone.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // All configurations are made anew for each input, so nothing loaded by one input can reach
    // the next. They are shared pointers because the world's descriptors take them that way.
    auto plain = std::make_shared<ChildSpawnerConfig>();
    auto offset = std::make_shared<OffsetChildSpawnerConfig>();
    auto docking = std::make_shared<DockingChildSpawnerConfig>();
    auto launching = std::make_shared<OffsetLaunchingSpawnerConfig>();
    auto link = std::make_shared<ChildLinkConfig>();
    auto offsetLink = std::make_shared<OffsetChildLinkConfig>();
    auto returningLink = std::make_shared<ReturningChildLinkConfig>();
    auto hold = std::make_shared<CarrierHoldConfig>();
    auto carried = std::make_shared<CarriedEntityConfig>();
    auto bolt = std::make_shared<ZigzagBoltProjectileConfig>();
    auto wave = std::make_shared<WaveBeamProjectileConfig>();
    auto arc = std::make_shared<ArcBeamProjectileConfig>();
    // Keeps inputs without a shot section from drawing the default shots each time.
    bool hasShots = false;
    auto periodic = std::make_shared<PeriodicWeaponConfig>();
    auto storm = std::make_shared<WeaponStormPowerConfig>();
    auto flash = std::make_shared<PaletteFlashConfig>();
    auto overlay = std::make_shared<CellOverlayConfig>();
    auto airborne = std::make_shared<AirborneModelFramesConfig>();
    // One placeholder type before loading, so a spawner section that names no types still has one
    // child. NameChildren later replaces the name.
    for (auto* types : {&plain->ChildTypes, &docking->ChildTypes}) *types = {"a"};
    for (auto* types : {&offset->ChildTypes, &launching->ChildTypes}) *types = {"a"};
    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError>>;
    // One attempt covers the whole text, so the first refused section ends the input and the
    // sections after it are not loaded.
    const bool loaded = Fuzzing::Attempt<LoadErrors>([&] {
        // Sections with an unknown key match no branch and are skipped. A key that occurs twice
        // loads twice into the same object.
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
            // Any one of the three sections is enough to have all three shots drawn; those not
            // given keep their default rules.
            if (key == "ZigzagBolt" || key == "WaveBeam" || key == "ArcBeam") {
                if (key == "ZigzagBolt") TypedObjectLoader::LoadFieldsFromTextNode(*bolt, entry.Node());
                if (key == "WaveBeam") TypedObjectLoader::LoadFieldsFromTextNode(*wave, entry.Node());
                if (key == "ArcBeam") TypedObjectLoader::LoadFieldsFromTextNode(*arc, entry.Node());
                hasShots = true;
            }
            // Loading is the whole test for these sections, except the storm, whose scatter is
            // checked below.
            if (key == "PeriodicWeapon") TypedObjectLoader::LoadFieldsFromTextNode(*periodic, entry.Node());
            if (key == "WeaponStorm") TypedObjectLoader::LoadFieldsFromTextNode(*storm, entry.Node());
            if (key == "PaletteFlash") TypedObjectLoader::LoadFieldsFromTextNode(*flash, entry.Node());
            if (key == "CellOverlay") TypedObjectLoader::LoadFieldsFromTextNode(*overlay, entry.Node());
            if (key == "AirborneFrames") TypedObjectLoader::LoadFieldsFromTextNode(*airborne, entry.Node());
        }
    });
    if (!loaded) return 0;
    // The shots come before the spawners are validated, so a refused spawner, which returns early,
    // does not keep them from being drawn.
    if (hasShots) {
        // The three share one attempt: if any is refused, none is drawn.
        const bool valid = Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
            bolt->RulesLoaded();
            wave->RulesLoaded();
            arc->RulesLoaded();
        });
        if (valid) {
            // The coordinates come from the same bytes that were parsed as text, read again from
            // the start.
            Fuzzing::ByteReader shotBytes{data, size};
            DrawShots(*bolt, *wave, *arc, shotBytes);
        }
    }
    // The result is dropped on purpose: the spawners' world does not use the storm, so a refused
    // scatter need not end the input.
    Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { storm->CheckScatter(); });
    // The carriers' flag names go to the rule checks as they were loaded.
    if (hold->GrantedFlagNames().size() != hold->PassengerTypeFlags.Count()) std::abort();
    // One name per entry, for the hold as for the passenger: two entries that grant the same flag
    // must still give two names, so a list that merged equal names would abort here.
    if (carried->GrantedFlagNames().size() != carried->CarrierTypeFlags.Count()) std::abort();
    // One world holds all four spawners, so a single refused one ends the input. Sections the text
    // left out are validated too, with their defaults.
    if (!Valid(*plain) || !Valid(*offset) || !Valid(*docking) || !Valid(*launching)) return 0;
    // Renaming comes after validation, so that Validate judges the rules as they were loaded, and
    // before the world receives the configurations.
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
    // These names must match the ones given to NameChildren, or a spawner would ask for a type
    // with no descriptor. The offset and the launching spawner share the rocket and its link.
    t.AddChild("pawn", link);
    t.AddChild("rocket", offsetLink);
    t.AddChild("drone", returningLink);
    t.AddParent("plain", plain);
    t.AddParent("offset", offset);
    t.AddParent("carrier", docking);
    t.AddParent("launcher", launching);
    // Every descriptor is added before the start, and the entities are made after it.
    t.w.Start();
    std::vector<SimEntity*> parents;
    for (const char* name : {"plain", "offset", "carrier", "launcher"}) parents.push_back(&t.Make(name, t.w.viewer));
    SimEntity* enemy = t.Enemy(Int3Position(9000, 9000, 0));

    // A fresh reader, again from the first byte, so the text also decides the operations.
    Fuzzing::ByteReader in{data, size};
    // Gathers a parent's children from whichever spawner family it has. The shared pointers keep
    // each child alive through the operation, even if its spawner lets go of it meanwhile.
    auto children = [&](SimEntity& parent) {
        std::vector<std::shared_ptr<SimEntity>> all;
        if (auto* s = parent.GetOrDefault<ChildSpawner>())
            for (const auto& entry : s->Entries()) all.push_back(entry->Child);
        if (auto* s = parent.GetOrDefault<OffsetChildSpawner>())
            for (const auto& entry : s->Entries()) all.push_back(entry->Child);
        // An entry without a child holds null; removing those means a chosen child is always a
        // real entity.
        std::erase(all, nullptr);
        return all;
    };
    for (int tick = 0; tick < 100; ++tick) {
        // The remainder picks one of the four parents: byte 6 gives index 2, the carrier.
        SimEntity& parent = *parents[in.Byte() % parents.size()];
        // An even byte targets the enemy entity, an odd one a point with x from -19999 to 19999.
        // The target is read for every operation, even those that ignore it.
        const CommandTarget target = in.Byte() % 2 == 0
                                         ? CommandTarget::Entity(enemy->shared_from_this())
                                         : CommandTarget::Position(Int3Position(in.Int32() % 20000, 4000, 0));
        if (parent.Destroyed()) { // its components are gone with it
            // The round still ticks, so the world always runs its full 100 ticks and the destroyed
            // parent's surviving children go on.
            t.Tick();
            continue;
        }
        std::vector<std::shared_ptr<SimEntity>> own = children(parent);
        // Without children no byte is read, which also avoids a remainder by zero.
        std::shared_ptr<SimEntity> child = own.empty() ? nullptr : own[in.Byte() % own.size()];
        // A dead parent may not be destroyed yet and can still list children, so the operations on
        // the parent ask for this while killing or capturing a child does not.
        const bool alive = !parent.IsDead() && !parent.Disposed();
        // Ten equal cases, two of them attacks: byte 23 gives 3, a release.
        switch (in.Byte() % 10) {
        case 0:
        case 1:
            if (!alive) break;
            // OnAttacking takes the mount by reference, so a parent without one skips the attack.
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
            // A child already in the world must not be released a second time, and a dead one not
            // at all.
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
            // There is no InWorld test, so children still held by their parent are killed too.
            // Half of the kills have no killer, which covers a null attacker.
            if (child != nullptr && !child->IsDead()) Common::KillEntity(*child, in.Byte() % 2 == 0 ? enemy : nullptr);
            break;
        case 6:
            // Both possible owners differ from the viewer, for whom the parents were made.
            if (child != nullptr && !child->IsDead() && child->InWorld())
                child->ChangeOwner(in.Byte() % 2 == 0 ? t.w.enemy : t.w.ally);
            break;
        case 7:
            // The arrival is called directly instead of queueing the action, so a child docks from
            // wherever it stands, without the way home.
            if (alive && child != nullptr && !child->IsDead() && child->InWorld())
                if (auto* s = parent.GetOrDefault<DockingChildSpawner>())
                    std::make_shared<ReturnToParentAction>(*child, parent, s)->OnArrived(*child);
            break;
        case 8:
            // The second byte makes this rare, about one round in eighty on evenly spread bytes,
            // so that most parents live long enough for the other operations.
            if (alive && in.Byte() % 8 == 0) Common::KillEntity(parent, in.Byte() % 2 == 0 ? enemy : nullptr);
            break;
        default:
            // As rare as the parent's death, and lasting: no operation here gives a captured
            // parent back.
            if (alive && in.Byte() % 8 == 0) parent.ChangeOwner(t.w.enemy);
            break;
        }
        // One tick after every operation lets the world act on it before the next one.
        t.Tick();
    }
    // The world's run compares nothing itself; an input fails there by an error that escapes or by
    // a crash.
    return 0;
}
