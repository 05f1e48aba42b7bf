// Arbitrary bytes as data-tree text of the sprite body's overlays and
// triggers: a flagged sequence runner and its overlay, the movement and the
// notified trigger, an opening overlay, a linked frame overlay and a range
// ring, each top-level entry named after one of them loading into its
// configuration. Loading may refuse the text with the data-tree errors, and
// the rules-loaded checks with a ContentError. Image, sequence and body
// names that the world does not have are pointed at its own; the accepted
// configurations then go on two entities of a shown world, which run 60
// ticks while the input switches flags, movement kinds, notifications,
// runs and links, and their shadows, rings and previews are drawn; nothing
// may raise.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/EntityAction.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/AnimationOnEvent.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/AnimationWhileNotified.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/FlaggedSequenceOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/FlaggedSequenceRunner.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/LinkedFrameOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/OpeningOverlay.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeRing.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include "FuzzSupport.h"
#include "NamedConfigs.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto body = std::make_shared<BodyAnimationConfig>();
    auto runner = std::make_shared<FlaggedSequenceRunnerConfig>();
    auto overlay = std::make_shared<FlaggedSequenceOverlayConfig>();
    auto onEvent = std::make_shared<AnimationOnEventConfig>();
    auto whileNotified = std::make_shared<AnimationWhileNotifiedConfig>();
    auto opening = std::make_shared<OpeningOverlayConfig>();
    auto linked = std::make_shared<LinkedFrameOverlayConfig>();
    auto ring = std::make_shared<RangeRingConfig>();
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        Fuzzing::LoadNamedConfigs(text, {{"FlaggedSequenceRunner", runner.get()},
                                         {"FlaggedSequenceOverlay", overlay.get()},
                                         {"AnimationOnEvent", onEvent.get()},
                                         {"AnimationWhileNotified", whileNotified.get()},
                                         {"OpeningOverlay", opening.get()},
                                         {"LinkedFrameOverlay", linked.get()},
                                         {"RangeRing", ring.get()}});
        auto kind = EntityDescriptor::FromConfigs("fuzz", {body, onEvent});
        const RuleSetHookOwner owner{"fuzz", kind.get(), nullptr};
        for (ConditionalComponentConfig* c : std::initializer_list<ConditionalComponentConfig*>{
                 onEvent.get(), whileNotified.get(), opening.get(), linked.get(), ring.get()})
            c->RuleSetLoaded(*Rules(), owner);
    });
    if (!loaded) return 0;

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

    Testing::SpriteOverlayWorld world;
    world.parts = {body, runner, overlay, onEvent, whileNotified, opening, linked, ring};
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
        default: break;
        }
        world.World().Tick();
        e.Get<OpeningOverlay>().Render(e, world.Renderer());
        e.Get<OpeningOverlay>().ScreenBounds(e, world.Renderer());
        e.Get<RangeRing>().Rings(e, (op >> 7) & 1);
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
    return 0;
}
