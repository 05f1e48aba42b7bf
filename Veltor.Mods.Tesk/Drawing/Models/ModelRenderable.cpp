/*
 * Holds one model placement as an immutable value and starts its drawing. Construction runs
 * through Create; the With methods and OffsetBy call it again with one value (or the tint and its
 * flags) swapped, so an item already handed out never changes. PrepareRender passes the item to a
 * ModelRenderPassClosure, which reads the values back through the getters. Copies share the parts
 * snapshot, and equality relies on that sharing.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderable.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderPassClosure.h"

namespace Veltor::Tesk {

namespace ModelRenderableDetail {

// Two absent palettes are equal, an absent and a present one are not. Banks are compared by
// address, so the same name and row in two different banks count as different palettes.
bool SamePalette(const std::optional<PaletteReference>& a, const std::optional<PaletteReference>& b) noexcept {
    if (a.has_value() != b.has_value()) return false;
    // The presence of both is known to match here, so testing a alone covers the case where both
    // are empty and guards the dereferences of b too.
    return !a || (a->Name() == b->Name() && a->Index() == b->Index() && &a->Bank() == &b->Bank());
}

} // namespace ModelRenderableDetail

// The constructor is public because make_shared has to reach it; the Passkey argument is a type
// private to the class. Members are initialised in the order the class declares them, and each
// moved parameter is read only once.
ModelRenderable::ModelRenderable(Passkey, ModelRenderer* renderer, ModelPartList parts, Int3Position position,
                                 int32_t zOffset, IntRotation cameraRotation, IntRotation lightSourceRotation,
                                 float scale, float alpha, Float3Vector lightAmbientColour,
                                 Float3Vector lightDiffuseColour, Palette palette, Palette normalsPalette,
                                 Palette shadowPalette, Float3Vector tint, int32_t tintFlags)
    : renderer_(renderer), parts_(std::move(parts)), lightAmbientColour_(lightAmbientColour),
      lightDiffuseColour_(lightDiffuseColour), normalsPalette_(std::move(normalsPalette)),
      shadowPalette_(std::move(shadowPalette)), palette_(std::move(palette)), cameraRotation_(cameraRotation),
      lightSourceRotation_(lightSourceRotation), scale_(scale), position_(position), zOffset_(zOffset), alpha_(alpha),
      tint_(tint), tintFlags_(tintFlags) {}

std::shared_ptr<const ModelRenderable>
ModelRenderable::Create(ModelRenderer* renderer, ModelPartList parts, Int3Position position, int32_t zOffset,
                        IntRotation cameraRotation, IntRotation lightSourceRotation, float scale, float alpha,
                        Float3Vector lightAmbientColour, Float3Vector lightDiffuseColour, Palette palette,
                        Palette normalsPalette, Palette shadowPalette, Float3Vector tint, int32_t tintFlags) {
    // The object must be owned by a shared pointer from the start, since Self() hands out shared
    // ownership to AsMarked and to the prepared form.
    return std::make_shared<const ModelRenderable>(
        Passkey{}, renderer, std::move(parts), position, zOffset, cameraRotation, lightSourceRotation, scale, alpha,
        lightAmbientColour, lightDiffuseColour, std::move(palette), std::move(normalsPalette), std::move(shadowPalette),
        tint, tintFlags);
}

std::shared_ptr<const ModelRenderable>
ModelRenderable::CreateWithDefaults(ModelRenderer* renderer, ModelPartList parts, Int3Position position,
                                    int32_t zOffset, IntRotation cameraRotation, IntRotation lightSourceRotation,
                                    float scale, Float3Vector lightAmbientColour, Float3Vector lightDiffuseColour,
                                    Palette palette, Palette normalsPalette, Palette shadowPalette) {
    return Create(renderer, std::move(parts), position, zOffset, cameraRotation, lightSourceRotation, scale, 1.0f,
                  lightAmbientColour, lightDiffuseColour, std::move(palette), std::move(normalsPalette),
                  std::move(shadowPalette), Float3Vector::One, 0);
}

// The normals and shadow palettes stay as they were. Passing nullopt gives an item without a
// colour palette.
RenderablePtr ModelRenderable::WithPalette(std::optional<PaletteReference> palette) const {
    return Create(renderer_, parts_, position_, zOffset_, cameraRotation_, lightSourceRotation_, scale_, alpha_,
                  lightAmbientColour_, lightDiffuseColour_, std::move(palette), normalsPalette_, shadowPalette_, tint_,
                  tintFlags_);
}

// The new value replaces the old one and is not added to it: 5 and then 3 leaves 3.
RenderablePtr ModelRenderable::WithZOffset(int32_t zOffset) const {
    return Create(renderer_, parts_, position_, zOffset, cameraRotation_, lightSourceRotation_, scale_, alpha_,
                  lightAmbientColour_, lightDiffuseColour_, palette_, normalsPalette_, shadowPalette_, tint_,
                  tintFlags_);
}

// Unlike WithZOffset this builds on the current value, moving the position by the offset. The
// depth offset is left alone.
RenderablePtr ModelRenderable::OffsetBy(Int3Offset offset) const {
    return Create(renderer_, parts_, position_.AddOffset(offset), zOffset_, cameraRotation_, lightSourceRotation_,
                  scale_, alpha_, lightAmbientColour_, lightDiffuseColour_, palette_, normalsPalette_, shadowPalette_,
                  tint_, tintFlags_);
}

// Alpha is replaced, not multiplied: 0.5 applied twice leaves 0.5, not 0.25.
RenderablePtr ModelRenderable::WithAlpha(float alpha) const {
    return Create(renderer_, parts_, position_, zOffset_, cameraRotation_, lightSourceRotation_, scale_, alpha,
                  lightAmbientColour_, lightDiffuseColour_, palette_, normalsPalette_, shadowPalette_, tint_,
                  tintFlags_);
}

// Tint and flags change together, so flags set by an earlier call do not survive unless passed in
// again.
RenderablePtr ModelRenderable::WithTint(Float3Vector tint, int32_t tintFlags) const {
    return Create(renderer_, parts_, position_, zOffset_, cameraRotation_, lightSourceRotation_, scale_, alpha_,
                  lightAmbientColour_, lightDiffuseColour_, palette_, normalsPalette_, shadowPalette_, tint, tintFlags);
}

PreparedRenderablePtr ModelRenderable::PrepareRender(const WorldDrawView& view) const {
    // The check has to come before the closure is built, because its constructor calls through the
    // renderer pointer straight away.
    if (renderer_ == nullptr) throw NullReferenceError("A voxel model render item needs a model renderer.");
    // No screen origin is passed, so the item is prepared for the world: terrain is looked up and
    // the world sprite batch is used.
    return std::make_shared<const ModelRenderPassClosure>(view, *this);
}

bool operator==(const ModelRenderable& a, const ModelRenderable& b) noexcept {
    using ModelRenderableDetail::SamePalette;
    // The parts are compared as shared pointers: two lists built separately from the same parts
    // are unequal, while copies made by the With methods match. Floats are compared exactly, so a
    // NaN scale or alpha makes an item unequal even to itself.
    return a.renderer_ == b.renderer_ && a.parts_ == b.parts_ && a.lightAmbientColour_ == b.lightAmbientColour_ &&
           a.lightDiffuseColour_ == b.lightDiffuseColour_ && SamePalette(a.palette_, b.palette_) &&
           SamePalette(a.normalsPalette_, b.normalsPalette_) && SamePalette(a.shadowPalette_, b.shadowPalette_) &&
           a.cameraRotation_ == b.cameraRotation_ && a.lightSourceRotation_ == b.lightSourceRotation_ &&
           a.scale_ == b.scale_ && a.position_ == b.position_ && a.zOffset_ == b.zOffset_ && a.alpha_ == b.alpha_ &&
           a.tint_ == b.tint_ && a.tintFlags_ == b.tintFlags_;
}

} // namespace Veltor::Tesk
