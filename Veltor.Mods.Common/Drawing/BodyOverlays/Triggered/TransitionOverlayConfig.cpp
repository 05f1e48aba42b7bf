/*
 * Checks the overlay's settings when the rules load, creates the component from them, and builds
 * the matching sprite for previews. FirstSetSequence ties these together: the load check, the
 * preview and the component's constructor all use it to find the opening sequence. The preview has
 * no entity to ask, so it works out facing, offset and depth from functions that are evaluated
 * later.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/TransitionOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/TransitionOverlay.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

namespace {

// The frame of a kind that configures none: the plain quarter turn.
const ModelFrameConfig& TransitionPreviewFrame(const EntityPreviewValues& context) {
    // Static because the caller keeps a reference to the result inside functions that can outlive
    // this call.
    static const ModelFrameConfig plain;
    const ModelFrameConfig* frame = PreviewBodyFrame(context);
    return frame != nullptr ? *frame : plain;
}

} // namespace

// The result points into this config, so it is valid as long as the config is, and callers may
// compare it with a field's address to learn which one was picked.
const std::string* TransitionOverlayConfig::FirstSetSequence() const {
    for (const std::string* name : {&EndSequence, &StartSequence, &TransitionSequence})
        if (!name->empty()) return name;
    return nullptr;
}

void TransitionOverlayConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Passing this check means that FirstSetSequence is not null for a loaded kind.
    if (FirstSetSequence() == nullptr)
        throw ContentError(fmt::format("{}: TransitionOverlay needs at least one of TransitionSequence, EndSequence "
                                       "and StartSequence.",
                                       owner.Name));
    // The frame is chosen by position / (Length + 1).
    if (Length == -1) throw ContentError(fmt::format("{}: TransitionOverlay.Length must not be -1.", owner.Name));
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> TransitionOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<TransitionOverlay>(context, *this);
}

Generator<PreviewSprite>
TransitionOverlayConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                 std::shared_ptr<const FacingFunction> facing,
                                                 std::shared_ptr<PaletteReference> palette) const {
    const std::string* first = FirstSetSequence();
    // The generator ends here without yielding, before any animation is made.
    if (!EnabledWithNoFlags() || first == nullptr) co_return;
    if (facing == nullptr) facing = EntityPreviewValues::ZeroFacing();
    const ModelFrameConfig& frame = TransitionPreviewFrame(context);
    // A negative count is treated like 0 before it reaches QuantizeFacing.
    const int32_t facings = frame.FacingCount > 0 ? frame.FacingCount : 0;

    PreviewSprite sprite;
    // The facing is captured by shared pointer and read at each call, so a preview that turns is
    // followed. The frame is captured by reference and must outlive the sprite.
    auto snapped = std::make_shared<const FacingFunction>(
        [&frame, facings, facing] { return frame.QuantizeFacing((*facing)(), facings); });
    sprite.Animation = MakePreviewAnimation(context, PreviewImage(Image, std::move(image)), std::move(snapped));
    sprite.Animation->SetDrawItemFlag(AnimationFlag);
    PlayPreviewVariant(*sprite.Animation, context, *first);
    // Uses the facing as given, not the snapped one, so the offset turns smoothly while the
    // picture moves in the frame's steps. Offset is copied into the function.
    auto offset = std::make_shared<const PreviewSprite::OffsetFunction>([&frame, local = Offset, facing] {
        return frame.LocalToWorld(local.Rotate(IntRotation::FromYaw((*facing)())));
    });
    // Y and Z are taken off the depth and 1 is added, the same step the component passes to its
    // depth function. A world offset with Y 100 and Z 50 gives 1 - 150 = -149.
    sprite.Depth = std::make_shared<const PreviewSprite::DepthFunction>([offset] {
        const Int3Offset world = (*offset)();
        return 1 - (world.Y + world.Z);
    });
    // Moved only after the depth function has taken its own copy of the pointer; the other order
    // would leave that function with a null one.
    sprite.Offset = std::move(offset);
    sprite.Palette = ConfiguredPreviewPalette(context, Palette, PaletteIsPlayerPalette, std::move(palette));
    co_yield std::move(sprite);
}

// The field names are the keys used in the rules, so renaming one changes what rule authors must
// write. The marker states the dependency on a sprite body, without which the component's
// constructor throws.
const TypeInfo& TransitionOverlayConfig::StaticType() {
    using C = TransitionOverlayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("TransitionOverlayConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Interface<PreviewSpriteSource>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("Image", &C::Image)
                                      .Field("TransitionSequence", &C::TransitionSequence)
                                      .Field("EndSequence", &C::EndSequence)
                                      .Field("StartSequence", &C::StartSequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("Offset", &C::Offset)
                                      .Field("PaletteIsPlayerPalette", &C::PaletteIsPlayerPalette)
                                      .Field("AnimationFlag", &C::AnimationFlag)
                                      .Field("Length", &C::Length)
                                      .Field("InitialPosition", &C::InitialPosition)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
