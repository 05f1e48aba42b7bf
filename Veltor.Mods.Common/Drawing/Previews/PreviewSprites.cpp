/*
 * Turns a kind's configurations and a preview's creation values into sprites, and sprites into
 * draw items. KindPreviewSprites settles image, palette and facing once, then passes them to each
 * source configuration in turn; RenderPreview feeds its sprites through RenderPreviewSprite. The
 * remaining functions are building blocks for those sources: animations, palettes, offsets and
 * depths. The generators run lazily and hold the context by reference, so it must outlive them.
 */
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"

namespace Veltor::Common {

// The static is made on the first call and shared afterwards, so sprites at the body's place
// allocate no function of their own.
const std::shared_ptr<const PreviewSprite::OffsetFunction>& PreviewSprite::ZeroOffset() {
    static const std::shared_ptr<const OffsetFunction> zero =
        std::make_shared<const OffsetFunction>([] { return Int3Offset::Zero; });
    return zero;
}

const std::shared_ptr<const PreviewSprite::DepthFunction>& PreviewSprite::ZeroDepth() {
    static const std::shared_ptr<const DepthFunction> zero = std::make_shared<const DepthFunction>([] { return 0; });
    return zero;
}

std::shared_ptr<SpriteAnimation>
MakePreviewAnimation(const EntityPreviewValues& context, const std::string& image,
                     std::shared_ptr<const PreviewSpriteSource::FacingFunction> facing) {
    const SimulationWorld& world = context.World();
    const SequenceCache* sequences = ShownSequences(world);
    if (sequences == nullptr) throw InvalidOperationError("A preview needs the world's sprite sequences.");
    // The lambda below dereferences the pointer without a check, so null has to be replaced here.
    if (facing == nullptr) facing = EntityPreviewValues::ZeroFacing();
    return std::make_shared<SpriteAnimation>(*world.Map(), *sequences, image,
                                             [facing = std::move(facing)] { return (*facing)(); });
}

std::string PreviewImage(std::string_view configured, std::string image) {
    return configured.empty() ? std::move(image) : std::string(configured);
}

// The variant is picked with the help of the animation itself, so the animation must already exist
// for the right image. The choice is made once, at this call.
void PlayPreviewVariant(SpriteAnimation& animation, const EntityPreviewValues& context, std::string_view sequence) {
    animation.PlayRepeating(PickDamageStateVariant(animation, context.DamageStateFromHealth(), sequence));
}

void ShowPreviewVariantFirstFrame(SpriteAnimation& animation, const EntityPreviewValues& context,
                                  std::string_view sequence) {
    animation.PlayFetchIndex(PickDamageStateVariant(animation, context.DamageStateFromHealth(), sequence),
                             FirstFrameIndex());
}

PreviewSprite PreviewSpriteAtBody(std::shared_ptr<SpriteAnimation> animation,
                                  std::shared_ptr<PaletteReference> palette) {
    PreviewSprite sprite;
    sprite.Animation = std::move(animation);
    sprite.Offset = PreviewSprite::ZeroOffset();
    sprite.Depth = PreviewSprite::ZeroDepth();
    sprite.Palette = std::move(palette);
    return sprite;
}

// Image and sequence are taken by value because the body first runs when the sequence is read,
// when a caller's strings might be gone.
Generator<PreviewSprite> FixedFrameBodyPreview(bool enabled, const EntityPreviewValues& context, std::string image,
                                               std::string sequence, std::shared_ptr<PaletteReference> palette) {
    if (!enabled) co_return;
    // A null facing selects the zero facing, so this preview does not turn with the entity.
    std::shared_ptr<SpriteAnimation> animation = MakePreviewAnimation(context, image, nullptr);
    ShowPreviewVariantFirstFrame(*animation, context, sequence);
    co_yield PreviewSpriteAtBody(std::move(animation), std::move(palette));
}

const ModelFrameConfig* PreviewBodyFrame(const EntityPreviewValues& context) {
    return context.Descriptor().GetConfigOrDefault<ModelFrameConfig>();
}

// Without an owner the empty result leaves a player palette's name as its bare prefix in
// PreviewPaletteName.
std::string PreviewOwnerName(const EntityPreviewValues& context) {
    const OwnerInit* owner = context.GetOrDefault<OwnerInit>();
    return owner != nullptr ? owner->InternalName : std::string();
}

std::string PreviewFaction(const EntityPreviewValues& context) {
    const FactionInit* faction = context.GetOrDefault<FactionInit>();
    return faction != nullptr ? faction->Value() : std::string();
}

// For example, palette "player" with owner "Blue" gives "playerBlue", while the same palette with
// isPlayerPalette false stays "player". An empty palette gives no name even when there is an
// owner.
std::optional<std::string> PreviewPaletteName(const EntityPreviewValues& context, std::string_view palette,
                                              bool isPlayerPalette) {
    if (palette.empty()) return std::nullopt;
    std::string name(palette);
    if (isPlayerPalette) name += PreviewOwnerName(context);
    return name;
}

// Only a missing name selects the fallback; a name that is present is looked up, and the fallback
// is then ignored.
std::shared_ptr<PaletteReference> PreviewPalette(const EntityPreviewValues& context,
                                                 const std::optional<std::string>& name,
                                                 std::shared_ptr<PaletteReference> fallback) {
    return name ? context.PaletteByName(*name) : std::move(fallback);
}

std::shared_ptr<PaletteReference> ConfiguredPreviewPalette(const EntityPreviewValues& context, std::string_view palette,
                                                           bool isPlayerPalette,
                                                           std::shared_ptr<PaletteReference> fallback) {
    return PreviewPalette(context, PreviewPaletteName(context, palette, isPlayerPalette), std::move(fallback));
}

Generator<PreviewSprite> KindPreviewSprites(const EntityPreviewValues& context) {
    const EntityDescriptor& descriptor = context.Descriptor();
    const SpriteBodyConfig* body = descriptor.GetConfigOrDefault<SpriteBodyConfig>();
    if (body == nullptr) co_return;
    const std::string image = SpriteBodyConfig::ResolveKeyedOverride(*body, &descriptor, PreviewFaction(context));
    // Palette wins when it is set; otherwise PlayerPalette is used with the owner's name appended.
    // If both are empty, the palette stays null, which a sprite reads as the preview's own.
    const bool playerPalette = body->Palette.empty();
    std::shared_ptr<PaletteReference> palette = PreviewPalette(
        context, PreviewPaletteName(context, playerPalette ? body->PlayerPalette : body->Palette, playerPalette),
        nullptr);
    // One facing function serves all sources, so their sprites turn together.
    std::shared_ptr<const PreviewSpriteSource::FacingFunction> facing = context.MakeFacingFunction();
    for (const PreviewSpriteSource* source : descriptor.Configs().All<PreviewSpriteSource>())
        for (const PreviewSprite& sprite : source->EnumeratePreviewSprites(context, image, facing, palette))
            co_yield sprite;
}

std::pair<std::shared_ptr<const PreviewSprite::OffsetFunction>, std::shared_ptr<const PreviewSprite::DepthFunction>>
MakeBodyOffsetFunctions(const ModelFrameConfig& frame, Int3Offset localOffset, int32_t facingCount,
                        std::shared_ptr<const PreviewSpriteSource::FacingFunction> facing) {
    if (facing == nullptr) facing = EntityPreviewValues::ZeroFacing();
    // The facing is asked at each call, not here, so the offset follows a preview that turns
    // between frames.
    auto offset = std::make_shared<const PreviewSprite::OffsetFunction>(
        [&frame, localOffset, facingCount, facing = std::move(facing)] {
            TurnAngle yaw = (*facing)();
            // Quantising comes before the rotation so that the offset moves in the same steps as a
            // body with that many facings. A count of 0 keeps the exact yaw.
            if (facingCount != 0) yaw = frame.QuantizeFacing(yaw, facingCount);
            return frame.LocalToWorld(localOffset.Rotate(IntRotation::FromYaw(yaw)));
        });
    // Depth calls the offset function again, so it follows the facing too. A world offset of (100,
    // 200, 50) gives 200 + 50 + 1 = 251. The capture is a copy of the pointer, so moving offset
    // into the result below does not disturb it.
    auto depth = std::make_shared<const PreviewSprite::DepthFunction>([offset] {
        const Int3Offset world = (*offset)();
        return world.Y + world.Z + 1;
    });
    return {std::move(offset), std::move(depth)};
}

// The depth is computed once and captured as a number: a centre Y of 1024 gives 1536 at every
// later call.
std::shared_ptr<const PreviewSprite::DepthFunction> MakeFootprintPreviewDepth(const EntityPreviewValues& context) {
    int32_t y = 0;
    if (const FootprintComponentConfig* footprint = context.Descriptor().GetConfigOrDefault<FootprintComponentConfig>())
        y = FootprintCentreOffset(*footprint, context.World()).Y;
    const int32_t depth = y + 512;
    return std::make_shared<const PreviewSprite::DepthFunction>([depth] { return depth; });
}

// Offset, Depth and Animation must be set, as they are used unchecked; only Palette may be null.
// It is then passed on as an empty optional, otherwise as a copy of the reference. Offset and
// depth are evaluated anew on each call, which lets cached sprites follow a changing facing.
std::vector<SpriteDrawItem> RenderPreviewSprite(const PreviewSprite& sprite, Int3Position position) {
    std::optional<PaletteReference> drawn;
    if (sprite.Palette != nullptr) drawn = *sprite.Palette;
    return sprite.Animation->Render(position, (*sprite.Offset)(), (*sprite.Depth)(), std::move(drawn));
}

Generator<SpriteDrawItem> RenderPreview(const EntityPreviewValues& context, Int3Position position) {
    // Each sprite is rendered only when the reader reaches it. Its items belong to a temporary
    // vector that lasts for the inner loop, so they can be moved out.
    for (const PreviewSprite& sprite : KindPreviewSprites(context))
        for (SpriteDrawItem& item : RenderPreviewSprite(sprite, position)) co_yield std::move(item);
}

} // namespace Veltor::Common
