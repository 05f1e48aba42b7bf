// Arbitrary bytes as data-tree text of five sprite-body components' settings
// (a facing overlay, a random animation picker, a storage fill overlay, a
// storage fill body and a progress body, one entry each, in that order),
// loaded and checked as the rules do: the data-tree errors or a ContentError
// may refuse them. Settings that load are put together on an entity of a
// 16 x 16 shown world (sequence names pointed at the world's own image where
// they name others), whose damage state, flags, movement, idle ticks,
// storage and progress follow the input's bytes while it is ticked 50 times
// and its rectangles are walked; nothing may raise.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/ProgressBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/RandomAnimationPicker.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/StorageFillBody.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/FacingOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/StorageFillOverlay.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Movement/MovingStateSource.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

// Builds one entity from five component configs read from the input and drives it through 50
// ticks. The configs are loaded first, then their sequence names and conditions are replaced with
// ones the world can serve, the default conditions are evaluated, and the entity is created last.
// The two small classes here stand in for movement and progress: the tick loop writes their public
// fields and the components read them through the interfaces. The input is used twice, as settings
// text and again as single bytes that choose conditions and actions.
class FuzzMover final : public Object, public MovingStateSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FuzzMover>("FuzzOverlayMover").Interface<MovingStateSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool IsMovingNow() const noexcept override { return moving; }
    bool moving = false;
};

// The two counts are independent: the loop may set a current count above the maximum, or make
// either one negative, without adjusting the other.
class FuzzProgress final : public Object, public ProgressCellSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FuzzProgress>("FuzzOverlayProgress").Interface<ProgressCellSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Opposite corners of the 16 x 16 world, whatever the counts are.
    std::vector<PackedCell> ProgressCells() const override { return {PackedCell(0, 0), PackedCell(15, 15)}; }
    int32_t MaximumCount() const override { return maximum; }
    int32_t CurrentCount() const override { return current; }
    int32_t maximum = 7;
    int32_t current = 0;
};

// A name of the world's image for one it does not have (those are the
// sequence cache's business).
void Known(std::string& sequence, const char* fallback) {
    // The match is exact, so an empty name is not found and becomes the fallback. Callers guard
    // names that may stay empty. Each fallback passed below is itself in this list.
    static const char* const names[] = {"idle",  "make", "lights", "stand1", "stand2", "move",
                                        "shoot", "yawn", "fill",   "build",  "built"};
    for (const char* name : names)
        if (sequence == name) return;
    sequence = fallback;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto overlay = std::make_shared<FacingOverlayConfig>();
    auto picker = std::make_shared<RandomAnimationPickerConfig>();
    auto fillOverlay = std::make_shared<StorageFillOverlayConfig>();
    auto fillBody = std::make_shared<StorageFillBodyConfig>();
    auto progress = std::make_shared<ProgressBodyConfig>();
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        ConditionalComponentConfig* configs[] = {overlay.get(), picker.get(), fillOverlay.get(), fillBody.get(),
                                                 progress.get()};
        size_t index = 0;
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            // Position alone picks the config: the entry's key is not looked at here. A text with
            // two entries fills the overlay and the picker and leaves the other three at their
            // defaults.
            TypedObjectLoader::LoadFieldsFromTextNode(*configs[index], entry.Node());
            // Leaves before index can reach 5, one past the array; a sixth entry is ignored.
            if (++index == std::size(configs)) break;
        }
        // Kept inside the attempt so that a refused setting ends the input just as a parse error
        // does.
        picker->CheckIdleDelays();
        fillBody->CheckFillScale();
    });
    if (!loaded) return 0;

    overlay->Image.clear();
    Known(overlay->Sequence, "lights");
    // An empty intro stays empty; without the test, Known would turn it into "make" and no input
    // could go without an intro.
    if (!overlay->IntroSequence.empty()) Known(overlay->IntroSequence, "make");
    Known(picker->MoveSequence, "move");
    for (std::string& idle : picker->IdleSequences) Known(idle, "yawn");
    Known(fillOverlay->Sequence, "fill");
    // The casts give both elements one type, which the braced list needs.
    for (BodyAnimationConfig* body :
         {static_cast<BodyAnimationConfig*>(fillBody.get()), static_cast<BodyAnimationConfig*>(progress.get())}) {
        Known(body->Sequence, "idle");
        if (!body->IntroSequence.empty()) Known(body->IntroSequence, "make");
    }
    if (!progress->CompleteSequence.empty()) Known(progress->CompleteSequence, "built");
    // Bits 0 to 4 put the "on" condition on the config at the same index, and bit 7 adds "busy" to
    // the two-condition ones. A text starting with 'F' (0x46) has bits 1, 2 and 6 set, so only the
    // picker and the storage fill overlay get "on".
    const uint8_t first = size > 0 ? data[0] : 0;
    ConditionalComponentConfig* all[] = {overlay.get(), picker.get(), fillOverlay.get(), fillBody.get(),
                                         progress.get()};
    for (size_t i = 0; i < std::size(all); ++i) {
        // Conditions from the text are dropped, so only the two flags that the loop can grant and
        // revoke matter.
        all[i]->Condition.reset();
        if (first & (1 << i)) all[i]->Condition = std::make_shared<FlagExpression>("on");
    }
    for (TwoConditionComponentConfig* two : {static_cast<TwoConditionComponentConfig*>(overlay.get()),
                                             static_cast<TwoConditionComponentConfig*>(fillBody.get()),
                                             static_cast<TwoConditionComponentConfig*>(progress.get())}) {
        two->SecondFlagExpression.reset();
        if (first & 0x80) two->SecondFlagExpression = std::make_shared<FlagExpression>("busy");
        // Comes after both conditions are in place, so the defaults are worked out from the final
        // ones.
        two->EvaluateDefaultConditions();
    }
    picker->EvaluateDefaultCondition();
    fillOverlay->EvaluateDefaultCondition();

    Testing::SpriteOverlayWorld world;
    world.parts = {overlay,
                   picker,
                   fillOverlay,
                   std::make_shared<Testing::FactoryConfig>(Testing::Makes<FuzzMover>()),
                   std::make_shared<Testing::FactoryConfig>(Testing::Makes<FuzzProgress>()),
                   fillBody,
                   progress};
    world.Start();
    std::vector<ParticipantObject*> players = world.shown->Participants({{"Multi0", 1}, {"Multi1", 2}});
    ResourceAccountConfig accountConfig;
    for (ParticipantObject* p : players) {
        std::vector<std::unique_ptr<Object>> parts;
        // Both participants need an account: cases 6 and 7 look up the first one's, and case 8 can
        // make either the owner.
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
    mountConfig.WeaponName = picker->AttackSequencesByWeapon.Count() > 0 ? "rifle" : "";
    mountConfig.Definition = std::make_shared<const WeaponDefinition>();
    WeaponMount mount(*entity, mountConfig);
    // Tokens from GrantFlag, needed again to revoke; 0 means the flag is not held.
    int32_t on = 0, busy = 0;
    for (int32_t tick = 0; tick < 50; ++tick) {
        // Byte 0 has already chosen the conditions, so tick 0 reads byte 1. Past the end the byte
        // is 0, which selects case 0 with state 1: an input of 3 bytes acts on bytes 1 and 2, then
        // repeats that event for the other 48 ticks.
        const uint8_t b = static_cast<std::size_t>(tick + 1) < size ? data[tick + 1] : 0;
        // The low four bits are fixed by the case, so each case sees 16 values spaced 592 apart.
        // Case 9 gets -4403 up to 4477: byte 0x09 gives 333 and 0xF9, read as -7, gives -259.
        const int32_t value = static_cast<int8_t>(b) * 37;
        switch (b & 15) {
        case 0: {
            DamageEvent event;
            // The high four bits modulo 6 choose one of the single-bit states 1 to 32; 0x70 gives
            // 7 % 6 = 1, so state 2.
            event.NewState = static_cast<DamageState>(1 << ((b >> 4) % 6));
            // Set before the listeners run, so one that asks for the entity's state finds the same
            // value as in the event.
            world.Spot(*entity).damageState = static_cast<int32_t>(event.NewState);
            for (DamageStateListener& l : entity->All<DamageStateListener>()) l.OnDamageStateChanged(*entity, event);
            break;
        }
        // The comma expression revokes first and then yields 0, so repeated bytes switch the flag
        // on and off.
        case 1: on = on != 0 ? (entity->RevokeFlag(on), 0) : entity->GrantFlag("on"); break;
        case 2: busy = busy != 0 ? (entity->RevokeFlag(busy), 0) : entity->GrantFlag("busy"); break;
        case 3: mover.moving = !mover.moving; break;
        case 4: random.IdleTick(*entity); break;
        // Bit 4 decides whether a barrel is passed: 0x15 passes the first barrel, 0x05 passes
        // null.
        case 5: random.PlayAttack(*entity, mount, (b & 16) ? &mount.Barrels()[0] : nullptr); break;
        // Goes to the first participant even while the second owns the entity, so an account can
        // also change when it is not the owner's.
        case 6: ResourceAccount::Of(players[0])->SetCapacity(value); break;
        case 7: ResourceAccount::Of(players[0])->SetResources(value); break;
        // 0x08 chooses the first participant and 0x18 the second, which may already be the owner.
        case 8: entity->ChangeOwner(players[(b >> 4) & 1]); break;
        case 9:
            counts.current = value;
            // The call carries no count, so the field has to be written before it.
            progressBody.ProgressChanged(*entity);
            break;
        case 10:
            counts.maximum = value;
            progressBody.ProgressChanged(*entity);
            break;
        case 11: progressBody.Refresh(*entity); break;
        case 12: world.Facer(*entity).facing = TurnAngle(value); break;
        default: break;
        }
        // Ticks follow the action, so a change is met within the same tick.
        random.Tick(*entity);
        sprites.Tick(*entity);
        // The walk itself is the work: advancing the range produces the rectangles, and their
        // values are not used.
        for (IntRect r : sprites.ScreenBounds(*entity, world.Renderer())) (void)r;
        (void)sprites.AutoSize();
    }
    return 0;
}
