// Arbitrary bytes as data-tree text of the sprite body's overlays and
// triggers: a flagged sequence runner and its overlay, the movement and the
// notified trigger, an opening overlay, a linked frame overlay, a range
// ring and the looping, one-shot and untriggered overlays, each top-level
// entry named after one of them loading into its configuration. Loading
// may refuse the text with the data-tree errors, and the rules-loaded
// checks with a ContentError. Image, sequence and body names that the world
// does not have are pointed at its own, except the three sequence overlays'
// sequences, which they must bear as given; the accepted configurations
// then go on two entities of a shown world, which run 60 ticks while the
// input switches flags, movement kinds, notifications, runs, links and the
// facing, and their shadows, rings, overlays and previews are drawn;
// nothing may raise. A second pass loads the sequence players, activity
// animations, transition overlay, mounted animation with its triggers and
// weapon mount overlay from the same text and runs them on a unit with a
// turret and two weapons on it.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountedAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivityOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationOnEvent.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationWhileNotified.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodySequenceOnActivity.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodyTransition.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceRunner.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/LinkedFrameOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/LoopingOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAimSequence.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAttackSequence.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedLoop.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedOneShot.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OneShotOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OpeningOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/RandomBodyIdle.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/TransitionOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/UntriggeredOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponMountOverlay.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeRing.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Interfaces/ActivityNotification.h"
#include "Veltor.Mods.Common/Interfaces/TransitionPlayer.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/MountedAnimationWorld.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include "FuzzSupport.h"
#include "NamedConfigs.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

std::shared_ptr<const RuleSet> Rules() {
    static const std::shared_ptr<const RuleSet> rules = [] {
        auto none = std::make_shared<const RuleSet::Table>();
        return RuleSet::Create(std::make_shared<RuleSet::DescriptorTable>(), none, none, none, none, nullptr,
                               std::make_shared<const RuleSet::RawTable>(), std::make_shared<RuleSet::WeaponTable>());
    }();
    return rules;
}

// The name when the world's image has it, else the fallback.
void Known(std::string& name, std::initializer_list<std::string_view> names, std::string_view fallback) {
    for (std::string_view known : names)
        if (name == known) return;
    name = fallback;
}

// Holds the entity's chain: stands for the visit that holds a link.
class Waiting final : public EntityAction {
protected:
    bool Tick(SimEntity&) override { return false; }
};

} // namespace

static void FuzzOverlays(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto body = std::make_shared<BodyAnimationConfig>();
    auto runner = std::make_shared<FlaggedSequenceRunnerConfig>();
    auto overlay = std::make_shared<FlaggedSequenceOverlayConfig>();
    auto onEvent = std::make_shared<AnimationOnEventConfig>();
    auto whileNotified = std::make_shared<AnimationWhileNotifiedConfig>();
    auto opening = std::make_shared<OpeningOverlayConfig>();
    auto linked = std::make_shared<LinkedFrameOverlayConfig>();
    auto ring = std::make_shared<RangeRingConfig>();
    auto looping = std::make_shared<LoopingOverlayConfig>();
    auto oneShot = std::make_shared<OneShotOverlayConfig>();
    auto untriggered = std::make_shared<UntriggeredOverlayConfig>();
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        Fuzzing::LoadNamedConfigs(text, {{"FlaggedSequenceRunner", runner.get()},
                                         {"FlaggedSequenceOverlay", overlay.get()},
                                         {"AnimationOnEvent", onEvent.get()},
                                         {"AnimationWhileNotified", whileNotified.get()},
                                         {"OpeningOverlay", opening.get()},
                                         {"LinkedFrameOverlay", linked.get()},
                                         {"RangeRing", ring.get()},
                                         {"LoopingOverlay", looping.get()},
                                         {"OneShotOverlay", oneShot.get()},
                                         {"UntriggeredOverlay", untriggered.get()}});
        auto kind = EntityDescriptor::FromConfigs("fuzz", {body, onEvent});
        const RuleSetHookOwner owner{"fuzz", kind.get(), nullptr};
        for (ConditionalComponentConfig* c : std::initializer_list<ConditionalComponentConfig*>{
                 onEvent.get(), whileNotified.get(), opening.get(), linked.get(), ring.get(), looping.get(),
                 untriggered.get()})
            c->RuleSetLoaded(*Rules(), owner);
    });
    if (!loaded) return;

    // The world's images and sequences; other names are the sequence cache's business.
    Known(runner->Sequence, {"make", "lights"}, "make");
    if (!overlay->Sequence.empty()) Known(overlay->Sequence, {"make", "lights"}, "lights");
    Known(onEvent->SequenceName, {"move", "make"}, "move");
    Known(whileNotified->SequenceName, {"active", "move"}, "active");
    onEvent->BodyName = whileNotified->BodyName = body->BodyName;
    if (!opening->Image.empty()) opening->Image = "hatch";
    for (std::string* name : {&opening->OpeningSequence, &opening->IdleSequence, &opening->ClosingSequence})
        if (!name->empty()) Known(*name, {"open", "loop", "close"}, "open");
    if (!opening->ShadowImage.empty()) opening->ShadowImage = "shadow";
    opening->ShadowSequence = "idle";
    Known(linked->Sequence, {"linked", "make"}, "linked");

    Veltor::Testing::SpriteOverlayWorld world;
    world.parts = {body, runner, overlay, onEvent, whileNotified, opening, linked, ring, looping, oneShot, untriggered};
    world.Start();
    Fuzzing::ByteReader input{data, size};
    TypeIndexedSet inits;
    if ((input.Byte() & 1) != 0) inits.Add(std::make_shared<NoBuildUpInit>());
    std::shared_ptr<SimEntity> host = world.Unit(inits);
    std::shared_ptr<SimEntity> visitor = world.Unit();
    SimEntity& e = *host;
    int32_t flag = 0;
    for (int32_t tick = 0; tick < 60; ++tick) {
        const uint8_t op = input.Byte();
        switch (op & 15) {
        case 0:
            flag =
                flag != 0 ? (e.RevokeFlag(flag), 0) : e.GrantFlag(std::string(1, static_cast<char>('a' + (op >> 4))));
            break;
        case 1: e.Get<AnimationOnEvent>().MovementKindsChanged(e, op >> 4); break;
        case 2: e.Get<AnimationWhileNotified>().NotifyFirst(e, visitor.get(), op >> 4); break;
        case 3: e.Get<AnimationWhileNotified>().NotifySecond(e, nullptr, op >> 4); break;
        case 4: e.Get<FlaggedSequenceRunner>().PlayForward(e, nullptr); break;
        case 5: e.Get<FlaggedSequenceRunner>().PlayBackward(e, nullptr); break;
        case 6: e.Get<FlaggedSequenceRunner>().StartFor(e, std::make_shared<Waiting>(), (op & 16) != 0); break;
        case 7: e.Get<FlaggedSequenceRunner>().PlayForwardAndNotify(e, (op & 16) != 0); break;
        case 8: e.Get<FlaggedSequenceRunner>().PlayBackwardAndNotify(e, (op & 16) != 0); break;
        case 9: e.Get<LinkedFrameOverlay>().LinkTo(e, *visitor, visitor->Location()); break;
        case 10: visitor->QueueAction(false, std::make_shared<Waiting>()); break;
        case 11: world.Spot(e).damageState = 1 << ((op >> 4) % 6); break;
        case 12: e.Get<LoopingOverlay>().Start(e); break;
        case 13: e.Get<LoopingOverlay>().Stop(e); break;
        case 14: e.Get<OneShotOverlay>().Began(e, visitor.get()); break;
        case 15: world.Facer(e).facing = TurnAngle((op >> 4) * 64); break;
        default: break;
        }
        world.World().Tick();
        e.Get<OpeningOverlay>().Render(e, world.Renderer());
        e.Get<OpeningOverlay>().ScreenBounds(e, world.Renderer());
        e.Get<RangeRing>().Rings(e, (op >> 7) & 1);
        for (const OffsetAnimation* placed : {&e.Get<LoopingOverlay>().Overlay(), &e.Get<OneShotOverlay>().Placed(),
                                              &e.Get<UntriggeredOverlay>().Overlay()})
            if (placed->IsVisible()) placed->Render(e, std::nullopt);
        for (const RenderablePtr& item : ring->PreviewRings(world.World(), e.CenterPosition())) (void)item;
    }
    std::shared_ptr<const EntityDescriptor> kind = world.PreviewKind();
    EntityPreviewValues values(*kind, world.Renderer(), TypeIndexedSet{});
    values.SetPaletteLookup([](std::string_view) { return std::shared_ptr<PaletteReference>(); });
    for (const PreviewSprite& sprite :
         opening->EnumeratePreviewSprites(values, "hatch", values.MakeFacingFunction(), {}))
        RenderPreviewSprite(sprite, e.CenterPosition());
    for (const PreviewSprite& sprite : linked->EnumeratePreviewSprites(values, "tank", values.MakeFacingFunction(), {}))
        RenderPreviewSprite(sprite, e.CenterPosition());
}

namespace {

// A sequence of the world's image "tank", else the fallback.
void KnownTank(std::string& name, std::string_view fallback) {
    Known(name,
          {"idle", "make", "lights", "stand1", "stand2", "move", "shoot", "shoot-left", "shoot-right", "turret", "yawn",
           "fill", "active", "linked", "build", "built"},
          fallback);
}

template <class Listener, class Call>
void TellAll(SimEntity& entity, Call call) {
    for (Listener& listener : entity.All<Listener>()) call(listener);
}

} // namespace

// The sequence players, the activity animations, the transition overlay and
// the mounted animation with its two triggers: loaded from the same text,
// checked as the rules do (a ContentError refuses them), then on a unit
// with a turret, two weapons on it and two attack components, ticked 100
// times while the input sends notices, fires, aims, turns the turret and
// changes the damage state; then drawn and previewed.
static void FuzzMountedBodies(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto body = std::make_shared<BodyAnimationConfig>();
    auto loop = std::make_shared<NotifiedLoopConfig>();
    auto transition = std::make_shared<BodyTransitionConfig>();
    auto oneShot = std::make_shared<NotifiedOneShotConfig>();
    auto idle = std::make_shared<RandomBodyIdleConfig>();
    auto onActivity = std::make_shared<BodySequenceOnActivityConfig>();
    auto activity = std::make_shared<ActivityOverlayConfig>();
    auto overlay = std::make_shared<TransitionOverlayConfig>();
    auto mounted = std::make_shared<MountedAnimationConfig>();
    auto aim = std::make_shared<MountedAimSequenceConfig>();
    auto attack = std::make_shared<MountedAttackSequenceConfig>();
    auto mountPart = std::make_shared<WeaponMountOverlayConfig>();
    Veltor::Testing::MountedAnimationWorld world;
    // The weapon the mount part follows.
    world.weapons[0]->WeaponName = std::string(WeaponMountOverlayConfig::DefaultWeaponName);
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        Fuzzing::LoadNamedConfigs(text, {{"NotifiedLoop", loop.get()},
                                         {"BodyTransition", transition.get()},
                                         {"NotifiedOneShot", oneShot.get()},
                                         {"RandomBodyIdle", idle.get()},
                                         {"BodySequenceOnActivity", onActivity.get()},
                                         {"ActivityOverlay", activity.get()},
                                         {"TransitionOverlay", overlay.get()},
                                         {"MountedAnimation", mounted.get()},
                                         {"MountedAimSequence", aim.get()},
                                         {"MountedAttackSequence", attack.get()},
                                         {"WeaponMountOverlay", mountPart.get()}});
        auto kind = EntityDescriptor::FromConfigs(
            "fuzz", {world.w.sprites, body, world.mount, world.weapons[0], world.weapons[2], mounted, aim});
        const RuleSetHookOwner owner{"fuzz", kind.get(), nullptr};
        for (ConditionalComponentConfig* c : std::initializer_list<ConditionalComponentConfig*>{
                 loop.get(), idle.get(), onActivity.get(), activity.get(), overlay.get(), mounted.get(), aim.get(),
                 attack.get(), mountPart.get()})
            c->RuleSetLoaded(*Rules(), owner);
    });
    if (!loaded) return;

    // Names the world lacks are pointed at its own; the mount names are the
    // rules' business and passed their check.
    KnownTank(loop->SequenceName, "lights");
    KnownTank(transition->TransitionSequence, "make");
    KnownTank(transition->HoldSequence, "lights");
    for (std::string& name : idle->Sequences) KnownTank(name, "yawn");
    KnownTank(onActivity->Sequence, "shoot");
    KnownTank(activity->Sequence, "fill");
    overlay->Image.clear();
    for (std::string* name : {&overlay->TransitionSequence, &overlay->EndSequence, &overlay->StartSequence})
        if (!name->empty()) KnownTank(*name, "build");
    KnownTank(mounted->Sequence, "turret");
    if (!attack->Sequence.empty()) KnownTank(attack->Sequence, "make");
    loop->BodyName = oneShot->BodyName = idle->BodyName = onActivity->BodyName = body->BodyName;
    attack->MountName = mounted->MountName;
    // A whole minute between two idle plays is enough for a hundred ticks.
    for (int32_t& gap : idle->Interval) gap = gap < 0 ? 0 : gap % 64;
    if (idle->Interval.size() == 2 && idle->Interval[1] < idle->Interval[0]) idle->Interval[1] = idle->Interval[0];

    world.animation = mounted;
    SimEntity& e =
        world.Make({body, loop, transition, oneShot, idle, onActivity, activity, overlay, aim, attack, mountPart});
    Fuzzing::ByteReader input{data, size};
    int32_t flag = 0;
    int32_t done = 0;
    for (int32_t tick = 0; tick < 100; ++tick) {
        const uint8_t op = input.Byte();
        const int32_t arg = op >> 4;
        switch (op & 15) {
        case 0:
            flag = flag != 0 ? (e.RevokeFlag(flag), 0) : e.GrantFlag(std::string(1, static_cast<char>('a' + arg)));
            break;
        case 1: TellAll<NotificationPairListener>(e, [&](auto& l) { l.OnPairOpened(e); }); break;
        case 2: TellAll<NotificationPairListener>(e, [&](auto& l) { l.OnPairClosed(e); }); break;
        case 3: TellAll<ActivityNotification>(e, [&](auto& l) { l.Began(e, nullptr); }); break;
        case 4: TellAll<ActivityNotification>(e, [&](auto& l) { l.Step(e, &e); }); break;
        case 5: TellAll<ActivityNotification>(e, [&](auto& l) { l.Ended(e, nullptr); }); break;
        case 6: e.Get<TransitionPlayer>().PlayForward(e, [&done] { ++done; }); break;
        case 7: {
            TransitionPlayer::Callback back;
            if ((arg & 1) != 0) back = [&done] { ++done; };
            e.Get<TransitionPlayer>().PlayBackward(e, std::move(back));
            break;
        }
        case 8: world.Fire(world.Weapon(static_cast<std::size_t>(arg % 3))); break;
        case 9: world.Aim(static_cast<std::size_t>(arg & 1), (arg & 2) != 0); break;
        case 10: world.Mount().SetMountRotation(IntRotation::FromYaw(TurnAngle(arg * 73))); break;
        case 11: {
            DamageEvent event;
            event.NewState = static_cast<DamageState>(1 << (arg % 6));
            world.w.Spot(e).damageState = static_cast<int32_t>(event.NewState);
            TellAll<DamageStateListener>(e, [&](auto& l) { l.OnDamageStateChanged(e, event); });
            break;
        }
        case 12: world.w.Facer(e).facing = TurnAngle(arg * 64); break;
        default: break;
        }
        world.w.World().Tick();
        // What the sprite body asks of each animation when it draws.
        for (const SpriteBody::AnimationEntry& entry : e.Get<SpriteBody>().Animations())
            if (entry.Placed->IsVisible()) entry.Placed->Render(e, std::nullopt);
    }
    std::shared_ptr<const EntityDescriptor> kind = world.w.PreviewKind();
    EntityPreviewValues values(*kind, world.w.Renderer(), TypeIndexedSet{});
    values.SetPaletteLookup([](std::string_view) { return std::shared_ptr<PaletteReference>(); });
    for (const PreviewSprite& sprite :
         mounted->EnumeratePreviewSprites(values, "tank", values.MakeFacingFunction(), {}))
        RenderPreviewSprite(sprite, e.CenterPosition());
    for (const PreviewSprite& sprite :
         overlay->EnumeratePreviewSprites(values, "tank", values.MakeFacingFunction(), {}))
        RenderPreviewSprite(sprite, e.CenterPosition());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    FuzzOverlays(data, size);
    FuzzMountedBodies(data, size);
    return 0;
}
