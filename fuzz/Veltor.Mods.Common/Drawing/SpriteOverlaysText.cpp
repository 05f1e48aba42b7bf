// Arbitrary bytes as data-tree text of five sprite-body components' settings
// (a facing overlay, a random animation picker, a storage fill overlay, a
// storage fill body and a progress body, one entry each, in that order),
// loaded and checked as the rules do: the data-tree errors or a ContentError
// may refuse them. Settings that load are put together on an entity of a
// 16 x 16 shown world (sequence names pointed at the world's own image where
// they name others), whose damage state, flags, movement, idle ticks,
// storage and progress follow the input's bytes while it is ticked 50 times
// and its rectangles are walked; nothing may raise.
//
// Further entries (one each, in this order) set up the bodies and overlays
// that follow the world around them: a connected body, a dead-neighbour
// body, a neighbour-type body, an amount frame body, attack, replay,
// amount frame, terrain type and damage overlays, and the one-shot, aim,
// attack and notified body drivers. The rules checks may refuse them with a
// ContentError; those that pass go together on pieces placed side by side
// in a second 16 x 16 world (with a cell index and a cell owner grid),
// which the input's bytes damage, notify and tick before every piece is
// removed again; nothing may raise.
//
// Three last entries set up a production overlay, an activity sequence
// overlay (their sequences kept as given, which they must bear) and a
// ground shadow; all sit on the first entity, defaults when the input does
// not reach them, follow its activity notices and owner changes, and the
// shadow takes the entity's renderables and bounds at every tick.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/AmountFrameBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAimSequence.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyAttackSequence.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyNotifiedSequence.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyOneShotSequence.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/ConnectedBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/DeadNeighbourBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/NeighbourTypeBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/ProgressBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/RandomAnimationPicker.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/StorageFillBody.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivitySequenceOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/AmountFrameOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/AttackOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/DamageOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/FacingOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/GroundShadowModifier.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/ProductionOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ReplayOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/TerrainTypeOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/StorageFillOverlay.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Movement/MovingStateSource.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/Helpers/StandIns.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

// Supplies the moving state that the body components ask for. The input flips the flag directly,
// so the entity can count as moving without any movement code running.
class FuzzMover final : public Object, public MovingStateSource {
public:
    static const TypeInfo& StaticType() {
        // Built once, on the first call; later calls hand back the same description. The interface
        // is registered here in addition to being a base class.
        static const TypeInfo& info = TypeInfo::Describe<FuzzMover>("FuzzOverlayMover").Interface<MovingStateSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool IsMovingNow() const noexcept override { return moving; }
    bool moving = false;
};

// Reports progress from two plain numbers that the tick loop overwrites without limits. A current
// count above the maximum, or a negative count on either side, does occur, and the progress body
// has to bear it.
class FuzzProgress final : public Object, public ProgressCellSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FuzzProgress>("FuzzOverlayProgress").Interface<ProgressCellSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // The first and last cells of the 16 x 16 world, so the reported cells lie at opposite corners
    // and not next to each other.
    std::vector<PackedCell> ProgressCells() const override { return {PackedCell(0, 0), PackedCell(15, 15)}; }
    int32_t MaximumCount() const override { return maximum; }
    int32_t CurrentCount() const override { return current; }
    int32_t maximum = 7;
    int32_t current = 0;
};

// A name of the world's image for one it does not have (those are the
// sequence cache's business).
void Known(std::string& sequence, const char* fallback) {
    static const char* const names[] = {"idle", "make", "lights", "stand1", "stand2", "move", "shoot",
                                        "yawn", "fill", "build",  "built",  "joints", "pips"};
    // Whole-name, case-sensitive comparison. An empty name matches nothing and becomes the
    // fallback too, which is why callers test optional names for emptiness first.
    for (const char* name : names)
        if (sequence == name) return;
    // The fallback is not looked up itself, so a caller must pass a name that is in the list
    // above.
    sequence = fallback;
}

// The configurations of the second part, in the order of their entries.
struct PieceConfigs {
    // Every configuration starts out as a default object, so the pointers are never null and an
    // entry the text does not reach still gives a usable piece. They are shared because the
    // world's part list holds them as well.
    std::shared_ptr<ConnectedBodyConfig> connected = std::make_shared<ConnectedBodyConfig>();
    std::shared_ptr<DeadNeighbourBodyConfig> dead = std::make_shared<DeadNeighbourBodyConfig>();
    std::shared_ptr<NeighbourTypeBodyConfig> types = std::make_shared<NeighbourTypeBodyConfig>();
    std::shared_ptr<AmountFrameBodyConfig> amountBody = std::make_shared<AmountFrameBodyConfig>();
    std::shared_ptr<AttackOverlayConfig> attackOverlay = std::make_shared<AttackOverlayConfig>();
    std::shared_ptr<ReplayOverlayConfig> replay = std::make_shared<ReplayOverlayConfig>();
    std::shared_ptr<AmountFrameOverlayConfig> amountOverlay = std::make_shared<AmountFrameOverlayConfig>();
    std::shared_ptr<TerrainTypeOverlayConfig> terrain = std::make_shared<TerrainTypeOverlayConfig>();
    std::shared_ptr<DamageOverlayConfig> damage = std::make_shared<DamageOverlayConfig>();
    std::shared_ptr<BodyOneShotSequenceConfig> oneShot = std::make_shared<BodyOneShotSequenceConfig>();
    std::shared_ptr<BodyAimSequenceConfig> aim = std::make_shared<BodyAimSequenceConfig>();
    std::shared_ptr<BodyAttackSequenceConfig> attack = std::make_shared<BodyAttackSequenceConfig>();
    std::shared_ptr<BodyNotifiedSequenceConfig> notified = std::make_shared<BodyNotifiedSequenceConfig>();

    // The order here decides which text entry fills which configuration: these thirteen take
    // positions 5 to 17, counted from 0, after the five of the first part. The raw pointers are
    // valid only while this object lives.
    std::vector<ComponentConfig*> Entries() const {
        return {connected.get(), dead.get(),          types.get(),   amountBody.get(), attackOverlay.get(),
                replay.get(),    amountOverlay.get(), terrain.get(), damage.get(),     oneShot.get(),
                aim.get(),       attack.get(),        notified.get()};
    }
};

// Replaces names in place and keeps the list's length. An empty list stays empty, while an empty
// name inside a list becomes the fallback.
void KnownNames(std::vector<std::string>& names, const char* fallback) {
    for (std::string& name : names) Known(name, fallback);
}

// The second part: the loaded pieces on entities side by side, damaged,
// notified, ticked and removed.
void RunPieces(PieceConfigs& p, const uint8_t* data, size_t size) {
    // Each body sequence names the world's image; every driver drives the
    // body "body", which the bodies' default names give.
    for (BodyAnimationConfig* body :
         {static_cast<BodyAnimationConfig*>(p.connected.get()), static_cast<BodyAnimationConfig*>(p.dead.get()),
          static_cast<BodyAnimationConfig*>(p.types.get()), static_cast<BodyAnimationConfig*>(p.amountBody.get())}) {
        Known(body->Sequence, "idle");
        // An empty intro stays empty. Without the test, Known would turn it into "make" and the
        // case of a body with no intro would be lost.
        if (!body->IntroSequence.empty()) Known(body->IntroSequence, "make");
        // Conditions read from the text are dropped, since nothing in this function grants a flag
        // that could satisfy them. The defaults are evaluated afterwards, once both expressions
        // are settled.
        body->Condition.reset();
        body->SecondFlagExpression.reset();
        body->EvaluateDefaultConditions();
    }
    // The four bodies on a piece get four different names: "body", "pips", "dead" and "types".
    // Only the connected body answers to the name that the drivers are given below.
    p.connected->BodyName = "body";
    p.amountBody->BodyName = "pips";
    KnownNames(p.dead->Sequences, "idle");
    KnownNames(p.dead->FirstDeadSequences, "make");
    KnownNames(p.dead->SecondDeadSequences, "lights");
    KnownNames(p.dead->BothDeadSequences, "yawn");
    KnownNames(p.types->FirstSequences, "make");
    KnownNames(p.types->SecondSequences, "lights");
    KnownNames(p.types->BothSequences, "yawn");
    if (!p.attackOverlay->Sequence.empty()) Known(p.attackOverlay->Sequence, "shoot");
    Known(p.replay->Sequence, "fill");
    Known(p.amountOverlay->Sequence, "pips");
    // Any non-empty list shrinks to the one image the world has, so three names become one. An
    // empty list is kept, because that is a setting of its own.
    if (!p.terrain->Images.empty()) p.terrain->Images = {"tank"};
    Known(p.terrain->StartSequence, "make");
    if (!p.terrain->OnTerrainSequence.empty()) Known(p.terrain->OnTerrainSequence, "lights");
    if (!p.terrain->OffTerrainSequence.empty()) Known(p.terrain->OffTerrainSequence, "idle");
    // Image names do not go through Known, which lists only sequences, so this one is simply
    // overwritten.
    p.damage->Image = "tank";
    Known(p.damage->Sequence, "make");
    Known(p.damage->FollowSequence, "yawn");
    Known(p.damage->EndSequence, "shoot");
    Known(p.oneShot->Sequence, "yawn");
    if (!p.aim->AimSequence.empty()) Known(p.aim->AimSequence, "lights");
    if (!p.attack->Sequence.empty()) Known(p.attack->Sequence, "shoot");
    Known(p.notified->Sequence, "make");
    for (ConditionalComponentConfig* c : {static_cast<ConditionalComponentConfig*>(p.replay.get()),
                                          static_cast<ConditionalComponentConfig*>(p.oneShot.get()),
                                          static_cast<ConditionalComponentConfig*>(p.aim.get()),
                                          static_cast<ConditionalComponentConfig*>(p.attack.get()),
                                          static_cast<ConditionalComponentConfig*>(p.notified.get())}) {
        // Same treatment as the bodies' conditions, for the pieces that are handled here through
        // their single condition.
        c->Condition.reset();
        c->EvaluateDefaultCondition();
    }
    // All four drivers share one body, so their animations can interrupt each other there.
    p.oneShot->BodyName = p.aim->BodyName = p.attack->BodyName = p.notified->BodyName = "body";
    p.dead->BodyName = "dead";
    p.types->BodyName = "types";
    // Kept out of the loop above because this overlay has a second expression to clear as well.
    p.amountOverlay->Condition.reset();
    p.amountOverlay->SecondFlagExpression.reset();
    p.amountOverlay->EvaluateDefaultConditions();

    // The rules checks that look at the kind: a refusal ends the run.
    const bool checked = Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
        const Veltor::Common::Testing::AnyRuleSet rules;
        // The kind lists the bodies under the names just assigned, so a check that looks for a
        // driver's body has them to look through. This must therefore come after the renaming.
        auto kind = EntityDescriptor::FromConfigs(
            "piece", {std::make_shared<SpriteBodyConfig>(), p.connected, p.dead, p.types, p.amountBody, p.damage});
        // Holds a bare pointer to the kind, which stays alive until the lambda returns.
        const RuleSetHookOwner owner{"piece", kind.get()};
        p.aim->RuleSetLoaded(*rules, owner);
        p.attack->RuleSetLoaded(*rules, owner);
        p.damage->RuleSetLoaded(*rules, owner);
    });
    if (!checked) return;

    auto pool = std::make_shared<AmmoPoolConfig>();
    // Read as a signed byte, so the capacity runs from -128 to 127; 0xFF gives -1. The same byte
    // is also the second character of the text.
    pool->RoundCapacity = size > 1 ? static_cast<int8_t>(data[1]) : 3;
    auto mount = std::make_shared<WeaponMountConfig>();
    mount->WeaponName = "gun";
    // The definition is attached by hand, with default values, next to the weapon name.
    mount->Definition = std::make_shared<const WeaponDefinition>();
    mount->EvaluateDefaultConditions();
    auto attacks = std::make_shared<StationaryAttackComponentConfig>();
    attacks->EvaluateDefaultConditions();

    Veltor::Testing::SpriteOverlayWorld world;
    // The cell index and the owner grid are parts of the world entity. They have to be listed
    // before Start, because both are fetched and dereferenced right after it.
    world.worldParts = {Veltor::Testing::Makes<Veltor::Common::Testing::ListIndex>(),
                        [](EntityInitContext& c) -> std::unique_ptr<Object> {
                            return std::make_unique<CellOwnerGrid>(c.Entity().World());
                        }};
    // The pool, mount and attack component come along because the byte cases below fetch them from
    // the piece. Taking one out of this list would break those cases, not just thin out the piece.
    world.parts = {pool,     mount,           attacks,   p.connected, p.dead,    p.types, p.amountBody, p.attackOverlay,
                   p.replay, p.amountOverlay, p.terrain, p.damage,    p.oneShot, p.aim,   p.attack,     p.notified};
    world.Start();
    auto& index = *world.World().WorldEntity()->GetOrDefault<Veltor::Common::Testing::ListIndex>();
    CellOwnerGrid& grid = *CellOwnerGrid::Of(world.World());
    std::vector<std::shared_ptr<SimEntity>> pieces;
    // The first piece has a neighbour to the right and one below, and (0, 0) touches it only
    // diagonally. The two corner pieces have neighbouring cells that fall outside the world.
    const PackedCell cells[] = {PackedCell(1, 1), PackedCell(2, 1), PackedCell(1, 2), PackedCell(0, 0),
                                PackedCell(15, 15)};
    for (PackedCell cell : cells) {
        std::shared_ptr<SimEntity> e = world.Unit();
        // The cell is set before the index and the grid hear of the piece, so both are told about
        // an entity that already stands in its place.
        world.Spot(*e).cell = cell;
        index.AddOccupant(*e, nullptr);
        const PackedCell owned[] = {cell};
        grid.ClaimCells(*e, owned);
        // Moved last, since the lines above still use the pointer. The vector then keeps each
        // piece alive, even after the world has removed it.
        pieces.push_back(std::move(e));
    }
    const BarrelPose barrel;
    for (size_t tick = 0; tick < 40; ++tick) {
        // The 40 ticks read bytes 2 to 41. Past the end of the input the byte is 0, which is not
        // idle: it selects case 0, with zero damage and state 1, on the first piece.
        const uint8_t b = tick + 2 < size ? data[tick + 2] : 0;
        // The high four bits choose the piece, the low four the action. For 0x70 that is 7 % 5 =
        // 2, the piece at (1, 2), and action 0.
        SimEntity& e = *pieces[(b >> 4) % pieces.size()];
        switch (b & 15) {
        case 0: {
            DamageEvent event;
            // The amount is signed: 0x70 gives 112 * 5 = 560, while 0x90 gives -112 * 5 = -560, a
            // negative damage.
            event.Damage = DamageRecord({}, static_cast<int8_t>(b) * 5);
            // Exactly one of six bits is set: 0x70 gives 7 % 6 = 1 and so state 2, and 0x90 gives
            // 9 % 6 = 3 and so state 8.
            event.NewState = static_cast<DamageState>(1 << ((b >> 4) % 6));
            // Stored before the listeners run, so one that reads the state back from the entity
            // finds the same value as in the event.
            world.Spot(e).damageState = static_cast<int32_t>(event.NewState);
            for (DamageStateListener& l : e.All<DamageStateListener>()) l.OnDamageStateChanged(e, event);
            for (DamageListener& l : e.All<DamageListener>()) l.OnDamaged(e, event);
            break;
        }
        case 1:
            for (AttackNotice& n : e.All<AttackNotice>())
                n.PreparingAttack(e, CommandTarget(), e.Get<WeaponMount>(), barrel);
            break;
        case 2:
            for (AttackNotice& n : e.All<AttackNotice>()) n.Attacking(e, CommandTarget(), e.Get<WeaponMount>(), barrel);
            break;
        case 3: e.Get<BodyOneShotSequence>().StructurePlaced(e); break;
        case 4: e.Get<BodyNotifiedSequence>().DeliveryComing(e); break;
        case 5: e.Get<BodyNotifiedSequence>().DeliveryArrived(e); break;
        case 6: e.Get<ReplayOverlay>().OnServicedEntity(e, e); break;
        case 7: e.Get<TerrainTypeOverlay>().Landed(e); break;
        case 8: {
            AttackComponent& a = e.Get<AttackComponent>();
            // The first 0x08 starts the attack and the next one stops it. The component is
            // switched before the aim driver is told, so the notice agrees with what IsAttacking
            // returns.
            a.SetIsAttacking(!a.IsAttacking());
            if (a.IsAttacking())
                e.Get<BodyAimSequence>().AttackStarted(e, a);
            else
                e.Get<BodyAimSequence>().AttackStopped(e, a);
            break;
        }
        // Goes beyond the capacity on purpose in both directions: 0x79 asks for 121 * 3 = 363
        // rounds and 0x89 for -357, while the capacity is at most 127.
        case 9: e.Get<AmmoPool>().SetRoundsLeft(static_cast<int8_t>(b) * 3); break;
        case 10: e.Get<DeadNeighbourBody>().NotifyNeighbours(e); break;
        // Columns 0 to 15 of row 1, so the piece stays inside the world and may land on another
        // one. The index and the grid are not told of the move.
        case 11: world.Spot(e).cell = PackedCell(b >> 4, 1); break;
        default: break;
        }
        // The world is ticked after the action, so the pieces meet its effects in the same round.
        world.World().Tick();
        for (IntRect r : e.Get<SpriteBody>().ScreenBounds(e, world.Renderer())) (void)r;
    }
    for (std::shared_ptr<SimEntity>& e : pieces) {
        // Removed while the index and the grid still list it; those are cleared next. The tick
        // that follows lets the pieces still standing react to the gap.
        world.World().RemoveEntity(*e);
        index.RemoveOccupant(*e, nullptr);
        // Passes all five starting cells, so a piece also names cells that others claimed.
        grid.ReleaseCells(*e, cells);
        world.World().Tick();
    }
}

} // namespace

// Called once per input by the fuzzer. Worlds and configurations are built anew each time, and an
// exception that escapes from here ends the fuzzer's run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    // The whole input serves twice, as the text and as the bytes that drive the ticks. The view
    // carries its length, since the data has no terminating zero.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto overlay = std::make_shared<FacingOverlayConfig>();
    auto picker = std::make_shared<RandomAnimationPickerConfig>();
    auto fillOverlay = std::make_shared<StorageFillOverlayConfig>();
    auto fillBody = std::make_shared<StorageFillBodyConfig>();
    auto progress = std::make_shared<ProgressBodyConfig>();
    auto production = std::make_shared<ProductionOverlayConfig>();
    auto activity = std::make_shared<ActivitySequenceOverlayConfig>();
    auto shadow = std::make_shared<GroundShadowModifierConfig>();
    PieceConfigs pieces;
    // Serves as the index of the next configuration and, after loading, tells whether the text
    // reached the second part. It is raised only once an entry has loaded completely.
    size_t loadedEntries = 0;
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        std::vector<ComponentConfig*> configs{overlay.get(), picker.get(), fillOverlay.get(), fillBody.get(),
                                              progress.get()};
        for (ComponentConfig* piece : pieces.Entries()) configs.push_back(piece);
        configs.push_back(production.get());
        configs.push_back(activity.get());
        configs.push_back(shadow.get());
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            // An entry's position alone picks its configuration; its key is not looked at here.
            TypedObjectLoader::LoadFieldsFromTextNode(*configs[loadedEntries], entry.Node());
            // Stops after the 21st entry. Without this, a longer text would index past the end of
            // the list.
            if (++loadedEntries == configs.size()) break;
        }
        // These two checks also run on defaults when the text is too short to reach their entries.
        // They sit inside the attempt, so a refusal ends the run quietly.
        picker->CheckIdleDelays();
        fillBody->CheckFillScale();
    });
    if (!loaded) return 0;

    overlay->Image.clear();
    Known(overlay->Sequence, "lights");
    if (!overlay->IntroSequence.empty()) Known(overlay->IntroSequence, "make");
    Known(picker->MoveSequence, "move");
    for (std::string& idle : picker->IdleSequences) Known(idle, "yawn");
    Known(fillOverlay->Sequence, "fill");
    for (BodyAnimationConfig* body :
         {static_cast<BodyAnimationConfig*>(fillBody.get()), static_cast<BodyAnimationConfig*>(progress.get())}) {
        Known(body->Sequence, "idle");
        if (!body->IntroSequence.empty()) Known(body->IntroSequence, "make");
    }
    if (!progress->CompleteSequence.empty()) Known(progress->CompleteSequence, "built");
    // Bits 0 to 4 make the matching component in the array below depend on the flag "on", and bit
    // 7 adds "busy" to three of them. A text starting with '#' (0x23) sets bits 0 and 1: the
    // facing overlay and the picker. Plain ASCII never sets bit 7.
    const uint8_t first = size > 0 ? data[0] : 0;
    ConditionalComponentConfig* all[] = {overlay.get(), picker.get(), fillOverlay.get(), fillBody.get(),
                                         progress.get()};
    for (size_t i = 0; i < std::size(all); ++i) {
        // The text's own condition always goes, since the tick loop grants only "on" and "busy".
        all[i]->Condition.reset();
        if (first & (1 << i)) all[i]->Condition = std::make_shared<FlagExpression>("on");
    }
    for (TwoConditionComponentConfig* two : {static_cast<TwoConditionComponentConfig*>(overlay.get()),
                                             static_cast<TwoConditionComponentConfig*>(fillBody.get()),
                                             static_cast<TwoConditionComponentConfig*>(progress.get())}) {
        two->SecondFlagExpression.reset();
        if (first & 0x80) two->SecondFlagExpression = std::make_shared<FlagExpression>("busy");
        // Has to follow the assignments above, so that the defaults are worked out from the final
        // expressions.
        two->EvaluateDefaultConditions();
    }
    picker->EvaluateDefaultCondition();
    fillOverlay->EvaluateDefaultCondition();
    // These last three keep whatever conditions the text gave them.
    production->EvaluateDefaultConditions();
    activity->EvaluateDefaultConditions();
    shadow->EvaluateDefaultCondition();

    Veltor::Testing::SpriteOverlayWorld world;
    // The mover and the progress source have no configuration class of their own, so factories
    // wrap them. They must be on the entity, as they are fetched from it below.
    world.parts = {overlay,
                   picker,
                   fillOverlay,
                   std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<FuzzMover>()),
                   std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<FuzzProgress>()),
                   fillBody,
                   progress,
                   production,
                   activity,
                   shadow};
    world.Start();
    std::vector<ParticipantObject*> players = world.shown->Participants({{"Multi0", 1}, {"Multi1", 2}});
    ResourceAccountConfig accountConfig;
    // Each player gets an account, so the entity finds one whichever of the two owns it.
    for (ParticipantObject* p : players) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ResourceAccount>(&accountConfig, *world.World().WorldEntity()));
        p->BuildParticipantEntity(std::move(parts));
    }
    std::shared_ptr<SimEntity> entity = world.Unit();
    entity->ChangeOwner(players[0]);
    SpriteBody& sprites = entity->Get<SpriteBody>();
    RandomAnimationPicker& random = entity->Get<RandomAnimationPicker>();
    FuzzMover& mover = entity->Get<FuzzMover>();
    FuzzProgress& counts = entity->Get<FuzzProgress>();
    ProgressBody& progressBody = entity->Get<ProgressBody>();
    WeaponMountConfig mountConfig;
    // The mount is called "rifle" only if the text gave attack sequences by weapon, so a text
    // using that key can be matched. Otherwise the name is empty.
    mountConfig.WeaponName = picker->AttackSequencesByWeapon.Count() > 0 ? "rifle" : "";
    mountConfig.Definition = std::make_shared<const WeaponDefinition>();
    // Built directly on the entity and not among its parts; it is only handed to PlayAttack.
    WeaponMount mount(*entity, mountConfig);
    // Tokens of the granted flags; 0 means the flag is not held.
    int32_t on = 0, busy = 0;
    // The 50 ticks read bytes 1 to 50, leaving byte 0 to the conditions. Past the end each byte is
    // 0, which reports damage state 1 again.
    for (int32_t tick = 0; tick < 50; ++tick) {
        const uint8_t b = static_cast<std::size_t>(tick + 1) < size ? data[tick + 1] : 0;
        // Signed and wide, from -4736 to 4699. For example, 0x06 sets a capacity of 222 and 0xF6
        // one of -370.
        const int32_t value = static_cast<int8_t>(b) * 37;
        switch (b & 15) {
        case 0: {
            DamageEvent event;
            event.NewState = static_cast<DamageState>(1 << ((b >> 4) % 6));
            world.Spot(*entity).damageState = static_cast<int32_t>(event.NewState);
            for (DamageStateListener& l : entity->All<DamageStateListener>()) l.OnDamageStateChanged(*entity, event);
            break;
        }
        // A toggle: a held token is revoked and set back to 0, otherwise a new one is stored.
        // Without the reset the next toggle would revoke a spent token.
        case 1: on = on != 0 ? (entity->RevokeFlag(on), 0) : entity->GrantFlag("on"); break;
        case 2: busy = busy != 0 ? (entity->RevokeFlag(busy), 0) : entity->GrantFlag("busy"); break;
        case 3: mover.moving = !mover.moving; break;
        case 4: random.IdleTick(*entity); break;
        // Bit 4 chooses between the first barrel (0x15) and none (0x05), so both forms of the call
        // are tried.
        case 5: random.PlayAttack(*entity, mount, (b & 16) ? &mount.Barrels()[0] : nullptr); break;
        // Always the first player's account, even while the second player owns the entity.
        case 6: ResourceAccount::Of(players[0])->SetCapacity(value); break;
        case 7: ResourceAccount::Of(players[0])->SetResources(value); break;
        // 0x08 picks the first player and 0x18 the second, so the new owner can be the present
        // one.
        case 8: entity->ChangeOwner(players[(b >> 4) & 1]); break;
        case 9:
            // The count is stored first, because the notice carries no numbers of its own.
            counts.current = value;
            progressBody.ProgressChanged(*entity);
            break;
        case 10:
            counts.maximum = value;
            progressBody.ProgressChanged(*entity);
            break;
        // Refreshes without any change to the counts.
        case 11: progressBody.Refresh(*entity); break;
        case 12: world.Facer(*entity).facing = TurnAngle(value); break;
        // Passes no second entity here, while the next case passes the entity itself; the number
        // runs from 0 to 15.
        case 13: entity->Get<ActivitySequenceOverlay>().NotifyFirst(*entity, nullptr, b >> 4); break;
        case 14: entity->Get<ActivitySequenceOverlay>().NotifySecond(*entity, entity.get(), b >> 4); break;
        default: break;
        }
        // This loop never ticks the world, so these two are ticked by hand, the picker before the
        // body whose bounds are then read.
        random.Tick(*entity);
        sprites.Tick(*entity);
        std::vector<IntRect> bounds;
        // Collected in a list because the shadow takes the bounds over further down.
        for (IntRect r : sprites.ScreenBounds(*entity, world.Renderer())) bounds.push_back(r);
        (void)sprites.AutoSize();
        const GroundShadowModifier& ground = entity->Get<GroundShadowModifier>();
        // The entity's sprites without palettes (the world has no palette bank).
        RenderableList drawn;
        // Hidden animations and those without a current sequence are skipped before Render is
        // called on them.
        for (const SpriteBody::AnimationEntry& entry : sprites.Animations())
            if (entry.Placed->IsVisible() && entry.Placed->Animation().CurrentSequence() != nullptr)
                for (SpriteDrawItem& item : entry.Placed->Render(*entity, std::nullopt))
                    drawn.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
        (void)ground.ModifyRenderables(*entity, world.Renderer(), std::move(drawn));
        (void)ground.ModifyScreenBounds(*entity, world.Renderer(), std::move(bounds));
    }
    // More than five entries means that at least the connected body was given. Pieces beyond the
    // last entry keep their defaults, and the same input bytes are read again from the start of
    // that run.
    if (loadedEntries > 5) RunPieces(pieces, data, size);
    return 0;
}
