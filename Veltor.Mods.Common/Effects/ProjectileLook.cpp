/*
 * Turns a shot's settings and current state into palette names, animations and renderables. The
 * functions keep no state of their own: the caller holds the animation and the contrail and passes
 * them back in. A contrail comes from MakeContrail, grows through PushContrail, is drawn through
 * ContrailRenderable and ends with QueueContrailFade. The sprite functions look the palette name
 * up against the view on the call itself, so callers store names and not palette references.
 */
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/HelixItem.h"
#include "Veltor.Mods.Common/DrawItems/SegmentItem.h"
#include "Veltor.Mods.Common/DrawItems/TrailDrawItem.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Effects/TrailFadeEffect.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ImpactSpriteSequences.h"

namespace Veltor::Common {

namespace {

// Replaces the top byte and keeps the other three: 0xFF102030 with alpha 0x80 becomes 0x80102030.
// The cast before the shift matters, since an alpha of 128 or more would otherwise be shifted into
// the sign bit of an int.
ArgbColor WithAlpha(ArgbColor colour, uint8_t alpha) {
    return ArgbColor((colour.Argb & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24));
}

} // namespace

std::string ShotPaletteName(std::string_view name, bool playerPalette, const SimEntity* source) {
    // The key is appended without a separator, so "effect" for an owner named "p1" gives
    // "effectp1". The source is looked at only for a player palette; otherwise it may be null.
    std::string result(name);
    if (!playerPalette) return result;
    if (source == nullptr || source->Owner() == nullptr)
        throw NullReferenceError("A player palette needs the shot's owner.");
    return result + source->Owner()->InternalName();
}

const SequenceCache* ShownSequences(const SimulationWorld& world) {
    // A non-null result therefore also proves that the world has a map, which MakeShotAnimation
    // relies on when it dereferences Map().
    if (world.Map() == nullptr) return nullptr;
    const SimEntity* worldEntity = world.WorldEntity();
    const ImpactSpriteSequences* sequences =
        worldEntity != nullptr ? worldEntity->GetOrDefault<ImpactSpriteSequences>() : nullptr;
    return sequences != nullptr ? &sequences->Sequences() : nullptr;
}

std::unique_ptr<SpriteAnimation> MakeShotAnimation(const SimulationWorld& world, const std::string& image,
                                                   std::function<TurnAngle()> facing) {
    const SequenceCache* sequences = image.empty() ? nullptr : ShownSequences(world);
    if (sequences == nullptr) return nullptr;
    return std::make_unique<SpriteAnimation>(*world.Map(), *sequences, image, std::move(facing));
}

ShadowTint ShadowTint::Of(ArgbColor colour) noexcept {
    // Dividing by a float keeps the fraction: a byte of 51 becomes 0.2, where integer division
    // would give 0 for everything below 255.
    return {colour.R() / 255.0f, colour.G() / 255.0f, colour.B() / 255.0f, colour.A() / 255.0f};
}

RenderableList ShotSpriteRenderables(const SpriteAnimation* animation, const SimulationWorld& world,
                                     const WorldDrawView& view, Int3Position position, std::string_view palette,
                                     const ShadowTint* shadow) {
    RenderableList result;
    // The fog test uses the shot's own position, not the ground below it, so a hidden shot shows
    // no shadow even where the ground point differs in height.
    if (animation == nullptr || world.NotVisibleAtPosition(position)) return result;
    std::optional<PaletteReference> paletteReference = EffectPalette(view, palette);
    if (shadow != nullptr) {
        const GridMap* map = world.Map();
        if (map == nullptr) throw NullReferenceError("A shot's shadow needs the world's map.");
        // Taking the height above terrain off Z drops the point straight down: at Z 1500 with 500
        // above the terrain the shadow lies at Z 1000, with X and Y unchanged.
        Int3Position ground = position - Int3Offset(0, 0, map->HeightAboveTerrain(position));
        const Float3Vector tint(shadow->Red, shadow->Green, shadow->Blue);
        // Shadow items go into the list ahead of the sprite's own. The flag is combined with those
        // the item already carries, so its other tint flags survive.
        for (const SpriteDrawItem& item : animation->Render(ground, paletteReference))
            result.push_back(SpriteDrawItemRenderable::Make(
                item.WithTint(tint, item.TintFlags() | SpriteDrawItem::NegateAlpha).WithAlpha(shadow->Alpha)));
    }
    for (SpriteDrawItem& item : animation->Render(position, paletteReference))
        result.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
    return result;
}

RenderableList SpriteRenderables(const SpriteAnimation* animation, const WorldDrawView& view, Int3Position position,
                                 std::string_view palette) {
    RenderableList result;
    if (animation == nullptr) return result;
    for (SpriteDrawItem& item : animation->Render(position, EffectPalette(view, palette)))
        result.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
    return result;
}

ArgbColor FirerColour(const ProjectileArgs& args) {
    // A missing firer counts like a firer without owner and gives white; MakeContrail, by
    // contrast, throws without a firer.
    const ParticipantObject* owner = args.Firer != nullptr ? args.Firer->Owner() : nullptr;
    return owner != nullptr ? owner->CurrentColour() : ArgbColor(0xFFFFFFFFu);
}

std::shared_ptr<TrailDrawItem> MakeContrail(const ContrailSettings& settings, const ProjectileArgs& args) {
    // Tested before the firer, so a shot that has no contrail may be launched without one.
    if (settings.Length < 1) return nullptr;
    if (args.Firer == nullptr) throw NullReferenceError("The shot has no firer.");
    ArgbColor start = WithAlpha(settings.Colour, settings.StartAlpha);
    // The alpha byte inside either colour is overwritten. With Colour 0xFF00FF00, no end colour,
    // StartAlpha 255 and EndAlpha 0, the trail runs from 0xFF00FF00 to 0x0000FF00: the same green,
    // fading out.
    ArgbColor end = WithAlpha(settings.HasEndColour ? settings.EndColour : settings.Colour, settings.EndAlpha);
    // The flag follows the same choice as the colour, so EndUsesPlayerColour has no effect while
    // HasEndColour is false.
    bool endUsesOwner = settings.HasEndColour ? settings.EndUsesPlayerColour : settings.StartUsesPlayerColour;
    // Presence is tested, not the value: an end width given as 0 is used as 0, and only an absent
    // one falls back to the start width.
    int32_t endWidth = settings.EndWidth ? settings.EndWidth->Length : settings.StartWidth.Length;
    return std::make_shared<TrailDrawItem>(args.Firer->World(), args.Firer, start, settings.StartUsesPlayerColour, end,
                                           endUsesOwner, settings.StartWidth.Length, endWidth, settings.Length,
                                           settings.Skip, settings.DepthOffset);
}

void QueueContrailFade(SimulationWorld& world, std::shared_ptr<TrailDrawItem> contrail, Int3Position last) {
    if (contrail == nullptr) return;
    // The task owns a share of the contrail and a copy of the last position, so it needs nothing
    // from the shot, which may be gone by the end of the frame.
    world.AddFrameEndTask([contrail = std::move(contrail), last](SimulationWorld& w) {
        w.AddEffect(std::make_unique<TrailFadeEffect>(last, contrail));
    });
}

void PushContrail(TrailDrawItem& contrail, Int3Position position) { contrail.Push(position); }

RenderablePtr ContrailRenderable(const std::shared_ptr<TrailDrawItem>& contrail) { return contrail; }

RenderablePtr BeamSegment(Int3Position anchor, Int3Offset vector, int32_t mode, int32_t width, ArgbColor colour,
                          int32_t depthOffset) {
    return std::make_shared<SegmentItem>(anchor, vector, mode, width, colour, depthOffset);
}

RenderablePtr BeamHelix(Int3Position start, int32_t depthOffset, std::shared_ptr<const HelixBeamState> beam,
                        std::shared_ptr<const HelixSettings> settings, int32_t age) {
    // The item shares the beam state and settings instead of copying them, while the age is fixed
    // at the value passed here.
    return std::make_shared<HelixItem>(start, depthOffset, std::move(beam), std::move(settings), age);
}

} // namespace Veltor::Common
