/*
 * Shows a chosen frame of a model whose source is found in the constructor. SetImage measures the
 * frame and stores its size and offset; DrawPassA adds that offset to the middle of the control
 * and asks the source for the renderables anew at each draw. PreviewScale must therefore be set
 * before SetImage, as a later change reaches the drawn scale but not the stored offset.
 */
#include "Veltor.Mods.Common/UI/Previews/SpritePreviewControl.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Previews/SpritePreviewSource.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Common {

namespace {

std::unique_ptr<SpritePreviewControl>
MakeSpritePreviewControl(WorldRenderer& renderer, const SpritePreviewSupplier& supplier, const std::string& model) {
    return std::make_unique<SpritePreviewControl>(renderer, supplier, model);
}

} // namespace

SpritePreviewControl::SpritePreviewControl(WorldRenderer& renderer, const SpritePreviewSupplier& supplier,
                                           std::string_view model)
    : renderer_(&renderer), source_(supplier.FindPreview(model)) {
    if (source_ == nullptr) throw ContentError(fmt::format("There is no preview of the model '{}'.", model));
}

void SpritePreviewControl::SetImage(int32_t frame) {
    shownFrame_ = frame;
    // Frame 0 is measured like any other, although DrawPassA skips it, so the source must accept
    // it here.
    const SpritePreviewFrameRect rect = source_->FrameRect(frame);
    const float s = PreviewScale;
    scaledSize_ = Int2Pair(SaturatingCast<int32_t>(s * static_cast<float>(rect.Size.X)),
                           SaturatingCast<int32_t>(s * static_cast<float>(rect.Size.Y)));
    // Steps back from the control's centre by the scaled offset and half the scaled size. With s =
    // 2, an offset of 4 and a size of 10, the scaled size is 20 and the result is -8 - 20 / 2 =
    // -18.
    drawOffset_ = Int2Pair(-SaturatingCast<int32_t>(s * static_cast<float>(rect.Offset.X)) - scaledSize_.X / 2,
                           -SaturatingCast<int32_t>(s * static_cast<float>(rect.Offset.Y)) - scaledSize_.Y / 2);
}

void SpritePreviewControl::DrawPassA() {
    if (shownFrame_ == 0) return;
    const Int2Pair origin = RenderOrigin();
    const Int2Pair position(origin.X + drawOffset_.X + Bounds.Width / 2, origin.Y + drawOffset_.Y + Bounds.Height / 2);
    const float scale = (ScaleSource ? ScaleSource() : 1.0f) * PreviewScale;
    for (const RenderablePtr& renderable : source_->Renderables(shownFrame_, position, scale))
        renderable->PrepareRender(*renderer_)->Render(*renderer_);
}

const TypeInfo& SpritePreviewControl::StaticType() {
    using T = SpritePreviewControl;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("SpritePreviewControl")
            .Base<WidgetNode>()
            .Field("PreviewScale", &T::PreviewScale)
            .Constructor({RendererArgument, SupplierArgument, ModelArgument}, &MakeSpritePreviewControl);
    return info;
}

} // namespace Veltor::Common
