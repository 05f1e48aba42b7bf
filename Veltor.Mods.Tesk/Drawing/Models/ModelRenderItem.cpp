/*
 * Wraps a world model item so that it is drawn at a screen origin. Create is the way in, also for
 * recoloured copies, so the null check in the constructor covers them all. The model is shared and
 * const; preparing hands it on with the origin to a render pass closure.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderItem.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderPassClosure.h"

namespace Veltor::Tesk {

ModelRenderItem::ModelRenderItem(Passkey, std::shared_ptr<const ModelRenderable> model, Int2Pair screenOrigin)
    : model_(std::move(model)), screenOrigin_(screenOrigin) {
    if (model_ == nullptr) throw ArgumentNullError("model");
}

std::shared_ptr<const ModelRenderItem> ModelRenderItem::Create(std::shared_ptr<const ModelRenderable> model,
                                                               Int2Pair screenOrigin) {
    return std::make_shared<const ModelRenderItem>(Passkey{}, std::move(model), screenOrigin);
}

RenderablePtr ModelRenderItem::WithPalette(std::optional<PaletteReference> palette) const {
    // The cast is unchecked: it relies on the model's WithPalette returning a ModelRenderable
    // again.
    return Create(std::static_pointer_cast<const ModelRenderable>(model_->WithPalette(std::move(palette))),
                  screenOrigin_);
}

PreparedRenderablePtr ModelRenderItem::PrepareRender(const WorldDrawView& view) const {
    // The item looks for a renderer here and not when it is built, so one without a renderer fails
    // at its first prepare.
    if (model_->Renderer() == nullptr) throw NullReferenceError("A voxel model render item needs a model renderer.");
    // Queued as the world's models are (the renderer draws them all before
    // the world pass), drawn at the screen origin.
    return std::make_shared<const ModelRenderPassClosure>(view, *model_, screenOrigin_);
}

} // namespace Veltor::Tesk
